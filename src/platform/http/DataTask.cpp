#include "platform/http/DataTask.h"

#include "platform/http/ConnectionPool.h"
#include "platform/http/HttpResponseSerializer.h"
#include "platform/http/UrlError.h"

#include <QDateTime>
#include <QFuture>
#include <QTimerEvent>
#include <QtConcurrent/QtConcurrentRun>

namespace {

constexpr qsizetype inlineDecodingLimit = 16 * 1024;

struct Decoded
{
    QVariant object;
    Error error;
};

Decoded decode(const HttpResponseSerializer &serializer, const HttpResponse &response, const QByteArray &data)
{
    Decoded decoded;
    decoded.object = serializer.responseObject(response, data, &decoded.error);
    return decoded;
}

} // namespace

DataTask::DataTask(quint64 identifier, QNetworkReply *reply, std::shared_ptr<const HttpResponseSerializer> serializer,
                   QThreadPool *decodingQueue, QObject *parent)
    : QObject(parent),
      m_identifier(identifier),
      m_reply(reply),
      m_serializer(std::move(serializer)),
      m_decodingQueue(decodingQueue)
{
    reply->setParent(this);
    // "encrypted" comes once per connection; a reused connection is checked when its headers arrive.
    connect(reply, &QNetworkReply::encrypted, this, [this] {
        m_encrypted = true;
        m_handshakeDeadline.stop();
        if (m_pool)
            m_pool->connectionMayBeOpen();
        // Nothing goes out before "encrypted" has been handled: a peer refused here has received nothing. The
        // refusal ends the reply at once, inside the check.
        m_refusedAtHandshake = true;
        checkPin();
        m_refusedAtHandshake = m_abortError.has_value();
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        checkPin();
        recordResponse();
        checkSize(m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        checkSize(qMax(received, total));
        if (m_downloadProgressBlock && !m_abortError)
            m_downloadProgressBlock(Progress{received, total});
    });
    connect(reply, &QNetworkReply::finished, this, &DataTask::didComplete);
}

void DataTask::setUploadProgressBlock(ProgressBlock block)
{
    m_uploadProgressBlock = std::move(block);
    if (m_uploadProgressBlock && m_reply)
        connect(m_reply, &QNetworkReply::uploadProgress, this, &DataTask::reportUpload, Qt::UniqueConnection);
}

void DataTask::reportUpload(qint64 sent, qint64 total)
{
    // Qt closes an upload with a report of 0 of 0, which says nothing about progress.
    if (m_uploadProgressBlock && total > 0)
        m_uploadProgressBlock(Progress{sent, total});
}

QUrl DataTask::currentRequestURL() const
{
    return m_reply ? m_reply->url() : QUrl();
}

void DataTask::cancel()
{
    m_cancelled = true;
    if (m_reply && m_reply->isRunning())
        m_reply->abort();
}

void DataTask::setDeadline(int milliseconds)
{
    m_deadline.start(milliseconds, this);
}

void DataTask::setPool(std::shared_ptr<ConnectionPool> pool, int handshakeMilliseconds)
{
    m_pool = std::move(pool);
    // Only there can a handshake under way be told from a request written and waiting for its answer.
    if (m_pool->holdsNoConnection())
        m_handshakeDeadline.start(handshakeMilliseconds, this);
}

void DataTask::timerEvent(QTimerEvent *event)
{
    const bool handshake = event->timerId() == m_handshakeDeadline.timerId();
    if (!handshake && event->timerId() != m_deadline.timerId())
        return QObject::timerEvent(event);
    (handshake ? m_handshakeDeadline : m_deadline).stop();
    // A connection of the pool may have taken the request since: only the call's own deadline bounds it then.
    if (handshake && !waitsForConnection())
        return;
    if (!m_abortError && m_reply && m_reply->isRunning()) {
        m_timedOut = true;
        abortWith(timedOut(waitsForConnection()));
    }
}

bool DataTask::waitsForConnection() const
{
    return !m_encrypted && m_pool && m_pool->holdsNoConnection();
}

Error DataTask::timedOut(bool unwritten) const
{
    if (unwritten)
        return UrlError::make(UrlError::CannotConnectToHost,
                              QStringLiteral("No secure connection to the server was made in time."));
    return UrlError::fromReply(QNetworkReply::TimeoutError, QString());
}

void DataTask::leavePool()
{
    m_unwritten = waitsForConnection();
    if (!m_pool || m_encrypted)
        return;
    switch (m_reply->error()) {
    case QNetworkReply::NoError: // a connection open before took it, which the pool knows of
    // The connection it waited on failed, and is closed.
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::RemoteHostClosedError:
        return;
    default:
        break;
    }
    // It left while a handshake may have been under way for it, which may still end, with no request on it. Its
    // deadline passing there says that handshake may never end: later requests go through another pool.
    m_pool->connectionMayBeOpen();
    if (m_timedOut)
        m_pool->drop();
}

bool DataTask::nothingWritten() const
{
    if (m_refusedAtHandshake || m_unwritten)
        return true;
    if (!m_reply)
        return false;
    // Qt pairs a request with a connection only once one is ready: a connection started while it waited may carry
    // another request, and this one may go out on a connection already open without a sign (a DELETE the bank
    // executed came back with a started connection, no handshake and no write seen). So only a failure that a
    // connection reports before anything is written on it counts. A request written once never meets a later
    // connection's refusal: its body is not sent twice (OneShotBody).
    switch (m_reply->error()) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
        return true;
    default:
        return false;
    }
}

