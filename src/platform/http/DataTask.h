#pragma once

#include "platform/Error.h"
#include "platform/http/HttpResponse.h"
#include "platform/http/Progress.h"

#include <QBasicTimer>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class ConnectionPool;
class HttpResponseSerializer;
class QThreadPool;

// One running HTTP call, from sending to its one outcome: progress, the checks made while the reply arrives
// (pinned certificate, size) and, at the end, decoding with the decoder it was made with. It lives
// until its outcome has been delivered.
class DataTask : public QObject
{
    Q_OBJECT
public:
    using CompletionHandler = std::function<void(DataTask *task, const QVariant &responseObject, const Error &error)>;
    // False when the peer's certificates are not the ones the client trusts.
    using PinCheck = std::function<bool(const QNetworkReply *reply)>;

    // The task takes the reply as its child. Large replies are decoded on the queue, small ones at once.
    DataTask(quint64 identifier, QNetworkReply *reply, std::shared_ptr<const HttpResponseSerializer> serializer,
             QThreadPool *decodingQueue, QObject *parent = nullptr);

    void setPinCheck(PinCheck check) { m_pinCheck = std::move(check); }
    // Upload progress is listened to only for a task that reports it.
    void setUploadProgressBlock(ProgressBlock block);
    void setDownloadProgressBlock(ProgressBlock block) { m_downloadProgressBlock = std::move(block); }
    void setCompletionHandler(CompletionHandler handler) { m_completionHandler = std::move(handler); }
    // Bounds the whole transfer, from now to the last byte: a server that keeps sending slowly fails with the
    // same timeout as a silent one.
    void setDeadline(int milliseconds);
    // The pool the reply went through. Where the task can tell that no connection has taken its request yet (see
    // waitsForConnection), it waits for one at most handshakeMilliseconds: a handshake never answered fails the
    // call as one that could not connect, its request never written. A call whose deadline passes before its
    // connection was encrypted drops the pool, so that later calls do not wait behind that connection.
    void setPool(std::shared_ptr<ConnectionPool> pool, int handshakeMilliseconds);

    quint64 taskIdentifier() const { return m_identifier; }
    QUrl currentRequestURL() const;
    // Filled once the reply's headers have arrived.
    const HttpResponse &response() const { return m_response; }

    void cancel();
    bool wasCancelled() const { return m_cancelled; }
    QNetworkReply *reply() const { return m_reply; }

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    // Whether the reply shows that nothing of the request was written (see UrlError::notSentKey).
    bool nothingWritten() const;
    // No connection has taken the request: none of the pool's may have been encrypted, its own included.
    bool waitsForConnection() const;
    // A deadline's failure: a request that no connection took could not connect; any other timed out.
    Error timedOut(bool unwritten) const;
    // What the end of the reply tells the pool, before the outcome is told.
    void leavePool();
    void checkPin();
    void reportUpload(qint64 sent, qint64 total);
    void checkSize(qint64 size);
    // Ends the transfer; the call fails with this error whatever the reply says.
    void abortWith(const Error &error);
    void recordResponse();
    void didComplete();
    void finish(const QVariant &object, const Error &error);

    quint64 m_identifier;
    QPointer<QNetworkReply> m_reply;
    std::shared_ptr<const HttpResponseSerializer> m_serializer;
    QThreadPool *m_decodingQueue;
    HttpResponse m_response;
    PinCheck m_pinCheck;
    ProgressBlock m_uploadProgressBlock;
    ProgressBlock m_downloadProgressBlock;
    CompletionHandler m_completionHandler;
    // A timer of the task itself, not an object and a connection of its own per call.
    QBasicTimer m_deadline;
    QBasicTimer m_handshakeDeadline;
    std::shared_ptr<ConnectionPool> m_pool;
    std::optional<Error> m_abortError;
    bool m_pinChecked = false;
    bool m_cancelled = false;
    // What the reply told of its connection and of the request going out.
    bool m_refusedAtHandshake = false; // while the handshake's end is checked, and after, when the check refused
    bool m_encrypted = false;          // the request's connection finished its handshake
    bool m_unwritten = false;          // at the end: no connection had taken the request
    bool m_timedOut = false;           // a deadline ended it
};
