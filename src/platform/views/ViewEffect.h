#pragma once

#include "platform/views/KeyedAnimations.h"

#include <QBrush>
#include <QGraphicsEffect>
#include <QPainterPath>

#include <optional>

class QWidget;

// The layer of a view: what the platform's views have and widgets lack. The view drawn with an alpha, scaled
// and turned about its centre, and masked (by the alpha of a brush, or cut to a path), with its own keyed
// animations. It is the view's graphics effect, made on first use; views without one draw as they are.
class ViewEffect : public QGraphicsEffect
{
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)
    Q_PROPERTY(qreal scale READ scale WRITE setScale)
    Q_PROPERTY(qreal rotation READ rotation WRITE setRotation)

public:
    // The view's effect, made (in place of any other graphics effect) when it has none.
    static ViewEffect *of(QWidget *view);
    // The view's alpha without making an effect: 1 for a view without one.
    static qreal alpha(const QWidget *view);
    static void setAlpha(QWidget *view, qreal alpha);

    qreal opacity() const { return m_opacity; }
    void setOpacity(qreal opacity);
    qreal scale() const { return m_scale; }
    void setScale(qreal scale);
    // Radians, clockwise on screen.
    qreal rotation() const { return m_rotation; }
    void setRotation(qreal radians);

    // The view shows where the brush is opaque (in the view's coordinates).
    void setMaskBrush(const QBrush &mask);
    // The view shows inside the path only; an empty path hides all of it.
    void setMaskPath(const QPainterPath &mask);
    void clearMask();
    const QBrush &maskBrush() const { return m_maskBrush; }
    const std::optional<QPainterPath> &maskPath() const { return m_maskPath; }

    KeyedAnimations &animations() { return m_animations; }

    QRectF boundingRectFor(const QRectF &sourceRect) const override;

protected:
    void draw(QPainter *painter) override;

private:
    explicit ViewEffect(QWidget *view);
    QTransform transformFor(const QRectF &rect) const;
    bool isPlain() const;

    qreal m_opacity = 1.0;
    qreal m_scale = 1.0;
    qreal m_rotation = 0.0;
    QBrush m_maskBrush;
    std::optional<QPainterPath> m_maskPath;
    KeyedAnimations m_animations;
};
