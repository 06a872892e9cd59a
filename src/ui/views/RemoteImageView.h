#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>

class TintedImageView;

// A picture named by URL. Only an https URL below the configured base URL is loaded, through the shared client
// with the picture decoder and its limits and without the session token: the client sends nowhere else, and its
// pins would refuse another host. Pictures stay in a bounded memory cache by URL, and a URL is asked once while it
// loads, however many views show it. Until the picture arrives, and after a refused URL or a failed load, the view
// shows its placeholder (nothing without one). A new URL replaces the earlier one's result, so a reused cell never
// shows another row's picture. The picture is fitted into the view, centred, keeping its proportions.
class RemoteImageView : public QWidget
{
    Q_OBJECT

public:
    // The URL's picture, or a null image when the URL was refused or its load failed.
    using Completion = std::function<void(const QImage &image)>;

    explicit RemoteImageView(QWidget *parent = nullptr);

    // Drawn as a template (its shape filled with the tint) when a tint is given, else in its own colours.
    void setPlaceholder(const QImage &image, const QColor &tint = QColor());
    // Shows the placeholder, then the URL's picture. The completion runs once with the URL's outcome (at once for
    // a cached picture or a refused URL) while this view exists, even when it shows another URL by then.
    void setImageWithURL(const QString &url, const Completion &completion = {});

    // Shows a picture at hand in place of a URL's (a null one shows the placeholder).
    void setImage(const QImage &image);

    QString imageURL() const { return m_url; }
    // The picture shown; null while the placeholder shows.
    QImage image() const { return m_image; }

    // Forgets the cached pictures and cancels the loads under way: ending a session drops the pictures it showed.
    static void clearCache();

private:
    void showPicture(const QImage &image);

    TintedImageView *m_content;
    QImage m_placeholder;
    QColor m_placeholderTint;
    QString m_url;
    QImage m_image;
};
