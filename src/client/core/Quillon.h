#pragma once

#include "client/core/BankClock.h"
#include "platform/http/Progress.h"

#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QObject>
#include <QSet>
#include <QThreadPool>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class ConnectionPool;
class DataTask;
class Error;
class HttpRequestSerializer;
class HttpResponseSerializer;
class QNetworkReply;
struct FilePart;
struct HttpRequest;
struct HttpResponse;
struct ServiceConfiguration;

// The one HTTP client of the bank's interface, holding what every call shares: https only below one base URL,
// pinned certificates, redirects only within the same server, a fixed user agent and a timeout (60 seconds unless
// configured otherwise), with a shorter one for a connection's TLS handshake (handshakeTimeout). How a task's body is
// written, how its reply is read and a shorter timeout of its own travel with the task (Coding): calls running at once
// never change each other's. Every failure carries the server's decoded error body under "responseObject". Every
// reply's Date sets the bank's clock (bankClock).
class Quillon : public QObject
{
    Q_OBJECT
public:
    using Success = std::function<void(DataTask *task, const QVariant &responseObject)>;
    using Failure = std::function<void(DataTask *task, const Error &error)>;

    static constexpr int timeoutMilliseconds = 60'000;
    // A handshake takes a round trip or two: a bank that has not finished one in this time is not answering it.
    static constexpr int handshakeTimeoutMilliseconds = 10'000;

    // What one task brings of its own.
    struct Coding
    {
        // Writes the fields; none: form fields.
        std::shared_ptr<const HttpRequestSerializer> encoder{};
        // Reads the reply; none: JSON.
        std::shared_ptr<const HttpResponseSerializer> decoder{};
        // Bounds the task when shorter than the client's timeout; 0: the client's.
        int timeoutMilliseconds = 0;
    };

    // Made on first use from the application's configuration.
    static Quillon *sharedClient();

    // Sends through the network access given (tests give one that answers in memory), else through its own.
    explicit Quillon(const ServiceConfiguration &configuration, QNetworkAccessManager *network = nullptr,
                     QObject *parent = nullptr);
    ~Quillon() override;

    // Always ends in "/" so that paths resolve below it; empty when none is configured.
    const QUrl &baseURL() const { return m_baseURL; }

    // How long a transfer may stay silent, and how long it may take in all, before it fails as timed out.
    int timeout() const { return m_timeoutMilliseconds; }
    // How long a call waits for a connection where the client holds none that finished its handshake; a call
    // still waiting then was never written, and fails as one that could not connect (DataTask::setPool).
    int handshakeTimeout() const { return m_handshakeTimeoutMilliseconds; }
    void setHandshakeTimeout(int milliseconds) { m_handshakeTimeoutMilliseconds = milliseconds; }

    // Later tasks go through the network access given, which the caller keeps (tests hand the shared client one
    // that answers in memory), or through one of the client's own again when null.
    void setNetwork(QNetworkAccessManager *network);

    // The bank's clock as the replies of this client's tasks state it.
    const BankClock &bankClock() const { return m_bankClock; }

    // "Apple|<device model>|<system version>", on every request.
    static const QByteArray &userAgent();

    // Sends a call to a path below the base URL, written and read by the coding, and starts it. On an encoder or
    // configuration failure no task is made: the failure callback runs later with no task, and the result is null.
    DataTask *dataTaskWithHTTPMethod(const QByteArray &method, const QString &URLString, const QVariantMap &parameters,
                                     const Coding &coding, const ProgressBlock &uploadProgress,
                                     const ProgressBlock &downloadProgress, const Success &success,
                                     const Failure &failure);

    // Sends one file as a multipart/form-data body to a path below the base URL (its query already in the path)
    // and starts it: the same checks, time-out and coding as a data task, upload progress only.
    DataTask *multipartTaskWithHTTPMethod(const QByteArray &method, const QString &URLString, const FilePart &part,
                                          const Coding &coding, const ProgressBlock &uploadProgress,
                                          const Success &success, const Failure &failure);

private:
    // False when pinning is on and no certificate of the peer's chain carries a pinned key.
    bool isPinned(const QNetworkReply *reply);
    void failLater(const Failure &failure, const Error &error);
    // The path's URL below the base URL; none, with the failure called later, when no call may go there.
    std::optional<QUrl> targetURL(const QString &path, const Failure &failure);
    // A path without its query resolved below the base URL, remembered: the strict parse of a path costs more
    // than the rest of the request's making, and a screen calls the same few paths again and again.
    const QUrl &resolvedPath(const QString &path);
    QNetworkReply *send(HttpRequest &request);
    // Requests that change state are never sent twice by the network layer on its own.
    QNetworkReply *sendOnce(HttpRequest &request);
    // The coding's encoder, else form fields.
    static const HttpRequestSerializer &encoder(const Coding &coding);
    // m_prototype, with the TLS settings once the first request needs them.
    const QNetworkRequest &prototype();
    DataTask *startTask(HttpRequest request, const Coding &coding, const ProgressBlock &uploadProgress,
                        const ProgressBlock &downloadProgress, const Success &success, const Failure &failure);

    QUrl m_baseURL;
    QHash<QString, QUrl> m_resolvedPaths;
    std::unique_ptr<Error> m_configurationError; // set when no call may be sent
    // Where requests go; a pool whose connection may be stuck is replaced as its call fails.
    std::shared_ptr<ConnectionPool> m_pool;
    // What every request of this client carries, set once here rather than on each request.
    QNetworkRequest m_prototype;
    // The TLS settings join it at the first request: loading the TLS backend (a plugin and OpenSSL) was a fifth
    // of the start, and the first screen sends nothing.
    bool m_tlsReady = false;
    QList<QSslCertificate> m_pinnedCertificates;
    QSet<QByteArray> m_pinnedKeyDigests;
    QList<QSslCertificate> m_checkedPeers; // leaf certificates whose chains passed, so a reply's check is a compare
    QThreadPool m_processingQueue;
    quint64 m_nextTaskIdentifier = 1;
    int m_timeoutMilliseconds;
    int m_handshakeTimeoutMilliseconds = handshakeTimeoutMilliseconds;
    BankClock m_bankClock;
};
