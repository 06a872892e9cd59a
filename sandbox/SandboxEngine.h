#pragma once

#include "sandbox/SandboxBodyLimits.h"
#include "sandbox/SandboxBodyRoom.h"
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
#include <future>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class SandboxConnection;
class SandboxOutbox;

// The stand-in's HTTPS engine: every connection lives on one of a few I/O threads of its own, read by one HTTP
// parser, so that a slow or hostile client costs a socket and its buffer while the bank answers the others. Each
// thread runs its own io_context and takes new connections in turn, so that the TLS and the writes of many busy
// clients do not queue behind one core. A complete request is handed over whole; its answer, given on any thread,
// goes back to its connection.
class SandboxEngine
{
public:
    // The request's answer, once: a reply, or none to close the connection without one. Any thread may call it,
    // also once the connection has gone.
    using Answer = std::function<void(std::optional<SandboxResponse>)>;
    // Called on the connection's I/O thread for each request read whole; several threads may call it at once.
    using Delivery = std::function<void(SandboxRequest request, Answer answer)>;

    // For connections accepted from the moment a value is set.
    struct Settings
    {
        std::atomic<int> handshakeTimeoutMs = SandboxLimits::defaultHandshakeTimeoutMs;
        std::atomic<int> idleTimeoutMs = SandboxLimits::defaultIdleTimeoutMs;
        std::atomic<int> headTimeoutMs = SandboxLimits::defaultHeadTimeoutMs;
        std::atomic<int> bodyTimeoutMs = SandboxLimits::defaultBodyTimeoutMs;
        std::atomic<int> bodyStallTimeoutMs = SandboxLimits::bodyStallTimeoutMs;
        std::atomic<int> maxConnections = SandboxLimits::maxConnections;
        // The bank's clock less the system's, as the bank last read it: the engine's own refusals are dated by
        // it, as the bank's answers are.
        std::atomic<qint64> clockOffsetMs = 0;
    };

    SandboxEngine(QString basePath, Delivery delivery);
    // Closes every connection and ends the I/O threads; an answer given later goes nowhere.
    ~SandboxEngine();
    SandboxEngine(const SandboxEngine &) = delete;
    SandboxEngine &operator=(const SandboxEngine &) = delete;

    // Starts TLS on 127.0.0.1 with the PEM chain (the leaf first) and key; port 0 takes a free one. Returns the
    // port, or 0 with the reason in error.
    quint16 listen(quint16 port, const QByteArray &chainPem, const QByteArray &keyPem, QString *error);
    Settings &settings() { return m_settings; }
    // For bodies begun from now on.
    void setBodyLimits(const SandboxBodyLimits &limits);
    // Connections accepted and not yet closed, nor chosen to make room.
    int openConnections() const { return m_open.load(); }

private:
    friend class SandboxConnection;
    using Clock = std::chrono::steady_clock;
    using Connections = std::list<std::shared_ptr<SandboxConnection>>;

    // The I/O threads: half the cores, so that the bank's thread and the clients on the same machine keep theirs,
    // and at most four, past which the bank's one thread is the bound.
    static int ioThreads();

    // An I/O thread: its io_context, which runs until the engine stops it, its connections, and the outbox of
    // their answers. The context and the outbox are shared with the answers, which may outlive the engine.
    struct Worker
    {
        Worker();
        std::shared_ptr<boost::asio::io_context> context;
        std::shared_ptr<SandboxOutbox> outbox;
        std::thread thread;
        Connections connections; // under m_mutex
    };

    // On the first worker's thread: each new connection goes to the next worker in turn.
    void accept();
    // At the cap, has the connection idle longest closed, inside a request or between two, and no longer counts
    // it; false when every one is waiting for the bank.
    bool makeRoom();
    // Bodies whose room is in 2 MB pages: as many as the budget holds of the largest, so that the pages they have
    // begun and not yet filled add at most that many pages to the memory the budget bounds. Others take small
    // pages. False when none is left.
    bool takeLargePages();
    void giveLargePages() { --m_largePageBodies; }
    // The engine holds each connection from its start to its close, also while the bank works on its request.
    // On the connection's thread.
    Connections::iterator enlist(Worker &worker, std::shared_ptr<SandboxConnection> connection);
    // counted: the connection still counts as open (it was not chosen to make room). Has the memory that closed
    // connections freed given back to the system once a flood of them has ended
    // (SandboxLimits::closedConnectionsToTrim).
    void forget(Worker &worker, Connections::iterator position, bool counted);
    // Under m_mutex: whether enough connections have closed since memory was last given back, and the open ones
    // have fallen to a quarter of the most open since then: a flood has ended, or most of it.
    bool trimDue() const;
    // Under m_mutex: counts the closed and the most open from now.
    void resetTrimCounts();
    // On a thread of its own: gives memory back for as long as it is due.
    void trim();
    // On the worker's thread: closes its connections and stops its context.
    void stop(Worker &worker);

    const QString m_basePath;
    const Delivery m_delivery;
    Settings m_settings;
    std::vector<Worker> m_workers;
    boost::asio::ssl::context m_tls;
    boost::asio::ip::tcp::acceptor m_acceptor;
    // After a failed accept (no file descriptor left), the next waits a moment.
    boost::asio::steady_timer m_acceptPause;
    std::size_t m_nextWorker = 0; // of the accepting thread
    // Counted from the accept, so that connections on their way to their thread count against the cap.
    std::atomic<int> m_open = 0;
    // Body bytes that all connections together may hold: uploads draw on one room, small bodies on another
    // (SandboxLimits::smallBodyBytes).
    SandboxBodyRoom m_uploads{SandboxLimits::bodyBudgetBytes, SandboxLimits::uploadShareFloorBytes};
    SandboxBodyRoom m_smallBodies{SandboxLimits::smallBodiesBudgetBytes, SandboxLimits::smallBodyBytes};
    std::atomic<qint64> m_largePageBodies = 0;
    // The largest body, and as many bodies as the uploads' budget holds of it (setBodyLimits).
    std::atomic<qint64> m_maxBodyBytes = SandboxLimits::maxBodyBytes;
    std::atomic<qint64> m_largePageBodiesLimit = SandboxLimits::bodyBudgetBytes / SandboxLimits::maxBodyBytes;
    // Connections closed, and the most open, since the allocator was last asked to give memory back, and its
    // giving it back, which the engine's end waits for. Under m_mutex.
    int m_closedSinceTrim = 0;
    int m_mostOpenSinceTrim = 0;
    bool m_trimming = false;
    std::future<void> m_trim;
    // Guards the workers' connection lists and the giving back of memory.
    std::mutex m_mutex;
};
