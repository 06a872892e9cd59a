/*
 * Paints a card face in layers, each clipped to the rounded outline: white, a gradient over the
 * upper half, then a second gradient inside a wave-edged band.
 */
#include "features/cards/cells/CardView.h"

#include "ui/style/BrandPalette.h"
#include "ui/style/Gradient.h"

#include <QPainter>
#include <QPainterPath>

CardView::CardView(QWidget *parent) : QWidget(parent)
{
    // Clicks fall through to the tile, which reports them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QPainterPath CardView::creatPath(const QSizeF &size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    QPainterPath path(QPointF(0, h / 4));
    // For 343 by 216 the wave runs from 54 on the left to 72 on the right. Its control points lie
    // between 0 and half the height, so it never leaves the upper half.
    path.cubicTo(QPointF(w / 4, 0), QPointF(w / 4, h / 2), QPointF(w, h / 3));
    path.lineTo(w, 0);
    path.lineTo(0, 0);
    path.closeSubpath();
    return path;
}

void CardView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath face;
    face.addRoundedRect(rect(), cornerRadius, cornerRadius);
    painter.setClipPath(face);
    painter.fillRect(rect(), Qt::white);
    const QRectF top(0, 0, width(), height() / 2.0);
    painter.fillRect(top,
                     Gradient::linearGradientWithFrame(top, Gradient::BottomToTop, BrandPalette::lightGreen(),
                                                       BrandPalette::badgeYellow()));
    // Intersecting keeps the rounded corners; replacing the clip would square them at the top.
    painter.setClipPath(creatPath(size()), Qt::IntersectClip);
    painter.fillRect(top,
                     Gradient::linearGradientWithFrame(top, Gradient::TopToBottom, BrandPalette::brandGreen(),
                                                       BrandPalette::badgeYellow()));
}
