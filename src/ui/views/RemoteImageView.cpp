#include "ui/views/RemoteImageView.h"

#include "client/core/Quillon.h"
#include "client/core/Service.h"
#include "client/session/SessionCalls.h"
#include "ui/views/TintedImageView.h"

#include <QCache>
#include <QHash>
#include <QPointer>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <optional>

namespace {

// Kilobytes of decoded pictures kept.
constexpr int cacheKilobytes = 32 * 1024;

// A picture below the base URL, loaded like any picture on the web: without a session.
class PictureService : public Service
{
public:
    PictureService(const QString &path, const QUrlQuery &query) : Service({.path = path, .decoder = Image})
    {
        for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded))
            setQueryField(key, value);
    }
};

struct Waiter
{
    QPointer<RemoteImageView> view;
    RemoteImageView::Completion completion;
};

struct Pictures
{
    QCache<QString, QImage> cache{cacheKilobytes};
    QHash<QString, QList<Waiter>> loading; // by URL
    // The context of the loads under way: clearing the cache ends it, and the entry then cancels them.
    QPointer<QObject> loads;
};

Pictures &pictures()
{
    static Pictures shared;
    return shared;
}

QObject *loadsContext()
{
    Pictures &shared = pictures();
    // Owned by the entry, so that it outlives every load and goes with the entry.
    if (!shared.loads)
        shared.loads = new QObject(SessionCalls::shared());
    return shared.loads;
}

// The URL below the configured base URL, or none: only https, the same host and port, and a path that stays
// below the base path once "." and ".." are resolved.
std::optional<QUrl> loadableURL(const QString &text)
{
    const QUrl base = Quillon::sharedClient()->baseURL();
    const QUrl url = QUrl(text, QUrl::StrictMode).adjusted(QUrl::NormalizePathSegments | QUrl::RemoveFragment);
    if (base.isEmpty() || !url.isValid() || url.scheme() != u"https" || !base.isParentOf(url))
        return std::nullopt;
    return url;
}

} // namespace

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

void RemoteImageView::setImageWithURL(const QString &url, const Completion &completion)
{
    m_url = url;
    showPicture(QImage());
    const auto finish = [completion](const QImage &image) {
        if (completion)
            completion(image);
    };
    const std::optional<QUrl> target = loadableURL(url);
    if (!target) {
        finish(QImage());
        return;
    }
    Pictures &shared = pictures();
    if (const QImage *cached = shared.cache.object(url)) {
        const QImage picture = *cached;
        showPicture(picture);
        finish(picture);
        return;
    }
    const bool asked = shared.loading.contains(url);
    shared.loading[url].append({this, completion});
    if (asked)
        return;

    const QString basePath = Quillon::sharedClient()->baseURL().path(QUrl::FullyEncoded);
    const auto service =
        std::make_shared<PictureService>(target->path(QUrl::FullyEncoded).mid(basePath.size()), QUrlQuery(*target));
    const auto deliver = [url](const QImage &picture) {
        Pictures &current = pictures();
        if (!picture.isNull())
            current.cache.insert(url, new QImage(picture), qMax<qsizetype>(1, picture.sizeInBytes() / 1024));
        for (const Waiter &waiter : current.loading.take(url)) {
            if (!waiter.view)
                continue;
            if (waiter.view->m_url == url)
                waiter.view->showPicture(picture);
            if (waiter.completion)
                waiter.completion(picture);
        }
    };
    // Shared by every view that waits for it, the load belongs to the cache; no customer asked for it, so its
    // failures are told to nobody but a session-ending code.
    SessionCalls::shared()->call(
        service, loadsContext(), {.telling = {.way = CallPolicy::Telling::SessionCodesOnly}},
        [deliver](const QVariant &result) { deliver(result.value<QImage>()); },
        [deliver](const Error &) { deliver(QImage()); });
}

void RemoteImageView::setImage(const QImage &image)
{
    m_url.clear();
    showPicture(image);
}

void RemoteImageView::clearCache()
{
    Pictures &shared = pictures();
    shared.cache.clear();
    shared.loading.clear();
    delete shared.loads.data();
}

void RemoteImageView::showPicture(const QImage &image)
{
    m_image = image;
    m_content->setImage(image.isNull() ? m_placeholder : image);
    m_content->setTintColor(image.isNull() ? m_placeholderTint : QColor());
}
