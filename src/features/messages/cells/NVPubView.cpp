/*
 * Lays the banner pictures out in a fixed-size strip: with a width of 375, the pages start at 0,
 * 375 and 750.
 */
#include "features/messages/cells/NVPubView.h"

#include "platform/views/ImageNamed.h"

#include <QLabel>
#include <QPixmap>

NVPubView::NVPubView(int width, int height, QWidget *parent) : QWidget(parent)
{
    resize(pages * width, height);
    for (int page = 0; page < pages; ++page) {
        auto *image = new QLabel(this);
        const QImage banner = imageNamed(QStringLiteral("pub_banner_%1").arg(page + 1));
        // Expanding fills the page without distortion; a picture of another shape overshoots in
        // one direction and the label crops it.
        image->setPixmap(
            QPixmap::fromImage(banner.scaled(width, height, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)));
        image->setGeometry(page * width, 0, width, height);
        image->setScaledContents(false);
        m_imageViews[page] = image;
    }
}
