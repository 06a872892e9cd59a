#pragma once

#include "sandbox/SandboxConnectionGuard.h"
#include "sandbox/SandboxFault.h"
#include "sandbox/SandboxRequest.h"
#include "sandbox/SandboxResponse.h"
#include "sandbox/SandboxRouter.h"

#include <QHash>
#include <QObject>
#include <QUrl>

#include <memory>
#include <vector>

class QHostAddress;
class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponder;
class QSslServer;
class QSslSocket;
class SandboxRoutes;

// The stand-in bank server: HTTPS on 127.0.0.1 under the bank's base path, with routes declared by route groups,
// a journal of the last requests, and faults injected per route. Server and client may share one thread.
class SandboxServer : public QObject
{
    Q_OBJECT

public:
    // Which certificate the server shows: the one issued by the sandbox CA for localhost and 127.0.0.1, one
    // with the same names from another CA of the same name, or one from the sandbox CA for another host.
    enum class Identity { Trusted, Impostor, WrongHost };
    using Handler = SandboxHandler;

    explicit SandboxServer(Identity identity = Identity::Trusted, QObject *parent = nullptr);
    SandboxServer(Identity identity, const QString &certificateDirectory, QObject *parent = nullptr);
    ~SandboxServer() override;

    // The folder of the test certificates made at build time, and the CA a client pins.
    static QString certificateDirectory();
    static QString caCertificatePath(const QString &certificateDirectory = SandboxServer::certificateDirectory());

    // Connections waiting for their TLS handshake, and how long one may stay silent before it is closed: a
    // client that connects and never speaks holds a slot only that long, and the listener keeps accepting.
    static constexpr int maxPendingHandshakes = 512;
    static constexpr int defaultHandshakeTimeoutMs = 5000;
    // How long a connection past its handshake may stay quiet, neither sending nor being answered, before it is
    // closed: a few seconds keep a client's connection for the calls of one screen, and a client that keeps
    // many connections open by a call now and then holds each only that long.
    static constexpr int defaultIdleTimeoutMs = 5000;
    // How long a request's head may take from its first byte to its end, however steadily it trickles in, and
    // how long the whole request, its body included: a minute is plenty for the largest body a customer sends.
    static constexpr int defaultHeadTimeoutMs = 10000;
    static constexpr int defaultRequestTimeoutMs = 60000;
    // Connections one address may hold at once (on 127.0.0.1, the whole server's). A further one takes the
    // place of the address's connection that has been quiet longest between requests, so that a new client is
    // served while others hold their connections; when every one is within a request, the new one is closed as
    // soon as its handshake starts (a silent one is closed by the handshake timeout).
    static constexpr int maxConnectionsPerPeer = 64;
    // The request bodies that all connections together may have under way: four of the largest.
    static constexpr qint64 bodyBudgetBytes = 64 * 1024 * 1024;
    // The journal keeps the last journalLimit requests, each body, query and header value cut to its first
    // journalBodyLimit bytes, and only as many of them as hold journalByteLimit bytes together: room for a
    // thousand ordinary requests, and for a few hundred of the largest a client without a session can send.
    static constexpr qsizetype journalLimit = 1000;
    static constexpr qsizetype journalBodyLimit = 64 * 1024;
    static constexpr qsizetype journalByteLimit = 16 * 1024 * 1024;

    // Starts HTTPS on 127.0.0.1; port 0 takes a free one. Returns the port, or 0 on failure.
    quint16 listen(quint16 port = 0);
    // For the handshakes of connections accepted from now on.
    void setHandshakeTimeout(int milliseconds);
    // For connections accepted from now on.
    void setIdleTimeout(int milliseconds) { m_idleTimeoutMs = milliseconds; }
    // For connections accepted from now on.
    void setHeadTimeout(int milliseconds) { m_headTimeoutMs = milliseconds; }
    // For connections accepted from now on.
    void setRequestTimeout(int milliseconds) { m_requestTimeoutMs = milliseconds; }
    quint16 port() const { return m_port; }
    // "https://127.0.0.1:<port>/internet-banking/api/internet/"
    QUrl baseUrl() const;

    // The demo data folder that route groups read.
    QString dataDirectory() const { return m_dataDirectory; }
    void setDataDirectory(const QString &directory) { m_dataDirectory = directory; }

    // pathPattern is relative to the base path, e.g. "accounts/{id}/movements".
    void addRoute(const QByteArray &method, const QString &pathPattern, Handler handler);
    // Every route declared, in the order added.
    const QList<SandboxRouter::Route> &routes() const { return m_router.routes(); }
    // Declares the group's routes at once; the server keeps the group as long as it lives.
    void addRoutes(std::unique_ptr<SandboxRoutes> group);

    // The last requests received, in order, with their values as sent (bodies cut as said above).
    QList<SandboxRequest> journal() const { return m_journal; }
    // What the journal holds (SandboxRequest::bytes), at most journalByteLimit.
    qsizetype journalBytes() const { return m_journalBytes; }
    void clearJournal();

    // Connections of clients that the server has not yet seen close: until a connection closes, requests it
    // carried may still be read.
    int openConnections() const;
    // Connections from address that are open, their handshake done or not.
    int openConnections(const QHostAddress &address) const;

    // path is a route's pattern (every request it serves) or one concrete relative path.
    void setFault(const QByteArray &method, const QString &path, const SandboxFault &fault);
    void clearFaults() { m_faults.clear(); }

Q_SIGNALS:
    void requestReceived(const SandboxRequest &request);

private:
    void handle(const QHttpServerRequest &httpRequest, QHttpServerResponder &&responder);
    // Makes room for a connection of the address past its cap; false when there is none to make.
    bool makeRoom(const QString &peer, const QSslSocket *newcomer);
    SandboxFault faultFor(const SandboxRequest &request, const SandboxRouter::Route *route) const;

    Identity m_identity;
    QString m_certificateDirectory;
    QString m_dataDirectory;
    QHttpServer *m_http;
    QSslServer *m_listener = nullptr;
    int m_handshakeTimeoutMs = defaultHandshakeTimeoutMs;
    int m_idleTimeoutMs = defaultIdleTimeoutMs;
    int m_headTimeoutMs = defaultHeadTimeoutMs;
    int m_requestTimeoutMs = defaultRequestTimeoutMs;
    quint16 m_port = 0;
    SandboxRouter m_router;
    std::vector<std::unique_ptr<SandboxRoutes>> m_routeGroups;
    QList<SandboxRequest> m_journal;
    qsizetype m_journalBytes = 0;
    QHash<QString, int> m_peerConnections; // by the peer's address
    std::shared_ptr<SandboxConnectionGuard::BodyBudget> m_bodyBudget;
    QHash<QPair<QByteArray, QString>, SandboxFault> m_faults;
};
