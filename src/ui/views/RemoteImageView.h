#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>

class RemotePictures;
class TintedImageView;

// A picture named by URL, from the session's pictures (RemotePictures: which URLs load, the cache). Until the
// picture arrives, and after a refused URL, a failed load or without a session, the view shows its placeholder
// (nothing without one). A new URL replaces the earlier one's result, so a reused cell never shows another row's
// picture. The picture is fitted into the view, centred, keeping its proportions.
class RemoteImageView : public QWidget
{
    Q_OBJECT

public:
    // The URL's picture, or a null image when the URL was refused or its load failed.
    using Completion = std::function<void(const QImage &image)>;

    explicit RemoteImageView(QWidget *parent = nullptr);

    // Drawn as a template (its shape filled with the tint) when a tint is given, else in its own colours.
    void setPlaceholder(const QImage &image, const QColor &tint = QColor());
    // Shows the placeholder, then the URL's picture from the session's pictures (none without a session). The
    // completion runs once with the URL's outcome (at once for a cached picture, a refused URL or no session) while
    // this view exists, even when it shows another URL by then.
    void setImageWithURL(const QString &url, RemotePictures *pictures, const Completion &completion = {});

    // Shows a picture at hand in place of a URL's (a null one shows the placeholder).
    void setImage(const QImage &image);

    QString imageURL() const { return m_url; }
    // The picture shown; null while the placeholder shows.
    QImage image() const { return m_image; }

private:
    void showPicture(const QImage &image);

    TintedImageView *m_content;
    QImage m_placeholder;
    QColor m_placeholderTint;
    QString m_url;
    QImage m_image;
};
