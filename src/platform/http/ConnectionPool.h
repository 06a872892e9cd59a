#pragma once

#include <QPointer>
#include <memory>

class QNetworkAccessManager;
class QObject;

// The network access a client's requests go through, and what the client knows of the connections it keeps: whether
// any of them may have finished its TLS handshake, and which requests ran side by side. Qt pairs an HTTP/1.1 request
// with a connection only once the connection is encrypted, and tells the request so (QNetworkReply::encrypted,
// handled before anything is written), unless a connection already open is free for it. A pool whose connection may
// be stuck is dropped: later requests go through a new one, and its connections close once the requests still
// running on it have ended (each task keeps its pool).
class ConnectionPool
{
public:
    // A network access of its own, for HTTPS requests of one client alone; it goes with the owner at the latest.
    static std::shared_ptr<ConnectionPool> make(QObject *owner);
    // A network access given from outside (tests' in-memory one): nothing is known of its connections, and it is
    // never dropped.
    static std::shared_ptr<ConnectionPool> over(QNetworkAccessManager *network);
    ~ConnectionPool();

    QNetworkAccessManager *network() const { return m_network; }

    // Whether Qt's HTTP connections carry its requests, so that the above holds.
    bool knowsConnections() const { return m_owned; }
    // True only while no connection of the pool may have finished its handshake.
    bool holdsNoConnection() const { return m_owned && m_noConnection; }
    // A request's connection finished its handshake, or a request left while its handshake was under way (that
    // handshake may still end, with no request on it).
    void connectionMayBeOpen() { m_noConnection = false; }

    // Requests sent through the pool so far, and those of them not ended.
    quint64 sent() const { return m_sent; }
    int running() const { return m_running; }
    void started()
    {
        ++m_sent;
        ++m_running;
    }
    void ended() { --m_running; }

    // A connection of the pool may be stuck: no new request goes through it.
    void drop() { m_dropped = m_owned; }
    bool dropped() const { return m_dropped; }

private:
    ConnectionPool(QNetworkAccessManager *network, bool owned);

    QPointer<QNetworkAccessManager> m_network;
    bool m_owned;
    bool m_noConnection = true;
    quint64 m_sent = 0;
    int m_running = 0;
    bool m_dropped = false;
};
