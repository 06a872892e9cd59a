#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QPair>
#include <QSslCertificate>
#include <QUrl>

#include <memory>

class QNetworkReply;
class QSslSocket;
class SandboxServer;

// Plain HTTPS calls to a stand-in bank, trusting only its CA: for tests of the server itself, which send
// bytes the app's client would never send.
class SandboxHttps
{
public:
    using Reply = std::unique_ptr<QNetworkReply>;
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    SandboxHttps();

    // The server's base URL followed by relative, which is already percent-encoded.
    static QUrl at(const SandboxServer &server, const QString &relative);
    // Waits for the reply to finish.
    static bool finish(QNetworkReply *reply, int timeoutMs = 5000);

    // A TLS connection to the server that trusts only its CA, once its handshake is done; null if it fails. For
    // bytes sent as they are. From another loopback address (127.0.0.2), the server sees another client.
    std::unique_ptr<QSslSocket> connectEncrypted(const SandboxServer &server,
                                                 const QHostAddress &from = QHostAddress::LocalHost) const;

    Reply send(const QByteArray &method, const QUrl &url, const QByteArray &body = {},
               const QByteArray &contentType = {}, const Headers &headers = {});

    // The bank's answer to a JSON call: its HTTP status (0 when none came) and body.
    struct Answer
    {
        int status = 0;
        QJsonObject body;
        // The body as it came: for answers that are not JSON (pictures, documents).
        QByteArray bytes;

        QString code() const { return body.value(u"code").toString(); }
        QString message() const { return body.value(u"message").toString(); }
        QJsonObject data() const { return body.value(u"data").toObject(); }
        QString challengeId() const { return body[u"challenge"][u"id"].toString(); }
    };
    // A call within the session of token, with body as JSON when it has fields; waits for the answer.
    Answer call(const SandboxServer &server, const QByteArray &method, const QString &path, const QString &token,
                const QJsonObject &body = {});
    // The same call, not waited for: for calls sent together.
    Reply start(const SandboxServer &server, const QByteArray &method, const QString &path, const QString &token,
                const QJsonObject &body = {});
    // Waits for the reply and reads it as the bank's answer.
    static Answer answerOf(QNetworkReply *reply, int timeoutMs = 5000);

private:
    QSslCertificate m_ca;
    QNetworkAccessManager m_network;
};
