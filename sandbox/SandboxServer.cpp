#include "sandbox/SandboxServer.h"

#include "sandbox/SandboxConnectionGuard.h"
#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxLog.h"
#include "sandbox/SandboxRoutes.h"

#include <QDir>
#include <QFile>
#include <QHttpServer>
#include <QHttpServerResponder>
#include <QLoggingCategory>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

Q_LOGGING_CATEGORY(lcSandbox, "norvik.sandbox")

namespace {

const QString basePath = QStringLiteral("/internet-banking/api/internet/");

QSslCertificate readCertificate(const QString &path)
{
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(path);
    return certificates.isEmpty() ? QSslCertificate() : certificates.first();
}

QSslKey readKey(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QSslKey(&file, QSsl::Ec) : QSslKey();
}

// Writes the reply, and closes the connection after it when the request asked so.
void write(QHttpServerResponder &responder, const SandboxResponse &response, bool close)
{
    responder.writeStatusLine(QHttpServerResponder::StatusCode(response.status));
    if (!response.contentType.isEmpty())
        responder.writeHeader("Content-Type", response.contentType);
    for (const auto &[name, value] : response.headers)
        responder.writeHeader(name, value);
    responder.writeHeader("Content-Length", QByteArray::number(response.body.size()));
    responder.writeBody(response.body);
    if (close)
        responder.socket()->disconnectFromHost();
}

} // namespace

SandboxServer::SandboxServer(Identity identity, QObject *parent)
    : SandboxServer(identity, certificateDirectory(), parent)
{
}

SandboxServer::SandboxServer(Identity identity, const QString &certificateDirectory, QObject *parent)
    : QObject(parent),
      m_identity(identity),
      m_certificateDirectory(certificateDirectory),
      m_dataDirectory(QStringLiteral(NORVIK_SANDBOX_DATA_DIR)),
      m_http(new QHttpServer(this)),
      m_bodyBudget(std::make_shared<SandboxConnectionGuard::BodyBudget>(
          SandboxConnectionGuard::BodyBudget{SandboxLimits::bodyBudgetBytes}))
{
    // Every request comes here, so that the journal, the faults and the 404 envelope see all of them.
    m_http->setMissingHandler([this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        handle(request, std::move(responder));
    });
}

SandboxServer::~SandboxServer() = default;

QString SandboxServer::certificateDirectory()
{
    return QStringLiteral(NORVIK_SANDBOX_CERT_DIR);
}

QString SandboxServer::caCertificatePath(const QString &certificateDirectory)
{
    return QDir(certificateDirectory).filePath(QStringLiteral("ca.pem"));
}

quint16 SandboxServer::listen(quint16 port)
{
    const QDir dir(m_certificateDirectory);
    QString leafName = QStringLiteral("server");
    QString caName = QStringLiteral("ca");
    if (m_identity == Identity::Impostor) {
        leafName = QStringLiteral("impostor");
        caName = QStringLiteral("impostor-ca");
    } else if (m_identity == Identity::WrongHost) {
        leafName = QStringLiteral("wronghost");
    }
    const QSslCertificate leaf = readCertificate(dir.filePath(leafName + QStringLiteral(".pem")));
    const QSslKey key = readKey(dir.filePath(leafName + QStringLiteral(".key")));
    const QSslCertificate ca = readCertificate(dir.filePath(caName + QStringLiteral(".pem")));
    if (leaf.isNull() || key.isNull() || ca.isNull()) {
        qCWarning(lcSandbox) << "cannot read the certificates" << leafName << caName << "in" << m_certificateDirectory;
        return 0;
    }

    // The whole chain goes out, so that a client can check the CA it pins against what the server shows.
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setLocalCertificateChain({leaf, ca});
    ssl.setPrivateKey(key);
    ssl.setPeerVerifyMode(QSslSocket::VerifyNone);
    // Our own listener rather than QHttpServer's: its default allows 30 connections in their handshake, and
    // silent ones then block every other client until they time out.
    auto *listener = new QSslServer(m_http);
    listener->setSslConfiguration(ssl);
    listener->setMaxPendingConnections(SandboxLimits::maxPendingHandshakes);
    listener->setHandshakeTimeout(m_handshakeTimeoutMs);
    // The guard sees every byte before the HTTP server reads it.
    connect(listener, &QSslServer::startedEncryptionHandshake, this, [this](QSslSocket *socket) {
        new SandboxConnectionGuard(socket, {m_idleTimeoutMs, m_headTimeoutMs, m_requestTimeoutMs}, m_bodyBudget);
        const QString peer = socket->peerAddress().toString();
        // Counted until the connection ends, whichever way it ends.
        auto counted = std::make_shared<bool>(true);
        const auto release = [this, peer, counted] {
            if (std::exchange(*counted, false) && --m_peerConnections[peer] == 0)
                m_peerConnections.remove(peer);
        };
        connect(socket, &QSslSocket::disconnected, this, release);
        connect(socket, &QObject::destroyed, this, release);
        // Closed once the listener is done with it, so that one client cannot take every slot.
        if (++m_peerConnections[peer] > SandboxLimits::maxConnectionsPerPeer && !makeRoom(peer, socket)) {
            QMetaObject::invokeMethod(
                socket,
                [socket, release] {
                    socket->abort();
                    release();
                },
                Qt::QueuedConnection);
        }
    });
    if (!listener->listen(QHostAddress::LocalHost, port)) {
        qCWarning(lcSandbox) << "cannot listen on port" << port << listener->errorString();
        delete listener;
        return 0;
    }
    m_http->bind(listener);
    m_listener = listener;
    m_port = listener->serverPort();
    return m_port;
}

