/*
 * Paints a gradient strip of fixed height and stacks it above a screen's content; the gradient is
 * built from the current rect on each paint, so it follows the width.
 */
#include "ui/views/BrandBand.h"

#include "ui/style/BrandPalette.h"
#include "ui/style/Gradient.h"

#include <QPainter>
#include <QVBoxLayout>

BrandBand::BrandBand(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(height);
}

void BrandBand::stack(QWidget *screen, BrandBand *band, QWidget *content)
{
    auto *layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(band);
    // Stretch 1 gives the content the height the band leaves over.
    layout->addWidget(content, 1);
}

void BrandBand::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(),
                     Gradient::linearGradientWithFrame(rect(), Gradient::LeftToRight, BrandPalette::brandGreen(),
                                                       BrandPalette::lightGreen()));
}
