#pragma once

#include <QPointer>
#include <memory>

class QNetworkAccessManager;
class QObject;

// The network access a client's requests go through, and what the client knows of the connections it keeps: whether
// any of them may have finished its TLS handshake. Qt pairs an HTTP/1.1 request with a connection only once the
// connection is encrypted, and tells the request so (QNetworkReply::encrypted, handled before anything is written),
// unless a connection already open is free for it: while no connection of a pool may be through its handshake, a
// request that never heard its own was never written. A pool whose connection may be stuck is dropped: later
// requests go through a new one, and its connections close once the requests still running on it have ended (each
// task keeps its pool).
class ConnectionPool
{
public:
    // A network access of its own, for HTTPS requests of one client alone, made at the first request (making one
    // costs the app's start); it goes with the owner at the latest.
    static std::shared_ptr<ConnectionPool> make(QObject *owner);
    // A network access given from outside (tests' in-memory one): nothing is known of its connections, and it is
    // never dropped.
    static std::shared_ptr<ConnectionPool> over(QNetworkAccessManager *network);
    ~ConnectionPool();

    QNetworkAccessManager *network();

    // True only while no connection of the pool may have finished its handshake.
    bool holdsNoConnection() const { return m_owned && m_noConnection; }
    // A request's connection finished its handshake, or a request left while its handshake was under way (that
    // handshake may still end, with no request on it).
    void connectionMayBeOpen() { m_noConnection = false; }

    // A connection of the pool may be stuck: no new request goes through it.
    void drop() { m_dropped = m_owned; }
    bool dropped() const { return m_dropped; }

private:
    ConnectionPool(QObject *owner, QNetworkAccessManager *network);

    QPointer<QObject> m_owner;
    QPointer<QNetworkAccessManager> m_network;
    bool m_owned;
    bool m_noConnection = true;
    bool m_dropped = false;
};