bool SandboxServer::makeRoom(const QString &peer, const QSslSocket *newcomer)
{
    SandboxConnectionGuard *quietest = nullptr;
    for (SandboxConnectionGuard *guard : m_http->findChildren<SandboxConnectionGuard *>()) {
        const QSslSocket *socket = guard->socket();
        if (socket == newcomer || socket->state() != QAbstractSocket::ConnectedState
            || socket->peerAddress().toString() != peer || !guard->betweenRequests())
            continue;
        if (!quietest || guard->quietMs() > quietest->quietMs())
            quietest = guard;
    }
    if (!quietest)
        return false;
    // Its end releases its count.
    quietest->socket()->abort();
    return true;
}

void SandboxServer::setHandshakeTimeout(int milliseconds)
{
    m_handshakeTimeoutMs = milliseconds;
    if (m_listener)
        m_listener->setHandshakeTimeout(milliseconds);
}

QUrl SandboxServer::baseUrl() const
{
    // The address, not the name: it needs no name lookup, which some machines lack.
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(m_port).arg(basePath));
}

int SandboxServer::openConnections() const
{
    int open = 0;
    for (const QTcpSocket *socket : m_http->findChildren<QTcpSocket *>())
        open += socket->state() != QAbstractSocket::UnconnectedState;
    return open;
}

int SandboxServer::openConnections(const QHostAddress &address) const
{
    return m_peerConnections.value(address.toString());
}

void SandboxServer::clearJournal()
{
    m_journal.clear();
    m_journalBytes = 0;
}

void SandboxServer::addRoute(const QByteArray &method, const QString &pathPattern, Handler handler)
{
    m_router.add(method, pathPattern, std::move(handler));
}

void SandboxServer::addRoutes(std::unique_ptr<SandboxRoutes> group)
{
    group->registerRoutes(*this);
    m_routeGroups.push_back(std::move(group));
}

void SandboxServer::setFault(const QByteArray &method, const QString &path, const SandboxFault &fault)
{
    m_faults.insert({method.toUpper(), path}, fault);
}

SandboxFault SandboxServer::faultFor(const SandboxRequest &request, const SandboxRouter::Route *route) const
{
    if (const auto it = m_faults.constFind({request.method, request.path}); it != m_faults.cend())
        return *it;
    if (route)
        return m_faults.value({request.method, route->pattern});
    return {};
}

void SandboxServer::handle(const QHttpServerRequest &httpRequest, QHttpServerResponder &&responder)
{
    SandboxRequest request = SandboxRequest::fromHttp(httpRequest, basePath);
    const SandboxRouter::Route *route = m_router.match(request);
    const SandboxFault fault = faultFor(request, route);
    const Handler handler = route ? route->handler : Handler();

    SandboxRequest entry = request.journalEntry(SandboxLimits::journalBodyLimit);
    m_journalBytes += entry.bytes();
    m_journal.append(std::move(entry));
    while (m_journal.size() > SandboxLimits::journalLimit || m_journalBytes > SandboxLimits::journalByteLimit)
        m_journalBytes -= m_journal.takeFirst().bytes();
    qCInfo(lcSandbox).noquote() << SandboxLog::requestLine(request);
    Q_EMIT requestReceived(request);

    if (fault.dropConnection) {
        responder.socket()->abort();
        return;
    }
    SandboxResponse response;
    if (fault.replacesReply()) {
        response = {fault.status.value_or(200),
                    fault.contentType.value_or(QByteArray()),
                    fault.body.value_or(QByteArray()),
                    {}};
    } else if (handler && !request.bodyError.isEmpty()) {
        response = SandboxResponse::invalidRequest(request.bodyError);
    } else if (handler) {
        response = handler(request);
    } else {
        SandboxEnvelopeOptions options;
        options.status = 404;
        options.errorLevel = QStringLiteral("ERROR");
        const QString message =
            QStringLiteral("No route for %1 %2").arg(QString::fromLatin1(request.method), request.path);
        response = SandboxResponse::envelope(QStringLiteral("not_found"), message, {}, options);
    }

    if (fault.dropReply) {
        responder.socket()->abort();
        return;
    }
    const bool close = request.header("Connection").trimmed().toLower() == "close";
    if (fault.delayMs <= 0) {
        write(responder, response, close);
        return;
    }
    // Answer later from the event loop; the client may have gone by then.
    auto held = std::make_shared<QHttpServerResponder>(std::move(responder));
    QPointer<QTcpSocket> socket = held->socket();
    QTimer::singleShot(fault.delayMs, this, [held, socket, response, close] {
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            write(*held, response, close);
    });
}
