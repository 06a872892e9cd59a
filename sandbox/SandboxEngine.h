#pragma once

#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxRequest.h"
#include "sandbox/SandboxResponse.h"

#include <QByteArray>
#include <QString>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>

#include <atomic>
#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <thread>

class SandboxConnection;
class SandboxOutbox;

// The stand-in's HTTPS engine: every connection lives on one I/O thread of its own, read by one HTTP parser, so
// that a slow or hostile client costs a socket and its buffer while the bank answers the others. A complete
// request is handed over whole; its answer, given on any thread, goes back to its connection.
class SandboxEngine
{
public:
    // The request's answer, once: a reply, or none to close the connection without one. Any thread may call it,
    // also once the connection has gone.
    using Answer = std::function<void(std::optional<SandboxResponse>)>;
    // Called on the I/O thread for each request read whole.
    using Delivery = std::function<void(SandboxRequest request, Answer answer)>;

    // For connections accepted from the moment a value is set.
    struct Settings
    {
        std::atomic<int> handshakeTimeoutMs = SandboxLimits::defaultHandshakeTimeoutMs;
        std::atomic<int> idleTimeoutMs = SandboxLimits::defaultIdleTimeoutMs;
        std::atomic<int> headTimeoutMs = SandboxLimits::defaultHeadTimeoutMs;
        std::atomic<int> bodyTimeoutMs = SandboxLimits::defaultBodyTimeoutMs;
        std::atomic<int> maxConnections = SandboxLimits::maxConnections;
    };

    SandboxEngine(QString basePath, Delivery delivery);
    // Closes every connection and ends the I/O thread; an answer given later goes nowhere.
    ~SandboxEngine();
    SandboxEngine(const SandboxEngine &) = delete;
    SandboxEngine &operator=(const SandboxEngine &) = delete;

    // Starts TLS on 127.0.0.1 with the PEM chain (the leaf first) and key; port 0 takes a free one. Returns the
    // port, or 0 with the reason in error.
    quint16 listen(quint16 port, const QByteArray &chainPem, const QByteArray &keyPem, QString *error);
    Settings &settings() { return m_settings; }
    // Connections accepted and not yet closed.
    int openConnections() const { return m_open.load(); }

private:
    friend class SandboxConnection;
    using Clock = std::chrono::steady_clock;

    void accept();
    // At the cap, closes the connection idle longest, inside a request or between two; false when every one is
    // waiting for the bank.
    bool makeRoom();
    // The body budget of all connections: takes bytes more of it, false when that would pass it.
    bool charge(qint64 bytes);
    void release(qint64 bytes) { m_bodyBytes -= bytes; }
    // Bodies whose room is in 2 MB pages: as many as the budget holds of the largest, so that the pages they have
    // begun and not yet filled add at most that many pages to the memory the budget bounds. Others take small pages.
    bool largePagesLeft() const
    {
        return m_largePageBodies < SandboxLimits::bodyBudgetBytes / SandboxLimits::maxBodyBytes;
    }
    void takeLargePages() { ++m_largePageBodies; }
    void giveLargePages() { --m_largePageBodies; }
    using Connections = std::list<std::shared_ptr<SandboxConnection>>;
    // The engine holds each connection from its start to its close, also while the bank works on its request.
    Connections::iterator enlist(std::shared_ptr<SandboxConnection> connection);
    void forget(Connections::iterator position);

    const QString m_basePath;
    const Delivery m_delivery;
    Settings m_settings;
    std::shared_ptr<boost::asio::io_context> m_context;
    // Shared with the answers, which may outlive the engine.
    std::shared_ptr<SandboxOutbox> m_outbox;
    boost::asio::ssl::context m_tls;
    boost::asio::ip::tcp::acceptor m_acceptor;
    // After a failed accept (no file descriptor left), the next waits a moment.
    boost::asio::steady_timer m_acceptPause;
    std::thread m_thread;
    std::atomic<int> m_open = 0;
    // Of the I/O thread only.
    Connections m_connections;
    qint64 m_bodyBytes = 0;
    qint64 m_largePageBodies = 0;
};
