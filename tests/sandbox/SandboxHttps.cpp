/*
 * Sends HTTPS requests to a sandbox server and reads its answers, with that server's certificate
 * authority as the only one it accepts. JSON calls take one path: start adds the token and the
 * body, send builds the request, and answerOf waits for the reply and parses it. connectEncrypted
 * stands apart and opens a raw TLS socket. Waiting runs the event loop, so a server living in the
 * same thread can work meanwhile.
 */
#include "SandboxHttps.h"

#include "sandbox/SandboxServer.h"

#include <QJsonDocument>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// When the path yields no certificate, value(0) gives a null one, so the constructor itself does
// not fail.
SandboxHttps::SandboxHttps() : m_ca(QSslCertificate::fromPath(SandboxServer::caCertificatePath()).value(0)) {}

QUrl SandboxHttps::at(const SandboxServer &server, const QString &relative)
{
    // Joined as encoded bytes, so that escapes already in relative, such as %20, are not encoded a
    // second time.
    return QUrl::fromEncoded(server.baseUrl().toEncoded() + relative.toUtf8());
}

bool SandboxHttps::finish(QNetworkReply *reply, int timeoutMs)
{
    // A finished reply does not signal again: waiting for it would use up the timeout and report a
    // failure.
    if (reply->isFinished())
        return true;
    QSignalSpy finished(reply, &QNetworkReply::finished);
    return finished.wait(timeoutMs);
}

std::unique_ptr<QSslSocket> SandboxHttps::connectEncrypted(const SandboxServer &server, const QHostAddress &from) const
{
    // Connected here, as an encrypting socket does not bind to the address it is given.
    const int descriptor = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(from.toIPv4Address());
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    remote.sin_port = htons(server.port());
    auto socket = std::make_unique<QSslSocket>();
    // The order matters: bind fixes the source address before connect, and the socket takes over
    // the descriptor once it is connected.
    if (descriptor < 0 || ::bind(descriptor, reinterpret_cast<const sockaddr *>(&local), sizeof local) != 0
        || ::connect(descriptor, reinterpret_cast<const sockaddr *>(&remote), sizeof remote) != 0
        || !socket->setSocketDescriptor(descriptor)) {
        if (descriptor >= 0)
            ::close(descriptor);
        return nullptr;
    }
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setCaCertificates({m_ca});
    socket->setSslConfiguration(ssl);
    // The socket was not given a host to connect to, so it must be told which name the certificate
    // has to match.
    socket->setPeerVerifyName(QStringLiteral("127.0.0.1"));
    socket->startClientEncryption();
    if (!QTest::qWaitFor([&] { return socket->isEncrypted(); }, 5000))
        return nullptr;
    return socket;
}

SandboxHttps::Reply SandboxHttps::send(const QByteArray &method, const QUrl &url, const QByteArray &body,
                                       const QByteArray &contentType, const Headers &headers)
{
    QNetworkRequest request(url);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setCaCertificates({m_ca});
    request.setSslConfiguration(ssl);
    if (!contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    // Set after the content type, so a header of that name given here replaces it.
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    return Reply(m_network.sendCustomRequest(request, method, body));
}

SandboxHttps::Answer SandboxHttps::call(const SandboxServer &server, const QByteArray &method, const QString &path,
                                        const QString &token, const QJsonObject &body)
{
    return answerOf(start(server, method, path, token, body).get());
}

SandboxHttps::Reply SandboxHttps::start(const SandboxServer &server, const QByteArray &method, const QString &path,
                                        const QString &token, const QJsonObject &body)
{
    // A path of "items?pageSize=5" gets "&token=", a plain "items" gets "?token=".
    const QString separator = path.contains(u'?') ? QStringLiteral("&") : QStringLiteral("?");
    return send(method, at(server, path + separator + QStringLiteral("token=") + token),
                body.isEmpty() ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact),
                body.isEmpty() ? QByteArray() : QByteArray("application/json"));
}

SandboxHttps::Answer SandboxHttps::answerOf(QNetworkReply *reply, int timeoutMs)
{
    if (!finish(reply, timeoutMs))
        return {};
    const QByteArray bytes = reply->readAll();
    // A body that is not a JSON object leaves body empty, while bytes still holds it.
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), QJsonDocument::fromJson(bytes).object(),
            bytes};
}
