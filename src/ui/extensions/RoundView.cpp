#include "ui/extensions/RoundView.h"

#include "platform/views/ViewEffect.h"
#include "ui/extensions/RoundedBackground.h"

#include <QColor>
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
    QColor color = shadowColor;
    color.setAlphaF(color.alphaF() * float(shadowOpacity));
    // On the view's one effect, so that a fade or an alpha set later keeps the shadow.
    ViewEffect::of(view)->setShadow(color, shadowRadius, offset);
}

} // namespace RoundView
