/*
 * Accepts TLS connections on the loopback address and spreads them over a few workers, each with
 * one thread and one io_context. Accepting runs on the first worker, which posts each socket to
 * the worker whose turn it is, and the connection starts there. m_open counts connections against
 * the limit, while m_mutex guards the workers' connection lists and the counts that decide when
 * freed memory is given back to the system. listen() starts the threads and the destructor stops
 * and joins them.
 */
#include "sandbox/SandboxEngine.h"

#include "sandbox/SandboxConnection.h"
#include "sandbox/SandboxOutbox.h"

#include <QLoggingCategory>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>

#include <openssl/ssl.h>

#include <malloc.h>

#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcSandbox)

namespace asio = boost::asio;

// Half the hardware threads, between 1 and 4: 6 give 3 and 16 give 4. An unknown count is reported
// as 0 and gives 1.
int SandboxEngine::ioThreads()
{
    return std::clamp(int(std::thread::hardware_concurrency() / 2), 1, 4);
}

SandboxEngine::Worker::Worker()
    : context(std::make_shared<asio::io_context>(1)),
      outbox(std::make_shared<SandboxOutbox>(context))
{
}

// The workers must be initialised before the acceptor and the pause timer, which are bound to the
// first one's context.
SandboxEngine::SandboxEngine(QString basePath, Delivery delivery)
    : m_basePath(std::move(basePath)),
      m_delivery(std::move(delivery)),
      m_workers(std::size_t(ioThreads())),
      m_tls(asio::ssl::context::tls_server),
      m_acceptor(*m_workers.front().context),
      m_acceptPause(*m_workers.front().context)
{
}

SandboxEngine::~SandboxEngine()
{
    // Without a successful listen() no thread runs, so nothing would carry out the posted work.
    if (!m_workers.front().thread.joinable())
        return;
    // Posted because the acceptor and timer are used on that thread and may not be touched from
    // two at once.
    asio::post(*m_workers.front().context, [this] {
        boost::system::error_code ignored;
        m_acceptor.close(ignored);
        m_acceptPause.cancel();
        // Each worker stops after the connections already handed to it have started, and closes them.
        for (Worker &worker : m_workers)
            asio::post(*worker.context, [this, &worker] { stop(worker); });
    });
    for (Worker &worker : m_workers)
        worker.thread.join();
    // The trim uses this object, so it has to end first. m_trim is read after the joins, when no
    // worker can replace it any more.
    if (m_trim.valid())
        m_trim.wait();
}

// Each step is skipped once an earlier one has failed, so the message tells the first failure.
// Port 0 lets the system choose, and the port actually bound is returned; 0 means failure.
quint16 SandboxEngine::listen(quint16 port, const QByteArray &chainPem, const QByteArray &keyPem, QString *error)
{
    boost::system::error_code failure;
    const auto failed = [&](const char *what) {
        *error = QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromStdString(failure.message()));
        return quint16(0);
    };
    m_tls.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2
                          | asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1
                          | asio::ssl::context::no_tlsv1_1,
                      failure);
    // The whole chain goes out, so that a client can check the CA it pins against what the server shows.
    if (!failure)
        m_tls.use_certificate_chain(asio::buffer(chainPem.constData(), std::size_t(chainPem.size())), failure);
    if (!failure)
        m_tls.use_private_key(asio::buffer(keyPem.constData(), std::size_t(keyPem.size())), asio::ssl::context::pem,
                              failure);
    if (failure)
        return failed("certificate");
    // A connection that waits holds no TLS buffers.
    SSL_CTX_set_mode(m_tls.native_handle(), SSL_MODE_RELEASE_BUFFERS);

    const asio::ip::tcp::endpoint endpoint(asio::ip::address_v4::loopback(), port);
    m_acceptor.open(endpoint.protocol(), failure);
    if (!failure)
        m_acceptor.set_option(asio::socket_base::reuse_address(true), failure);
    if (!failure)
        m_acceptor.bind(endpoint, failure);
    if (!failure)
        m_acceptor.listen(asio::socket_base::max_listen_connections, failure);
    if (failure)
        return failed("listen");
    const quint16 bound = m_acceptor.local_endpoint(failure).port();
    // Armed before the threads start; its handler cannot run until the first worker calls run().
    accept();
    for (Worker &worker : m_workers) {
        worker.thread = std::thread([context = worker.context] {
            // A worker without connections waits for its next one.
            const auto idle = asio::make_work_guard(*context);
            // The work guard keeps run() from returning until stop() ends the context. An
            // exception leaves run() without stopping the context, so it can simply be called
            // again.
            for (;;) {
                try {
                    context->run();
                    return;
                } catch (const std::exception &exception) {
                    // One connection's fault ends that connection's work, not every other's.
                    qCWarning(lcSandbox) << "engine:" << exception.what();
                }
            }
        });
    }
    return bound;
}

