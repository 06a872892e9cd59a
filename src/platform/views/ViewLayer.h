#pragma once

#include "platform/views/KeyedAnimations.h"

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>
#include <QTransform>
#include <QWidget>

#include <optional>

// A layer: a light item that a view carries besides its subviews and that paints itself. It has a frame in its
// view's coordinates and paints, in order, a background, a gradient and a shape (a filled path), all clipped to
// its mask; an opacity and a transform about its centre apply to all of it. A layer takes no mouse events,
// keeps its own keyed animations and may carry values of its own (QObject properties). It stacks with the
// subviews: added on top of them, and subviews added later come over it.
class ViewLayer : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QPointF position READ position WRITE setPosition)
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(QPainterPath path READ path WRITE setPath)

public:
    ViewLayer();
    explicit ViewLayer(const QRectF &frame);

    // The layers that a view carries, back to front.
    static QList<ViewLayer *> sublayers(const QWidget *view);

    // Puts the layer on top of the view's layers and subviews.
    void addTo(QWidget *view);
    // Takes the layer off its view and deletes it (later, so that a caller still running can finish).
    void removeFromSuperlayer();

    QRectF frame() const { return QRectF(m_position - QPointF(m_size.width(), m_size.height()) / 2, m_size); }
    void setFrame(const QRectF &frame);
    // The centre of the frame.
    QPointF position() const { return m_position; }
    void setPosition(const QPointF &position);

    qreal opacity() const { return m_opacity; }
    void setOpacity(qreal opacity);
    // Applied about the centre of the layer.
    QTransform transform() const { return m_transform; }
    void setTransform(const QTransform &transform);
    qreal zPosition() const { return m_zPosition; }
    // Among the layers of a view, a higher z paints over a lower one, whatever the order they were added in.
    void setZPosition(qreal z);

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);
    // Clips the content to a path in the layer's coordinates; an empty path hides all of it.
    void setMaskPath(const std::optional<QPainterPath> &mask);
    const std::optional<QPainterPath> &maskPath() const { return m_maskPath; }

    // A linear gradient over the bounds; start and end are in unit coordinates (0 to 1, y downwards).
    void setGradient(const QList<QColor> &colors, const QList<qreal> &locations, const QPointF &start,
                     const QPointF &end);

    // A shape: the path, in the layer's coordinates, filled with the fill colour (black unless set).
    QPainterPath path() const { return m_path; }
    void setPath(const QPainterPath &path);
    void setFillColor(const QColor &color);

    KeyedAnimations &animations() { return m_animations; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void paintContent(QPainter &painter, const QRectF &bounds) const;
    void restack();

    QPointF m_position;
    QSizeF m_size;
    qreal m_opacity = 1.0;
    QTransform m_transform;
    qreal m_zPosition = 0.0;
    QColor m_backgroundColor = Qt::transparent;
    std::optional<QPainterPath> m_maskPath;
    QList<QColor> m_gradientColors;
    QList<qreal> m_gradientLocations;
    QPointF m_gradientStart;
    QPointF m_gradientEnd;
    QPainterPath m_path;
    QColor m_fillColor = Qt::black;
    KeyedAnimations m_animations;
};
