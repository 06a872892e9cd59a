/*
 * Follows one network reply from its signals to one outcome. The constructor connects the reply:
 * pins are checked at the handshake and again when headers arrive, progress goes to the blocks,
 * and the end of the reply leads to didComplete. A failed pin check sets a flag and aborts the
 * reply, so that didComplete can tell this abort from a cancellation. didComplete then reports an
 * error or has the body decoded, inline or on the manager's processing queue, and calls the
 * completion handler before it schedules the task's deletion.
 */
#include "client/core/QuillonTaskDelegate.h"

#include "platform/Error.h"
#include "platform/http/DataTask.h"
#include "platform/http/HttpResponse.h"
#include "platform/http/HttpResponseSerializer.h"
#include "platform/http/UrlError.h"

#include <QFuture>
#include <QNetworkReply>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// In bytes and inclusive: a body of 16384 bytes is decoded inline, one of 16385 on the queue.
constexpr qsizetype inlineDecodingLimit = 16 * 1024;

// Both outputs of a decoder as one value, since a future delivers one result.
struct Decoded
{
    QVariant object;
    Error error;
};

} // namespace

// As a child of the task the delegate is deleted with it, which also ends these connections. The
// task must already have its reply. The progress blocks are read as each signal arrives, so they
// may be set after construction.
QuillonTaskDelegate::QuillonTaskDelegate(Quillon *manager, DataTask *task, Quillon::CompletionHandler completionHandler)
    : QObject(task),
      m_manager(manager),
      m_task(task),
      m_completionHandler(std::move(completionHandler))
{
    QNetworkReply *reply = task->reply();
    // "encrypted" comes once per connection; a reused connection is checked when its headers arrive.
    connect(reply, &QNetworkReply::encrypted, this, &QuillonTaskDelegate::checkPin);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        checkPin();
        recordResponse();
    });
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64 total) {
        // Qt closes an upload with a report of 0 of 0, which says nothing about progress.
        if (m_uploadProgressBlock && total > 0)
            m_uploadProgressBlock(Progress{sent, total});
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        if (m_downloadProgressBlock)
            m_downloadProgressBlock(Progress{received, total});
    });
    connect(reply, &QNetworkReply::finished, this, &QuillonTaskDelegate::didComplete);
}

void QuillonTaskDelegate::checkPin()
{
    QNetworkReply *reply = m_task->reply();
    if (m_pinFailed || !m_manager || m_manager->isPinned(reply))
        return;
    // Set before abort(), which may emit finished before it returns: didComplete reads the flag.
    m_pinFailed = true;
    reply->abort();
}

// Replaces the task's response with what the reply says now: first as headers arrive, so that it
// is there while the body loads, and again at the end. Without an HTTP status the code becomes 0.
void QuillonTaskDelegate::recordResponse()
{
    const QNetworkReply *reply = m_task->reply();
    HttpResponse response;
    response.url = reply->url();
    response.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.reasonPhrase = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
    response.setContentType(reply->rawHeader("Content-Type"));
    response.headers = reply->rawHeaderPairs();
    m_task->setResponse(response);
}

void QuillonTaskDelegate::didComplete()
{
    QNetworkReply *reply = m_task->reply();
    // Guarded because the completion handler may delete the task, and this delegate with it.
    const QPointer<DataTask> task = m_task;
    const auto finish = [this, task](const QVariant &object, const Error &error) {
        if (task)
            m_completionHandler(object, error);
        // Deferred, since code further up the stack may still use the task: after a failed pin
        // check, recordResponse runs once abort() has returned.
        if (task)
            task->deleteLater();
    };
    if (!m_manager) {
        finish({}, UrlError::make(UrlError::Cancelled, QStringLiteral("cancelled")));
        return;
    }
    auto serializer = m_manager->takeResponseSerializer(m_task->taskIdentifier());

    const bool receivedStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (m_pinFailed || UrlError::isTransportError(reply->error(), receivedStatus)) {
        // The pin flag goes first, as the reply itself would only say it was cancelled. The last
        // argument of fromReply is true when the reply was cancelled but the task was not, which
        // is how Qt ends a transfer that timed out.
        Error error = m_pinFailed
            ? UrlError::make(UrlError::ServerCertificateUntrusted,
                             QStringLiteral("The server's certificate is not one this app trusts."))
            : UrlError::fromReply(reply->error(), reply->errorString(),
                                  reply->error() == QNetworkReply::OperationCanceledError && !m_task->wasCancelled());
        finish({}, error);
        return;
    }

    recordResponse();
    const HttpResponse response = m_task->response();
    const QByteArray data = reply->readAll();
    // A small reply decodes in less time than a trip to the processing queue and back takes, so it is decoded
    // here; only large ones leave the main thread.
    if (data.size() <= inlineDecodingLimit) {
        Decoded decoded;
        decoded.object = serializer->responseObject(response, data, &decoded.error);
        finish(decoded.object, decoded.error);
        return;
    }
    // The worker uses only what it captured, not the delegate or the reply. The continuation runs
    // in the delegate's thread, and not at all if the delegate is gone by then.
    QtConcurrent::run(m_manager->processingQueue(), [serializer, response, data] {
        Decoded decoded;
        decoded.object = serializer->responseObject(response, data, &decoded.error);
        return decoded;
    }).then(this, [finish](const Decoded &decoded) { finish(decoded.object, decoded.error); });
}
