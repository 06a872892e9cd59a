/*
 * Paints the green band and, once the filter has finished, the filtered picture over it.
 * setPicture clears the old picture, numbers the request and starts the filter on the pool;
 * showFiltered accepts a result only if its number is still the latest.
 */
#include "app/profile/ProfileHeaderView.h"

#include "ui/style/BrandPalette.h"
#include "ui/views/Animation.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>

ProfileHeaderView::ProfileHeaderView(QWidget *parent) : QWidget(parent) {}

QImage ProfileHeaderView::headerImage(const QImage &picture)
{
    // The 32-bit format lets the loop below read each scan line as QRgb values.
    QImage image = Animation::blurredImage(picture, blurRadius).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Premultiplied: the shift is scaled by the pixel's own alpha.
            const int alpha = qAlpha(line[x]);
            // An opaque pixel has alpha 255 and a shift of -51: a channel of 200 becomes 149, and
            // one of 30 stops at 0. A negative shift also keeps each channel at or below alpha, as
            // the premultiplied format requires.
            const int shift = int(brightness * alpha);
            const auto move = [shift](int channel) { return std::clamp(channel + shift, 0, 255); };
            line[x] = qRgba(move(qRed(line[x])), move(qGreen(line[x])), move(qBlue(line[x])), alpha);
        }
    }
    return image;
}

void ProfileHeaderView::setPicture(const QImage &picture)
{
    if (!picture.isNull() && picture.cacheKey() == m_pictureKey)
        return;
    m_pictureKey = picture.cacheKey();
    // Counted before the null check, so that clearing the picture also discards a filter still
    // running.
    const quint64 request = ++m_request;
    m_shown = QImage();
    update();
    if (picture.isNull() || picture.width() < 1 || picture.height() < 1)
        return;
    // The job takes its own copy of the filter, so a later setFilter does not touch it. The result
    // is posted to the application object, and the header pointer is tested only there, on the
    // main thread.
    QThreadPool::globalInstance()->start([header = QPointer(this), request, picture, filter = m_filter] {
        const QImage image = filter(picture);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [header, request, image] {
                if (header)
                    header->showFiltered(request, image);
            },
            Qt::QueuedConnection);
    });
}

void ProfileHeaderView::showFiltered(quint64 request, const QImage &image)
{
    // A newer picture was given while this one was filtered.
    if (request != m_request)
        return;
    m_shown = image;
    update();
}

void ProfileHeaderView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), BrandPalette::brandGreen());
    if (m_shown.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF filled = m_shown.deviceIndependentSize().scaled(size(), Qt::KeepAspectRatioByExpanding);
    painter.drawImage(QRectF(QPointF((width() - filled.width()) / 2, (height() - filled.height()) / 2), filled),
                      m_shown);
}
