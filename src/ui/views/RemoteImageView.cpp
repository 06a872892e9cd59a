/*
 * Shows one picture, or a tinted placeholder while there is none. The last requested url is
 * remembered, so of several loads under way the view takes just a result that matches it, while a
 * superseded load still reports to its own completion.
 */
#include "ui/views/RemoteImageView.h"

#include "client/session/RemotePictures.h"
#include "ui/views/TintedImageView.h"

#include <QVBoxLayout>

RemoteImageView::RemoteImageView(QWidget *parent) : QWidget(parent), m_content(new TintedImageView(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_content);
}

void RemoteImageView::setPlaceholder(const QImage &image, const QColor &tint)
{
    m_placeholder = image;
    m_placeholderTint = tint;
    showPicture(m_image);
}

void RemoteImageView::setImageWithURL(const QString &url, RemotePictures *pictures, const Completion &completion)
{
    m_url = url;
    // Drops the old picture, so the placeholder shows while the load runs.
    showPicture(QImage());
    if (!pictures) {
        if (completion)
            completion(QImage());
        return;
    }
    pictures->load(url, this, [this, url, completion](const QImage &picture) {
        if (m_url == url)
            showPicture(picture);
        if (completion)
            completion(picture);
    });
}

void RemoteImageView::setImage(const QImage &image)
{
    // A pending load for a non-empty url no longer matches and can't replace this image.
    m_url.clear();
    showPicture(image);
}

void RemoteImageView::showPicture(const QImage &image)
{
    m_image = image;
    m_content->setImage(image.isNull() ? m_placeholder : image);
    m_content->setTintColor(image.isNull() ? m_placeholderTint : QColor());
}
