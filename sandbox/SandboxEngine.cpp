#include "sandbox/SandboxEngine.h"

#include "sandbox/SandboxConnection.h"
#include "sandbox/SandboxOutbox.h"

#include <QLoggingCategory>

#include <boost/asio/post.hpp>

#include <openssl/ssl.h>

Q_DECLARE_LOGGING_CATEGORY(lcSandbox)

namespace asio = boost::asio;

SandboxEngine::SandboxEngine(QString basePath, Delivery delivery)
    : m_basePath(std::move(basePath)),
      m_delivery(std::move(delivery)),
      m_context(std::make_shared<asio::io_context>(1)),
      m_outbox(std::make_shared<SandboxOutbox>(m_context)),
      m_tls(asio::ssl::context::tls_server),
      m_acceptor(*m_context),
      m_acceptPause(*m_context)
{
}

SandboxEngine::~SandboxEngine()
{
    if (!m_thread.joinable())
        return;
    asio::post(*m_context, [this] {
        boost::system::error_code ignored;
        m_acceptor.close(ignored);
        m_acceptPause.cancel();
        const Connections open = m_connections;
        for (const std::shared_ptr<SandboxConnection> &connection : open)
            connection->close();
        m_context->stop();
    });
    m_thread.join();
}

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
    accept();
    m_thread = std::thread([context = m_context] {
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
    return bound;
}

void SandboxEngine::accept()
{
    m_acceptor.async_accept([this](const boost::system::error_code &error, asio::ip::tcp::socket socket) {
        if (error == asio::error::operation_aborted)
            return;
        if (error) {
            qCWarning(lcSandbox) << "cannot accept a connection:" << QString::fromStdString(error.message());
            m_acceptPause.expires_after(std::chrono::milliseconds(100));
            m_acceptPause.async_wait([this](const boost::system::error_code &paused) {
                if (!paused)
                    accept();
            });
            return;
        }
        if (m_open.load() < m_settings.maxConnections.load() || makeRoom())
            std::make_shared<SandboxConnection>(*this, std::move(socket))->start();
        accept();
    });
}

bool SandboxEngine::makeRoom()
{
    std::shared_ptr<SandboxConnection> idlest;
    for (const std::shared_ptr<SandboxConnection> &connection : m_connections) {
        if (connection->evictable() && (!idlest || connection->lastActive() < idlest->lastActive()))
            idlest = connection;
    }
    if (!idlest)
        return false;
    idlest->close();
    return true;
}

bool SandboxEngine::charge(qint64 bytes)
{
    if (m_bodyBytes + bytes > SandboxLimits::bodyBudgetBytes)
        return false;
    m_bodyBytes += bytes;
    return true;
}

SandboxEngine::Connections::iterator SandboxEngine::enlist(std::shared_ptr<SandboxConnection> connection)
{
    ++m_open;
    return m_connections.insert(m_connections.end(), std::move(connection));
}

void SandboxEngine::forget(Connections::iterator position)
{
    m_connections.erase(position);
    --m_open;
}
