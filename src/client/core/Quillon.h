#pragma once

#include "platform/http/Progress.h"

#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSet>
#include <QSslConfiguration>
#include <QThreadPool>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <memory>

class DataTask;
class Error;
class HttpRequestSerializer;
class HttpResponseSerializer;
class QNetworkReply;
struct HttpResponse;
struct ServiceConfiguration;

// The one HTTP client of the bank's interface: https only, pinned certificates, a fixed user agent, a 60-second
// timeout, and a reply decoder chosen per task. Every failure carries the server's decoded error body under
// "responseObject".
class Quillon : public QObject
{
    Q_OBJECT
public:
    using Success = std::function<void(DataTask *task, const QVariant &responseObject)>;
    using Failure = std::function<void(DataTask *task, const Error &error)>;
    using CompletionHandler = std::function<void(const QVariant &responseObject, const Error &error)>;

    static constexpr int timeoutMilliseconds = 60'000;

    // Client codes of the server's error code texts.
    enum ClientErrorCode : qint64 {
        InvalidToken = -100001,
        WrongChallenge = -100002,
        InvalidRememberMeToken = -100003,
        InvalidPassword = -100004,
        MaxTriesInvalidPassword = -100005,
    };

    // Made on first use from the application's configuration.
    static Quillon *sharedClient();

    explicit Quillon(const ServiceConfiguration &configuration, QObject *parent = nullptr);
    ~Quillon() override;

    // Always ends in "/" so that paths resolve below it; empty when none is configured.
    const QUrl &baseURL() const { return m_baseURL; }

    HttpRequestSerializer *requestSerializer() const { return m_requestSerializer.get(); }
    void setRequestSerializer(std::shared_ptr<HttpRequestSerializer> serializer);
    HttpResponseSerializer *responseSerializer() const { return m_responseSerializer.get(); }
    void setResponseSerializer(std::shared_ptr<HttpResponseSerializer> serializer);
    // The decoder of one task's reply, whatever the client's current decoder is by the time it completes.
    void setResponseSerializerForTask(quint64 taskIdentifier, std::shared_ptr<HttpResponseSerializer> serializer);

    // "Apple|<device model>|<system version>" on the current body encoder.
    void setUserAgent();

    // Sends a call to a path below the base URL and starts it. On an encoder or configuration failure no task is
    // made: the failure callback runs later with no task, and the result is null.
    DataTask *dataTaskWithHTTPMethod(const QByteArray &method, const QString &URLString, const QVariantMap &parameters,
                                     const ProgressBlock &uploadProgress, const ProgressBlock &downloadProgress,
                                     const Success &success, const Failure &failure);

    // The client code of a server code text (exact comparison); 0 for any other text.
    static qint64 errorCodeForString(const QString &code);

    void cancelAllHTTPOperations();
    void cancelAllHTTPOperationsWithPath(const QString &path);

private:
    friend class QuillonTaskDelegate;

    void addDelegateForDataTask(DataTask *task, const ProgressBlock &uploadProgress,
                                const ProgressBlock &downloadProgress, const CompletionHandler &completionHandler);
    std::shared_ptr<HttpResponseSerializer> takeResponseSerializer(quint64 taskIdentifier);
    // False when pinning is on and no certificate of the peer's chain carries a pinned key.
    bool isPinned(const QNetworkReply *reply);
    void failLater(const Failure &failure, const Error &error);
    QThreadPool *processingQueue() { return &m_processingQueue; }

    QUrl m_baseURL;
    std::unique_ptr<Error> m_configurationError; // set when no call may be sent
    QNetworkAccessManager m_network;
    QSslConfiguration m_sslConfiguration;
    QSet<QByteArray> m_pinnedKeyDigests;
    QList<QSslCertificate> m_checkedPeers; // leaf certificates whose chains passed, so a reply's check is a compare
    std::shared_ptr<HttpRequestSerializer> m_requestSerializer;
    std::shared_ptr<HttpResponseSerializer> m_responseSerializer;
    QHash<quint64, std::shared_ptr<HttpResponseSerializer>> m_responseSerializers;
    QThreadPool m_processingQueue;
    quint64 m_nextTaskIdentifier = 1;
};