void SandboxEngine::accept()
{
    // With three workers the turns go 0, 1, 2, 0. The socket is created on the chosen worker's
    // context, but the handler runs on the acceptor's.
    Worker &worker = m_workers[m_nextWorker];
    m_nextWorker = (m_nextWorker + 1) % m_workers.size();
    m_acceptor.async_accept(asio::any_io_executor(worker.context->get_executor()),
                            [this, &worker](const boost::system::error_code &error, asio::ip::tcp::socket socket) {
                                if (error == asio::error::operation_aborted)
                                    return;
                                if (error) {
                                    qCWarning(lcSandbox)
                                        << "cannot accept a connection:" << QString::fromStdString(error.message());
                                    // A lasting error, such as too many open files, would
                                    // otherwise make this loop spin. Cancelling the timer ends the
                                    // retries.
                                    m_acceptPause.expires_after(std::chrono::milliseconds(100));
                                    m_acceptPause.async_wait([this](const boost::system::error_code &paused) {
                                        if (!paused)
                                            accept();
                                    });
                                    return;
                                }
                                // When the limit is reached and nothing can be evicted, the socket
                                // is closed as the handler returns, and accepting goes on.
                                if (m_open.load() < m_settings.maxConnections.load() || makeRoom()) {
                                    ++m_open;
                                    asio::post(*worker.context, [this, &worker, socket = std::move(socket)]() mutable {
                                        std::make_shared<SandboxConnection>(*this, worker, std::move(socket))->start();
                                    });
                                }
                                accept();
                            });
}

void SandboxEngine::setBodyLimits(const SandboxBodyLimits &limits)
{
    m_maxBodyBytes = limits.maxBodyBytes;
    // Whole bodies that fit the budget: 100 bytes with a maximum of 30 give 3. The maximum must be
    // above zero, as it divides.
    m_largePageBodiesLimit = limits.uploadsBudgetBytes / limits.maxBodyBytes;
    m_uploads.setLimits(limits.uploadsBudgetBytes, limits.uploadShareFloorBytes);
    m_smallBodies.setLimits(limits.smallBodiesBudgetBytes, SandboxLimits::smallBodyBytes);
}

// Evicts the connection that has been idle longest over all workers. Its place in m_open is given
// back here, and forget() has its counted flag so that a place is not given back twice.
bool SandboxEngine::makeRoom()
{
    const std::lock_guard lock(m_mutex);
    for (;;) {
        std::shared_ptr<SandboxConnection> idlest;
        for (const Worker &worker : m_workers) {
            for (const std::shared_ptr<SandboxConnection> &connection : worker.connections) {
                if (connection->evictable() && (!idlest || connection->lastActive() < idlest->lastActive()))
                    idlest = connection;
            }
        }
        if (!idlest)
            return false;
        // Another choice when the bank has taken its request meanwhile.
        if (idlest->evict()) {
            --m_open;
            return true;
        }
    }
}

bool SandboxEngine::takeLargePages()
{
    qint64 taken = m_largePageBodies.load();
    // A failed exchange reloads taken, so the limit is checked again against the current count.
    // Checking and then adding separately could let two threads take the last place.
    do {
        if (taken >= m_largePageBodiesLimit.load())
            return false;
    } while (!m_largePageBodies.compare_exchange_weak(taken, taken + 1));
    return true;
}

SandboxEngine::Connections::iterator SandboxEngine::enlist(Worker &worker,
                                                           std::shared_ptr<SandboxConnection> connection)
{
    const std::lock_guard lock(m_mutex);
    m_mostOpenSinceTrim = std::max(m_mostOpenSinceTrim, m_open.load());
    return worker.connections.insert(worker.connections.end(), std::move(connection));
}

// One trim runs at a time. m_trimming is set under the lock before the trim starts, so closings
// meanwhile only add to the counts.
void SandboxEngine::forget(Worker &worker, Connections::iterator position, bool counted)
{
    if (counted)
        --m_open;
    const std::lock_guard lock(m_mutex);
    worker.connections.erase(position);
    ++m_closedSinceTrim;
    if (m_trimming || !trimDue())
        return;
    m_trimming = true;
    resetTrimCounts();
    // On a thread of its own, as it takes a while: an I/O thread waits for it only while its own heap's turn lasts.
    m_trim = std::async(std::launch::async, [this] { trim(); });
}

bool SandboxEngine::trimDue() const
{
    // Called with m_mutex held. After a peak of 1000, enough closings and at most 250 open
    // connections make a trim due.
    return m_closedSinceTrim >= SandboxLimits::closedConnectionsToTrim && m_open.load() * 4 <= m_mostOpenSinceTrim;
}

void SandboxEngine::resetTrimCounts()
{
    m_closedSinceTrim = 0;
    // The new peak starts from the connections still open, not from zero.
    m_mostOpenSinceTrim = m_open.load();
}

void SandboxEngine::trim()
{
    for (;;) {
        malloc_trim(0);
        const std::lock_guard lock(m_mutex);
        // What closed meanwhile asks for another.
        if (!trimDue()) {
            // Cleared under the same lock as the check, so a closing is either seen by this loop
            // or free to start the next trim.
            m_trimming = false;
            return;
        }
        resetTrimCounts();
    }
}

void SandboxEngine::stop(Worker &worker)
{
    Connections open;
    {
        const std::lock_guard lock(m_mutex);
        // Copied so that the connections are closed without the lock, which forget() needs, and
        // stay alive meanwhile.
        open = worker.connections;
    }
    for (const std::shared_ptr<SandboxConnection> &connection : open)
        connection->close();
    worker.context->stop();
}
