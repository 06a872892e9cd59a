#include "support/StandInReply.h"

#include "sandbox/SandboxDeparture.h"
#include "sandbox/SandboxServer.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>

#include <boost/beast/http/status.hpp>

#include <cstring>

namespace {

// Qt's error for an HTTP status of 400 and above.
QNetworkReply::NetworkError errorOfStatus(int status)
{
    switch (status) {
    case 400:
    case 418:
        return QNetworkReply::ProtocolInvalidOperationError;
    case 401:
        return QNetworkReply::AuthenticationRequiredError;
    case 403:
        return QNetworkReply::ContentAccessDenied;
    case 404:
        return QNetworkReply::ContentNotFoundError;
    case 405:
        return QNetworkReply::ContentOperationNotPermittedError;
    case 407:
        return QNetworkReply::ProxyAuthenticationRequiredError;
    case 409:
        return QNetworkReply::ContentConflictError;
    case 410:
        return QNetworkReply::ContentGoneError;
    case 500:
        return QNetworkReply::InternalServerError;
    case 501:
        return QNetworkReply::OperationNotImplementedError;
    case 503:
        return QNetworkReply::ServiceUnavailableError;
    default:
        return status > 500 ? QNetworkReply::UnknownServerError : QNetworkReply::UnknownContentError;
    }
}

// Qt's Accept-Language, from the system's locale.
QByteArray acceptLanguage()
{
    const QString locale = QLocale::system().name().replace(u'_', u'-');
    if (locale == u"C")
        return "en,*";
    return (locale + (locale.startsWith(u"en-") ? QStringLiteral(",*") : QStringLiteral(",en,*"))).toLatin1();
}

// The reason the stand-in's HTTP writer gives for the status.
QByteArray reasonOf(int status)
{
    const auto reason = boost::beast::http::obsolete_reason(boost::beast::http::int_to_status(unsigned(status)));
    return QByteArray(reason.data(), qsizetype(reason.size()));
}

} // namespace

StandInReply::StandInReply(SandboxServer &server, const QSslConfiguration &shown, const QNetworkRequest &request,
                           QNetworkAccessManager::Operation operation, const QByteArray &method,
                           std::optional<QByteArray> upload, QObject *parent)
    : QNetworkReply(parent),
      m_server(server),
      m_shown(shown),
      m_method(method),
      m_upload(std::move(upload)),
      m_departure(std::make_shared<SandboxDeparture>())
{
    setOperation(operation);
    setRequest(request);
    setUrl(request.url());
    open(QIODevice::ReadOnly);
    m_transferTimeout.setSingleShot(true);
    connect(&m_transferTimeout, &QTimer::timeout, this, &StandInReply::abort);
    if (request.transferTimeout() > 0)
        m_transferTimeout.start(request.transferTimeout());
    // It leaves once the caller has had the reply and connected to it, as a request leaves for the wire.
    QMetaObject::invokeMethod(this, &StandInReply::send, Qt::QueuedConnection);
}

QByteArray StandInReply::target() const
{
    QUrl url = request().url();
    QUrl::FormattingOptions format =
        QUrl::RemoveFragment | QUrl::RemoveUserInfo | QUrl::FullyEncoded | QUrl::RemoveScheme | QUrl::RemoveAuthority;
    if (url.path().isEmpty())
        url.setPath(QStringLiteral("/"));
    else
        format |= QUrl::NormalizePathSegments;
    return url.toEncoded(format);
}

QList<QPair<QByteArray, QByteArray>> StandInReply::headers() const
{
    const QNetworkRequest &sent = request();
    QList<QPair<QByteArray, QByteArray>> headers;
    for (const QByteArray &name : sent.rawHeaderList())
        headers.append({name, sent.rawHeader(name)});
    const auto add = [&headers, &sent](const QByteArray &name, const QByteArray &value) {
        if (!sent.hasRawHeader(name))
            headers.append({name, value});
    };
    if (m_upload)
        add("Content-Length", QByteArray::number(m_upload->size()));
    add("Connection", "Keep-Alive");
    // The codings this Qt decodes by itself.
    add("Accept-Encoding", "zstd, br, gzip, deflate");
    add("Accept-Language", acceptLanguage());
    add("User-Agent", "Mozilla/5.0");
    QByteArray host = sent.url().host(QUrl::FullyEncoded).toLatin1();
    if (sent.url().port() != -1)
        host += ':' + QByteArray::number(sent.url().port());
    add("Host", host);
    return headers;
}