void DataTask::checkPin()
{
    // One pass is enough: a reply keeps its connection.
    if (m_pinChecked || m_abortError || !m_pinCheck)
        return;
    if (m_pinCheck(m_reply)) {
        m_pinChecked = true;
        return;
    }
    abortWith(UrlError::make(UrlError::ServerCertificateUntrusted,
                             QStringLiteral("The server's certificate is not one this app trusts.")));
}

void DataTask::checkSize(qint64 size)
{
    const qint64 limit = m_serializer->maximumReplySize();
    if (m_abortError || size <= limit)
        return;
    abortWith(UrlError::make(UrlError::DataLengthExceedsMaximum,
                             QStringLiteral("The reply is larger than %1 MB.").arg(limit / (1024 * 1024))));
}

void DataTask::abortWith(const Error &error)
{
    m_abortError = error;
    m_reply->abort();
}

void DataTask::recordResponse()
{
    HttpResponse response;
    response.url = m_reply->url();
    response.statusCode = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.reasonPhrase = m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
    response.setContentType(m_reply->rawHeader("Content-Type"));
    response.headers = m_reply->rawHeaderPairs();
    response.receivedAt = QDateTime::currentMSecsSinceEpoch();
    m_response = response;
}

void DataTask::finish(const QVariant &object, const Error &error)
{
    Error told = error;
    if (told.domain() == UrlError::domain && nothingWritten())
        told.setUserInfoValue(UrlError::notSentKey, true);
    if (m_completionHandler)
        m_completionHandler(this, object, told);
    deleteLater();
}

void DataTask::didComplete()
{
    m_deadline.stop();
    m_handshakeDeadline.stop();
    // Ended by no one here: Qt's transfer timeout, the same as the deadline.
    if (!m_abortError && !m_cancelled && m_reply->error() == QNetworkReply::OperationCanceledError)
        m_timedOut = true;
    leavePool();
    if (m_abortError) {
        finish({}, *m_abortError);
        return;
    }
    const bool receivedStatus = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (UrlError::isTransportError(m_reply->error(), receivedStatus)) {
        finish({}, m_timedOut ? timedOut(m_unwritten) : UrlError::fromReply(m_reply->error(), m_reply->errorString()));
        return;
    }

    if (m_response.statusCode == 0) // the headers have not been recorded yet
        recordResponse();
    const QByteArray data = m_reply->readAll();
    // A small reply decodes in less time than a trip to the decoding queue and back takes, so it is decoded
    // here; only large ones leave the main thread.
    if (data.size() <= inlineDecodingLimit) {
        const Decoded decoded = decode(*m_serializer, m_response, data);
        finish(decoded.object, decoded.error);
        return;
    }
    QtConcurrent::run(m_decodingQueue, [serializer = m_serializer, response = m_response, data] {
        return decode(*serializer, response, data);
    }).then(this, [this](const Decoded &decoded) { finish(decoded.object, decoded.error); });
}
