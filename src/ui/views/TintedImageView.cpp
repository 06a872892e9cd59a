/*
 * Paints an image scaled and centred in the widget, recolouring a working copy first when a tint
 * is set, so that the stored image keeps its own colours.
 */
#include "ui/views/TintedImageView.h"

#include <QPainter>

TintedImageView::TintedImageView(QWidget *parent) : TintedImageView(QImage(), parent) {}

TintedImageView::TintedImageView(const QImage &image, QWidget *parent) : QWidget(parent), m_image(image)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TintedImageView::setImage(const QImage &image)
{
    m_image = image;
    updateGeometry();
    update();
}

void TintedImageView::setTintColor(const QColor &color)
{
    m_tintColor = color;
    update();
}

QSize TintedImageView::sizeHint() const
{
    return m_image.deviceIndependentSize().toSize();
}

void TintedImageView::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QImage image = m_image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (m_tintColor.isValid()) {
        // SourceIn keeps the fill only where the image has alpha: a half-transparent pixel gets an
        // opaque tint at half strength.
        QPainter tint(&image);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(image.rect(), m_tintColor);
    }
    // A 100 x 50 image in a 40 x 40 view becomes 40 x 20, drawn from y = 10.
    const QSizeF fitted = m_image.deviceIndependentSize().scaled(size(), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
}
