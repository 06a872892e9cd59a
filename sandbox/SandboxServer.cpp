/*
 * Answers HTTPS requests under one base path with registered route handlers, and can bend those
 * answers with faults. The engine passes each request it has read to the inbox, which calls
 * handle(); take() calls handle() directly. There the route and its fault are looked up, the
 * request is journalled, and either the fault, a refusal or the route's handler decides the
 * response. Responses pass through reply(), which adds the date and then sends, delays, holds or
 * drops them. Routes, faults, journal and held replies are plain fields without a lock, so they
 * belong to the server's thread.
 */
#include "sandbox/SandboxServer.h"

#include "sandbox/SandboxEngine.h"
#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxLog.h"
#include "sandbox/SandboxRoutes.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTimer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcSandbox, "norvik.sandbox")

namespace {

// Must begin with a slash, because baseUrl() puts it straight after the port, and end with one,
// because route patterns are relative to it.
const QString basePath = QStringLiteral("/internet-banking/api/internet/");

// A file that cannot be opened and an empty one both give an empty array, which listen() takes as
// a failure.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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
      m_inbox(this, [this](SandboxRequest request, const SandboxInbox::Answer &answer) {
          handle(std::move(request), answer);
      })
{
    // Every request comes here, so that the journal, the faults and the 404 envelope see all of them. The engine
    // ends before this server does, so no request arrives for a server that is gone.
    m_engine = std::make_unique<SandboxEngine>(basePath, [this](SandboxRequest request, SandboxEngine::Answer answer) {
        m_inbox.post(std::move(request), std::move(answer));
    });
}

SandboxServer::~SandboxServer()
{
    // Done in the body, before the destruction of any field: the fields declared after m_engine
    // would otherwise be gone while the engine still ran.
    m_engine.reset();
}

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
    // An impostor changes both the leaf and its CA, while a wrong host changes only the leaf and
    // still chains to the "ca" certificate.
    if (m_identity == Identity::Impostor) {
        leafName = QStringLiteral("impostor");
        caName = QStringLiteral("impostor-ca");
    } else if (m_identity == Identity::WrongHost) {
        leafName = QStringLiteral("wronghost");
    }
    const QByteArray leaf = readFile(dir.filePath(leafName + QStringLiteral(".pem")));
    const QByteArray key = readFile(dir.filePath(leafName + QStringLiteral(".key")));
    const QByteArray ca = readFile(dir.filePath(caName + QStringLiteral(".pem")));
    if (leaf.isEmpty() || key.isEmpty() || ca.isEmpty()) {
        qCWarning(lcSandbox) << "cannot read the certificates" << leafName << caName << "in" << m_certificateDirectory;
        return 0;
    }
    QString error;
    // The server's own certificate comes first and its issuer after it, the order a PEM chain is
    // sent in. The newline keeps the two blocks apart if the first file ends without one.
    m_port = m_engine->listen(port, leaf + '\n' + ca, key, &error);
    if (m_port == 0)
        qCWarning(lcSandbox).noquote() << "cannot listen on port" << port << error;
    return m_port;
}

void SandboxServer::setHandshakeTimeout(int milliseconds)
{
    m_engine->settings().handshakeTimeoutMs = milliseconds;
}

void SandboxServer::setIdleTimeout(int milliseconds)
{
    m_engine->settings().idleTimeoutMs = milliseconds;
}

void SandboxServer::setHeadTimeout(int milliseconds)
{
    m_engine->settings().headTimeoutMs = milliseconds;
}

void SandboxServer::setBodyTimeout(int milliseconds)
{
    m_engine->settings().bodyTimeoutMs = milliseconds;
}

void SandboxServer::setBodyStallTimeout(int milliseconds)
{
    m_engine->settings().bodyStallTimeoutMs = milliseconds;
}

void SandboxServer::setMaxConnections(int connections)
{
    m_engine->settings().maxConnections = connections;
}

void SandboxServer::setBodyLimits(const SandboxBodyLimits &limits)
{
    m_engine->setBodyLimits(limits);
}

