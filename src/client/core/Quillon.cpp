#include "client/core/Quillon.h"

#include "client/core/NumberFreeResponseSerializer.h"
#include "client/core/ServiceConfiguration.h"
#include "platform/Error.h"
#include "platform/http/ConnectionPool.h"
#include "platform/http/DataTask.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/HttpRequestSerializer.h"
#include "platform/http/OneShotBody.h"
#include "platform/http/UrlError.h"

#include <QCryptographicHash>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSysInfo>
#include <QTimer>

namespace {

QByteArray publicKeyDigest(const QSslCertificate &certificate)
{
    return QCryptographicHash::hash(certificate.publicKey().toDer(), QCryptographicHash::Sha256);
}

// A path never leaves the base URL's host, whatever its first segment looks like ("a:b", "//host").
QUrl relativeReference(const QString &path)
{
    QUrl reference(path, QUrl::StrictMode);
    if (!reference.scheme().isEmpty() || !reference.authority().isEmpty())
        reference = QUrl(QStringLiteral("./") + path, QUrl::StrictMode);
    return reference;
}

} // namespace

Quillon *Quillon::sharedClient()
{
    static Quillon *client = new Quillon(ServiceConfiguration::fromApplication());
    return client;
}

Quillon::Quillon(const ServiceConfiguration &configuration, QNetworkAccessManager *network, QObject *parent)
    : QObject(parent),
      m_pool(network ? ConnectionPool::over(network) : ConnectionPool::make(this)),
      m_timeoutMilliseconds(configuration.timeoutMilliseconds > 0 ? configuration.timeoutMilliseconds
                                                                  : timeoutMilliseconds)
{
    m_baseURL = configuration.serviceEndpoint;
    if (m_baseURL.isValid() && !m_baseURL.path().endsWith(u'/'))
        m_baseURL.setPath(m_baseURL.path() + u'/');

    if (Error refused = configuration.configurationError(); !refused.isNull())
        m_configurationError = std::make_unique<Error>(refused);

    m_pinnedCertificates = configuration.pinnedCertificates;
    m_prototype.setTransferTimeout(m_timeoutMilliseconds);
    m_prototype.setRawHeader("User-Agent", userAgent());
    // HTTP/1.1 only: a connection then carries one request at a time, so a peer refused as its handshake ends has
    // had no request of ours written to it (under HTTP/2 others could share that connection).
    m_prototype.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // A body goes out once (OneShotBody): Qt keeps no copy to send again.
    m_prototype.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    // A redirect to another scheme, host or port would hand that server what was meant for this one, a
    // login's body included: it fails before anything is sent there. Set on the prototype rather than on the
    // network access, which would otherwise set it on a copy of every request it is given.
    m_prototype.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
}

Quillon::~Quillon()
{
    m_processingQueue.waitForDone();
}

void Quillon::setNetwork(QNetworkAccessManager *network)
{
    m_pool = network ? ConnectionPool::over(network) : ConnectionPool::make(this);
}

const QByteArray &Quillon::userAgent()
{
    // The system's name and version are read from files, and they do not change while the app runs.
    static const QByteArray agent =
        QStringLiteral("Apple|%1|%2").arg(QSysInfo::productType(), QSysInfo::productVersion()).toUtf8();
    return agent;
}

const QNetworkRequest &Quillon::prototype()
{
    if (m_tlsReady)
        return m_prototype;
    m_tlsReady = true;
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    if (!m_pinnedCertificates.isEmpty()) {
        // The pinned certificates are the only anchors; the system's CAs no longer count.
        ssl.setCaCertificates(m_pinnedCertificates);
        for (const QSslCertificate &certificate : std::as_const(m_pinnedCertificates))
            m_pinnedKeyDigests.insert(publicKeyDigest(certificate));
    }
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    m_prototype.setSslConfiguration(ssl);
    return m_prototype;
}

const HttpRequestSerializer &Quillon::encoder(const Coding &coding)
{
    static const HttpRequestSerializer form;
    return coding.encoder ? *coding.encoder : form;
}

bool Quillon::isPinned(const QNetworkReply *reply)
{
    if (m_pinnedKeyDigests.isEmpty())
        return true;
    const QList<QSslCertificate> chain = reply->sslConfiguration().peerCertificateChain();
    if (chain.isEmpty())
        return false;
    if (m_checkedPeers.contains(chain.first()))
        return true;
    const bool pinned = std::any_of(chain.cbegin(), chain.cend(), [this](const QSslCertificate &certificate) {
        return m_pinnedKeyDigests.contains(publicKeyDigest(certificate));
    });
    if (pinned)
        m_checkedPeers.append(chain.first());
    return pinned;
}

void Quillon::failLater(const Failure &failure, const Error &error)
{
    if (!failure)
        return;
    Error notSent = error;
    notSent.setUserInfoValue(UrlError::notSentKey, true);
    QTimer::singleShot(0, this, [failure, notSent] { failure(nullptr, notSent); });
}

