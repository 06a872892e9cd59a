#pragma once

#include "platform/views/KeyedAnimations.h"

#include <QBrush>
#include <QColor>
#include <QGraphicsEffect>
#include <QPainterPath>

#include <optional>

class QWidget;

// The layer of a view: what the platform's views have and widgets lack. The view drawn with an alpha, scaled
// and turned about its centre, clipped to a shape (antialiased), masked (by the alpha of a brush, or cut to a
// path) and with a drop shadow that takes the shape of what is drawn, with its own keyed animations. It is the
// view's one graphics effect, made on first use, so that these compose; views without one draw as they are.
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
    // Clips the view to the path (its corners, say), apart from any mask; an empty path clips nothing.
    void setClipPath(const QPainterPath &clip);
    const QPainterPath &clipPath() const { return m_clipPath; }

    // A shadow of what the view draws, in the colour (its alpha the opacity), blurred over the radius and moved
    // by the offset; it falls outside the view's bounds. An invalid colour takes it away.
    void setShadow(const QColor &color, qreal blurRadius, const QPointF &offset);
    QColor shadowColor() const { return m_shadowColor; }
    qreal shadowBlurRadius() const { return m_shadowBlurRadius; }
    QPointF shadowOffset() const { return m_shadowOffset; }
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
    QPainterPath m_clipPath;
    QColor m_shadowColor;
    qreal m_shadowBlurRadius = 0;
    QPointF m_shadowOffset;
    KeyedAnimations m_animations;
};