QUrl SandboxServer::baseUrl() const
{
    // The address, not the name: it needs no name lookup, which some machines lack.
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(m_port).arg(basePath));
}

int SandboxServer::openConnections() const
{
    return m_engine->openConnections();
}

void SandboxServer::clearJournal()
{
    // The list and its byte count change together, since handle() trims the journal by the running
    // sum and does not count it anew.
    m_journal.clear();
    m_journalBytes = 0;
}

void SandboxServer::addRoute(const QByteArray &method, const QString &pathPattern, Handler handler,
                             SandboxPictureOwner pictureOwner, const QByteArrayList &pictureFormats)
{
    m_router.add(method, pathPattern, std::move(handler), std::move(pictureOwner), pictureFormats);
}

void SandboxServer::addDeferredRoute(const QByteArray &method, const QString &pathPattern,
                                     SandboxDeferredHandler handler)
{
    m_router.addDeferred(method, pathPattern, std::move(handler));
}

void SandboxServer::addRoutes(std::unique_ptr<SandboxRoutes> group)
{
    // Registered while the pointer is still held here; the group is then kept so that handlers
    // which refer to it stay valid.
    group->registerRoutes(*this);
    m_routeGroups.push_back(std::move(group));
}

bool SandboxServer::cutsConnections() const
{
    return std::any_of(m_faults.cbegin(), m_faults.cend(),
                       [](const SandboxFault &fault) { return fault.dropConnection || fault.dropReply; });
}

void SandboxServer::clearFaults()
{
    // The faults go first, so that a request set off by a released answer does not meet the old
    // fault and get held again.
    m_faults.clear();
    releaseHeld();
}

void SandboxServer::releaseHeld()
{
    // The list is emptied before the first answer runs: an answer may lead to another reply being
    // held, which then joins a fresh list rather than the one being walked.
    const QList<std::function<void()>> held = std::exchange(m_held, {});
    for (const std::function<void()> &answer : held)
        answer();
}

void SandboxServer::setFault(const QByteArray &method, const QString &path, const SandboxFault &fault)
{
    // A second fault for the same method and path replaces the first. It stays in force for every
    // matching request until clearFaults().
    m_faults.insert({method.toUpper(), path}, fault);
}

SandboxFault SandboxServer::faultFor(const SandboxRequest &request, const SandboxRouter::Route *route) const
{
    // The concrete path wins over the pattern: with faults on both "accounts/7/movements" and
    // "accounts/{id}/movements", a request for account 7 gets the first and one for account 8 the
    // second. A request without a route can still have a fault by its concrete path.
    if (const auto it = m_faults.constFind({request.method, request.path}); it != m_faults.cend())
        return *it;
    if (route)
        return m_faults.value({request.method, route->pattern});
    return {};
}

void SandboxServer::take(const QByteArray &method, const QByteArray &target,
                         QList<QPair<QByteArray, QByteArray>> headers, QByteArray body,
                         std::shared_ptr<SandboxDeparture> departure, const Answer &answer)
{
    SandboxRequest request = SandboxRequest::fromHttp(method, target, std::move(headers), std::move(body), basePath);
    request.departure = std::move(departure);
    // This skips the inbox, so the answer may already have been called when take() returns.
    handle(std::move(request), answer);
}

