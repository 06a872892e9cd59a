#include "ui/views/BrandBand.h"

#include "ui/extensions/Gradient.h"
#include "ui/style/BrandPalette.h"

#include <QPainter>

BrandBand::BrandBand(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(height);
}

void BrandBand::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(),
                     Gradient::linearGradientWithFrame(rect(), Gradient::LeftToRight, BrandPalette::brandGreen(),
                                                       BrandPalette::lightGreen()));
}
