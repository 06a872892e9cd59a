#pragma once

#include <QNetworkAccessManager>
#include <QSslConfiguration>

class SandboxServer;

// A network for the HTTP client that hands each request to the stand-in bank's routes in this process: no socket and
// no TLS per request, the same journal, faults and answers (StandInReply). Each reply shows the certificates the bank
// showed in one real handshake, made once, so that the client checks its pins on them as on the wire. For tests of
// what the client and the app do with the bank's answers. While a fault of the bank cuts connections, requests go
// over HTTPS: a reply is lost on the wire alone. The wire itself (TLS, the stand-in's own HTTP rules, a front) is
// tested over HTTPS (SandboxFixture::Options).
class StandInNetwork : public QNetworkAccessManager
{
    Q_OBJECT

public:
    // The server listens already.
    explicit StandInNetwork(SandboxServer &server, QObject *parent = nullptr);

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request, QIODevice *outgoingData) override;

private:
    SandboxServer &m_server;
    QSslConfiguration m_shown;
};
