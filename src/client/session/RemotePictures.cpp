#include "client/session/RemotePictures.h"

#include "client/core/Quillon.h"
#include "client/core/Service.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"

#include <QUrl>
#include <QUrlQuery>

#include <optional>

namespace {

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

void RemotePictures::load(const QString &url, QObject *receiver, const Completion &completion)
{
    const std::optional<QUrl> target = loadableURL(url);
    if (!target) {
        completion(QImage());
        return;
    }
    if (const QImage *cached = m_cache.object(url)) {
        completion(*cached);
        return;
    }
    const bool asked = m_loading.contains(url);
    m_loading[url].append({receiver, completion});
    if (asked)
        return;

    const QString basePath = Quillon::sharedClient()->baseURL().path(QUrl::FullyEncoded);
    const auto service =
        std::make_shared<PictureService>(target->path(QUrl::FullyEncoded).mid(basePath.size()), QUrlQuery(*target));
    // Shared by every receiver that waits for it, the load belongs to the session; no customer asked for it, so
    // its failures are told to nobody but a session-ending code.
    m_calls.call(
        service, &m_session, {.telling = {.way = CallPolicy::Telling::SessionCodesOnly}},
        [this, url](const QVariant &result) { deliver(url, result.value<QImage>()); },
        [this, url](const Error &) { deliver(url, QImage()); });
}

void RemotePictures::deliver(const QString &url, const QImage &picture)
{
    if (!picture.isNull())
        m_cache.insert(url, new QImage(picture), qMax<qsizetype>(1, picture.sizeInBytes() / 1024));
    for (const Waiter &waiter : m_loading.take(url)) {
        if (waiter.receiver)
            waiter.completion(picture);
    }
}
