/*
 * Shows a press by tinting the images, and reports a tap when the left button is released inside.
 */
#include "ui/controls/MovControl.h"

#include "ui/style/BrandPalette.h"
#include "ui/views/TintedImageView.h"

#include <QMouseEvent>

MovControl::MovControl(QWidget *parent) : QWidget(parent) {}

void MovControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        // Ignored events go on to the parent widget.
        event->ignore();
        return;
    }
    tintImages(BrandPalette::brandGreen());
}

void MovControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The tint ends even when the release is outside, where no tap follows.
    tintImages(Qt::black);
    if (rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}

void MovControl::tintImages(const QColor &color)
{
    for (TintedImageView *image : findChildren<TintedImageView *>(Qt::FindDirectChildrenOnly))
        image->setTintColor(color);
}
