#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class Session;
class SessionCalls;

// The pictures the session's screens show by URL (operators' logos, payees' photos). Only an https URL below the
// configured base URL is loaded, through the shared client with the picture decoder and its limits and without the
// session token: the client sends nowhere else, and its pins would refuse another host. Pictures stay in a bounded
// memory cache by URL, and a URL is asked once while it loads, however many ask for it. The session owns them, and
// their loads run with the session as their context: at its end the pictures go and the loads under way are
// cancelled.
class RemotePictures
{
public:
    // The URL's picture, or a null image when the URL was refused or its load failed.
    using Completion = std::function<void(const QImage &image)>;

    RemotePictures(Session &session, SessionCalls &calls) : m_session(session), m_calls(calls) {}

    // Hands the URL's picture to the completion while the receiver exists: at once for a cached picture or a refused
    // URL, else once its load ends.
    void load(const QString &url, QObject *receiver, const Completion &completion);

private:
    struct Waiter
    {
        QPointer<QObject> receiver;
        Completion completion;
    };

    void deliver(const QString &url, const QImage &picture);

    Session &m_session;
    SessionCalls &m_calls;
    QCache<QString, QImage> m_cache{cacheKilobytes};
    QHash<QString, QList<Waiter>> m_loading;

    // Kilobytes of decoded pictures kept.
    static constexpr int cacheKilobytes = 32 * 1024;
};
