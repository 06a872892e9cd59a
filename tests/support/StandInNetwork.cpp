#include "support/StandInNetwork.h"

#include "support/StandInReply.h"

#include "sandbox/SandboxServer.h"

#include <QIODevice>
#include <QSslSocket>

namespace {

// The TLS session of one handshake with the server: the certificates it shows.
QSslConfiguration shownBy(const SandboxServer &server)
{
    QSslSocket socket;
    QSslConfiguration ssl = socket.sslConfiguration();
    // The client judges what is shown by its pins.
    ssl.setPeerVerifyMode(QSslSocket::VerifyNone);
    socket.setSslConfiguration(ssl);
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.port());
    // The server's threads answer while this one waits; the bound only stops a broken build from hanging.
    if (!socket.waitForEncrypted(120000))
        qFatal("StandInNetwork: no handshake with the stand-in: %s", qPrintable(socket.errorString()));
    const QSslConfiguration shown = socket.sslConfiguration();
    socket.disconnectFromHost();
    return shown;
}

} // namespace

StandInNetwork::StandInNetwork(SandboxServer &server, QObject *parent)
    : QNetworkAccessManager(parent),
      m_server(server),
      m_shown(shownBy(server))
{
}

QNetworkReply *StandInNetwork::createRequest(Operation operation, const QNetworkRequest &request,
                                             QIODevice *outgoingData)
{
    // A bank set to cut connections is reached on the wire, where Qt's own handling of a lost reply is met.
    if (m_server.cutsConnections())
        return QNetworkAccessManager::createRequest(operation, request, outgoingData);
    static const QHash<Operation, QByteArray> methods{{HeadOperation, "HEAD"},
                                                      {GetOperation, "GET"},
                                                      {PutOperation, "PUT"},
                                                      {PostOperation, "POST"},
                                                      {DeleteOperation, "DELETE"}};
    const QByteArray method = operation == CustomOperation
        ? request.attribute(QNetworkRequest::CustomVerbAttribute).toByteArray()
        : methods.value(operation);
    QNetworkRequest timed = request;
    // The network's transfer timeout bounds a request that sets none, as Qt's does.
    if (timed.transferTimeout() == 0)
        timed.setTransferTimeout(transferTimeout());
    std::optional<QByteArray> upload;
    if (outgoingData)
        upload = outgoingData->readAll();
    return new StandInReply(m_server, m_shown, timed, operation, method, std::move(upload), this);
}