std::optional<QUrl> Quillon::targetURL(const QString &path, const Failure &failure)
{
    if (m_configurationError) {
        failLater(failure, *m_configurationError);
        return std::nullopt;
    }
    // The query is our encoder's output, percent-encoded throughout: only the path needs the strict parse,
    // which costs more than the rest of the URL's making.
    const qsizetype queryStart = path.indexOf(u'?');
    QUrl url = resolvedPath(queryStart < 0 ? path : path.left(queryStart));
    if (queryStart >= 0)
        url.setQuery(path.mid(queryStart + 1), QUrl::TolerantMode);
    if (url.scheme() != u"https") {
        failLater(failure,
                  UrlError::make(UrlError::SecureConnectionRequired, QStringLiteral("Only https is allowed.")));
        return std::nullopt;
    }
    return url;
}

const QUrl &Quillon::resolvedPath(const QString &path)
{
    // Paths with identifiers in them are many: the memo starts again rather than grow without bound.
    static constexpr qsizetype remembered = 256;
    if (const auto found = m_resolvedPaths.constFind(path); found != m_resolvedPaths.cend())
        return *found;
    if (m_resolvedPaths.size() >= remembered)
        m_resolvedPaths.clear();
    return *m_resolvedPaths.insert(path, m_baseURL.resolved(relativeReference(path)));
}

DataTask *Quillon::dataTaskWithHTTPMethod(const QByteArray &method, const QString &URLString,
                                          const QVariantMap &parameters, const Coding &coding,
                                          const ProgressBlock &uploadProgress, const ProgressBlock &downloadProgress,
                                          const Success &success, const Failure &failure)
{
    const std::optional<QUrl> url = targetURL(URLString, failure);
    if (!url)
        return nullptr;
    Error encoderError;
    std::optional<HttpRequest> request =
        encoder(coding).requestWithMethod(prototype(), method, *url, parameters, &encoderError);
    if (!request) {
        failLater(failure, encoderError);
        return nullptr;
    }
    return startTask(std::move(*request), coding, uploadProgress, downloadProgress, success, failure);
}

DataTask *Quillon::multipartTaskWithHTTPMethod(const QByteArray &method, const QString &URLString, const FilePart &part,
                                               const Coding &coding, const ProgressBlock &uploadProgress,
                                               const Success &success, const Failure &failure)
{
    const std::optional<QUrl> url = targetURL(URLString, failure);
    if (!url)
        return nullptr;
    return startTask(encoder(coding).multipartRequestWithMethod(prototype(), method, *url, part), coding,
                     uploadProgress, ProgressBlock(), success, failure);
}

DataTask *Quillon::startTask(HttpRequest request, const Coding &coding, const ProgressBlock &uploadProgress,
                             const ProgressBlock &downloadProgress, const Success &success, const Failure &failure)
{
    static const auto json = std::make_shared<const NumberFreeResponseSerializer>();
    // A task of its own timeout carries it; the others carry the prototype's.
    const int timeout = coding.timeoutMilliseconds > 0 ? std::min(coding.timeoutMilliseconds, m_timeoutMilliseconds)
                                                       : m_timeoutMilliseconds;
    if (timeout != m_timeoutMilliseconds)
        request.request.setTransferTimeout(timeout);
    QNetworkReply *reply = send(request);
    auto *task =
        new DataTask(m_nextTaskIdentifier++, reply, coding.decoder ? coding.decoder : json, &m_processingQueue, this);
    task->setDeadline(timeout);
    task->setPool(m_pool, m_handshakeTimeoutMilliseconds);
    task->setPinCheck([this](const QNetworkReply *peer) { return isPinned(peer); });
    task->setUploadProgressBlock(uploadProgress);
    task->setDownloadProgressBlock(downloadProgress);
    task->setCompletionHandler(
        [this, success, failure](DataTask *done, const QVariant &responseObject, const Error &error) {
            // The stuck connection closes once the calls still running on its pool have ended.
            if (m_pool->dropped())
                m_pool = ConnectionPool::make(this);
            m_bankClock.heard(done->response());
            if (error.isNull()) {
                if (success)
                    success(done, responseObject);
                return;
            }
            Error failed = error;
            if (responseObject.isValid())
                failed.setUserInfoValue(Error::responseObjectKey, responseObject);
            if (failure)
                failure(done, failed);
        });
    return task;
}

QNetworkReply *Quillon::send(HttpRequest &request)
{
    // The plain verb skips the custom-verb bookkeeping, and a GET without a body carries none.
    if (request.method == "GET" && request.body.isEmpty())
        return m_pool->network()->get(request.request);
    // A PUT or DELETE changes state too (a card's cancellation, a signature's withdrawal): an unanswered one is
    // not sent again behind the customer. A body-less DELETE goes with an empty body for that.
    if (request.method == "POST" || request.method == "PATCH" || request.method == "PUT" || request.method == "DELETE")
        return sendOnce(request);
    return m_pool->network()->sendCustomRequest(request.request, request.method, request.body);
}

QNetworkReply *Quillon::sendOnce(HttpRequest &request)
{
    QNetworkRequest &once = request.request;
    once.setHeader(QNetworkRequest::ContentLengthHeader, request.body.size());
    auto *body = new OneShotBody(request.body);
    QNetworkAccessManager *network = m_pool->network();
    QNetworkReply *reply = request.method == "POST" ? network->post(once, body)
        : request.method == "PUT"                   ? network->put(once, body)
                                                    : network->sendCustomRequest(once, request.method, body);
    body->setParent(reply);
    // 307 and 308 are the server asking for the same request again, body included.
    body->setRewindCheck([reply] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        return status == 307 || status == 308;
    });
    return reply;
}
