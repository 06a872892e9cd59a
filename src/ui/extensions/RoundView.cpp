#include "ui/extensions/RoundView.h"

#include "ui/extensions/RoundedBackground.h"

#include <QColor>
#include <QGraphicsDropShadowEffect>
#include <QPointF>
#include <QWidget>

namespace RoundView {

void roundView(QWidget *view)
{
    view->setAutoFillBackground(false);
    RoundedBackground::of(view)->setClipsView(true);
}

void roundViewWithShadow(QWidget *view)
{
    roundViewWithShadow(view, Qt::black, 2.0, 0.2, QPointF(1.0, 1.0));
}

void roundViewWithShadow(QWidget *view, const QColor &shadowColor, double shadowRadius, double shadowOpacity,
                         const QPointF &offset)
{
    view->setAutoFillBackground(false);
    RoundedBackground::of(view);
    auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(view->graphicsEffect());
    if (!shadow) {
        shadow = new QGraphicsDropShadowEffect;
        view->setGraphicsEffect(shadow);
    }
    QColor color = shadowColor;
    color.setAlphaF(color.alphaF() * float(shadowOpacity));
    shadow->setColor(color);
    // A layer's shadow radius is about half the blur radius that Qt's effect takes.
    shadow->setBlurRadius(2 * shadowRadius);
    shadow->setOffset(offset);
}

} // namespace RoundView