void StandInReply::send()
{
    if (isFinished())
        return;
    const QPointer<StandInReply> self(this);
    // Its connection's handshake ends before anything is written: a client that refuses the bank's certificates
    // aborts here, its request unsent.
    Q_EMIT encrypted();
    if (!self || isFinished())
        return;
    m_server.take(m_method, target(), headers(), m_upload.value_or(QByteArray()), m_departure,
                  [self](std::optional<SandboxResponse> response) {
                      // Read back from the event loop, as a reply arrives from the wire.
                      if (self)
                          QMetaObject::invokeMethod(
                              self.data(), [self, response = std::move(response)] { self->answer(response); },
                              Qt::QueuedConnection);
                  });
    if (self && m_upload && !m_upload->isEmpty())
        Q_EMIT uploadProgress(m_upload->size(), m_upload->size());
}

void StandInReply::answer(const std::optional<SandboxResponse> &response)
{
    if (isFinished())
        return;
    m_transferTimeout.stop();
    if (!response)
        return fail(RemoteHostClosedError, QStringLiteral("Connection closed"));
    const QByteArray reason = reasonOf(response->status);
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, response->status);
    setAttribute(QNetworkRequest::HttpReasonPhraseAttribute, reason);
    setAttribute(QNetworkRequest::ConnectionEncryptedAttribute, true);
    setAttribute(QNetworkRequest::Http2WasUsedAttribute, false);
    // In the order the stand-in writes them.
    if (!response->contentType.isEmpty())
        setRawHeader("Content-Type", response->contentType);
    for (const auto &[name, value] : response->headers)
        setRawHeader(name, value);
    setRawHeader("Content-Length", QByteArray::number(response->body.size()));
    m_body = response->body;
    // Each signal's receiver may end the reply (a client refusing its size aborts it).
    const QPointer<StandInReply> self(this);
    const auto ended = [this, &self] { return !self || isFinished(); };
    Q_EMIT metaDataChanged();
    if (!m_body.isEmpty() && !ended())
        Q_EMIT readyRead();
    if (!m_body.isEmpty() && !ended())
        Q_EMIT downloadProgress(m_body.size(), m_body.size());
    if (ended())
        return;
    if (response->status >= 400) {
        // Qt's authentication handler answers a 401 in its own words.
        const QString message = response->status == 401
            ? QCoreApplication::translate("QHttp", "Host requires authentication")
            : QCoreApplication::translate("QNetworkReply", "Error transferring %1 - server replied: %2")
                  .arg(url().toString(), QString::fromLatin1(reason));
        return fail(errorOfStatus(response->status), message);
    }
    end();
}

void StandInReply::fail(NetworkError error, const QString &message)
{
    if (isFinished())
        return;
    m_transferTimeout.stop();
    setError(error, message);
    const QPointer<StandInReply> self(this);
    Q_EMIT errorOccurred(error);
    if (self)
        end();
}

void StandInReply::abort()
{
    if (isFinished())
        return;
    // The bank drops the request if it still waits for its turn; the reply, as Qt's, shows no TLS session any more.
    m_departure->leave();
    m_shown = QSslConfiguration();
    QNetworkReply::close();
    fail(OperationCanceledError, QCoreApplication::translate("QNetworkReply", "Operation canceled"));
}

void StandInReply::end()
{
    setFinished(true);
    const QPointer<StandInReply> self(this);
    // Qt closes a reply that brought no bytes with a report of nothing, and an upload with one of 0 of 0.
    if (m_body.isEmpty())
        Q_EMIT downloadProgress(0, 0);
    if (self && m_upload)
        Q_EMIT uploadProgress(0, 0);
    if (self)
        Q_EMIT readChannelFinished();
    if (self)
        Q_EMIT finished();
}

qint64 StandInReply::bytesAvailable() const
{
    return m_body.size() - m_offset + QIODevice::bytesAvailable();
}

qint64 StandInReply::readData(char *data, qint64 maxSize)
{
    const qint64 count = qMin(maxSize, m_body.size() - m_offset);
    if (count <= 0)
        return isFinished() ? -1 : 0;
    std::memcpy(data, m_body.constData() + m_offset, size_t(count));
    m_offset += count;
    return count;
}

void StandInReply::sslConfigurationImplementation(QSslConfiguration &configuration) const
{
    configuration = m_shown;
}
