#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

// The profile's header: the brand's green, covered (filled, cropped) by a blurred and darkened copy of the
// customer's picture. The filter runs on a pool thread and its result comes back to the main thread with a
// queued call, which a deleted header or a newer picture makes a no-op.
class ProfileHeaderView : public QWidget
{
    Q_OBJECT

public:
    using Filter = std::function<QImage(const QImage &picture)>;

    static constexpr int blurRadius = 5;
    static constexpr double brightness = -0.2;

    explicit ProfileHeaderView(QWidget *parent = nullptr);

    // Blurred by blurRadius pixels, then each colour channel moved by brightness.
    static QImage headerImage(const QImage &picture);

    // A null picture shows the green alone; the picture already shown (or being filtered) is not filtered again.
    void setPicture(const QImage &picture);
    // What the header shows over the green; null while there is none or the filter runs.
    QImage shownImage() const { return m_shown; }
    // The filter every later picture goes through; headerImage unless replaced.
    void setFilter(Filter filter) { m_filter = std::move(filter); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showFiltered(quint64 request, const QImage &image);

    Filter m_filter = &ProfileHeaderView::headerImage;
    QImage m_shown;
    qint64 m_pictureKey = 0;
    quint64 m_request = 0;
};