void SandboxServer::handle(SandboxRequest request, const Answer &answer)
{
    const SandboxRouter::Route *route = m_router.match(request);
    const SandboxFault fault = faultFor(request, route);
    const SandboxDeferredHandler handler = route ? route->handler : SandboxDeferredHandler();

    SandboxRequest entry = request.journalEntry(SandboxLimits::journalBodyLimit);
    // The new entry is counted before the trimming, which drops the oldest entries until both
    // limits hold. An entry larger than the byte limit by itself therefore empties the journal,
    // itself included.
    m_journalBytes += entry.bytes();
    m_journal.append(std::move(entry));
    while (m_journal.size() > SandboxLimits::journalLimit || m_journalBytes > SandboxLimits::journalByteLimit)
        m_journalBytes -= m_journal.takeFirst().bytes();
    qCInfo(lcSandbox).noquote() << SandboxLog::requestLine(request);
    Q_EMIT requestReceived(request);

    // The connection closes before the handler runs, so the bank does nothing for the request,
    // though it is journalled and announced. With dropReply the handler does run and only its
    // reply is lost.
    if (fault.dropConnection)
        return answer(std::nullopt);
    // The fault's reply stands in for the handler, which does not run. What the fault leaves out
    // becomes status 200, no content type or an empty body.
    if (fault.replacesReply()) {
        return reply({fault.status.value_or(200),
                      fault.contentType.value_or(QByteArray()),
                      fault.body.value_or(QByteArray()),
                      {}},
                     fault, answer);
    }
    // Checked only where a route exists: an unknown path gets the 404 below even when its body is
    // malformed.
    if (handler && !request.bodyError.isEmpty())
        return reply(SandboxResponse::invalidRequest(request.bodyError), fault, answer);
    if (!handler) {
        SandboxEnvelopeOptions options;
        options.status = 404;
        options.errorLevel = QStringLiteral("ERROR");
        const QString message =
            QStringLiteral("No route for %1 %2").arg(QString::fromLatin1(request.method), request.path);
        return reply(SandboxResponse::envelope(QStringLiteral("not_found"), message, {}, options), fault, answer);
    }
    // Pictures are read only for a route that takes them, within a session: a request without one costs no
    // decoding, and its route refuses it as any other.
    const QString owner = route->pictureOwner && SandboxPictureReader::declaresPictures(request, route->pictureFormats)
        ? route->pictureOwner(request)
        : QString();
    // Holds its own copies of the fault and the answer, because a deferred handler may call it
    // long after handle() has returned. A fault changed in the meantime does not alter this reply.
    const SandboxReply replied = [this, fault, answer](SandboxResponse response) {
        reply(std::move(response), fault, answer);
    };
    if (owner.isEmpty())
        return handler(request, replied);
    const bool taken = m_pictures.read(
        owner, route->pictureFormats, std::move(request), [this, handler, replied](SandboxRequest read) {
            // The handler is queued to the server's thread, since it works on state that has no
            // lock. With the server as context, the queued call is dropped if the server is
            // destroyed first.
            QMetaObject::invokeMethod(
                this, [handler, replied, read = std::move(read)] { handler(read, replied); }, Qt::QueuedConnection);
        });
    // The customer has as much waiting as he may: his request is refused, no other's.
    if (!taken)
        replied(SandboxResponse::busy());
}

void SandboxServer::reply(SandboxResponse response, const SandboxFault &fault, const Answer &answer)
{
    Q_EMIT requestAnswered();
    // Tested before the date and the hold, so a fault that sets both dropReply and hold cuts the
    // connection and holds nothing.
    if (fault.dropReply) {
        if (fault.delayMs <= 0)
            return answer(std::nullopt);
        // The connection is cut later, while the client still waits for the reply.
        QTimer::singleShot(fault.delayMs, this, [answer] { answer(std::nullopt); });
        return;
    }
    // As a server does, each reply says when it was made, by the bank's clock; the engine's refusals too.
    const QDateTime now = m_clock();
    // The engine gets the difference from the system clock, not a fixed time, so its own dates run
    // on: a bank clock one hour ahead gives 3600000. It is refreshed with each reply dated here.
    m_engine->settings().clockOffsetMs = now.toMSecsSinceEpoch() - QDateTime::currentMSecsSinceEpoch();
    response.headers.append({QByteArrayLiteral("Date"), SandboxResponse::httpDate(now)});
    // A hold takes precedence over a delay, which is then ignored. The held reply keeps the Date
    // of this moment, whenever releaseHeld() sends it.
    if (fault.hold)
        return m_held.append([answer, response] { answer(response); });
    if (fault.delayMs <= 0)
        return answer(std::move(response));
    // Answered later from the event loop; the client may have gone by then.
    QTimer::singleShot(fault.delayMs, this, [answer, response] { answer(response); });
}
