#pragma once

#include "sandbox/SandboxBodyLimits.h"
#include "sandbox/SandboxFault.h"
#include "sandbox/SandboxInbox.h"
#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxPictureReader.h"
#include "sandbox/SandboxRequest.h"
#include "sandbox/SandboxResponse.h"
#include "sandbox/SandboxRouter.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class SandboxDeparture;
class SandboxEngine;
class SandboxRoutes;

// The stand-in bank server: HTTPS on 127.0.0.1 under the bank's base path, with routes declared by route groups,
// a journal of the last requests, and faults injected per route. Its engine reads and writes every connection on
// threads of its own; requests are handled, journalled and answered on the server's thread, so that server and
// client may share one thread.
class SandboxServer : public QObject
{
    Q_OBJECT

public:
    // Which certificate the server shows: the one issued by the sandbox CA for localhost and 127.0.0.1, one
    // with the same names from another CA of the same name, or one from the sandbox CA for another host.
    enum class Identity { Trusted, Impostor, WrongHost };
    using Handler = SandboxHandler;
    // A request's answer, once: a reply, or none to close its connection without one.
    using Answer = std::function<void(std::optional<SandboxResponse>)>;

    explicit SandboxServer(Identity identity = Identity::Trusted, QObject *parent = nullptr);
    SandboxServer(Identity identity, const QString &certificateDirectory, QObject *parent = nullptr);
    ~SandboxServer() override;

    // The folder of the test certificates made at build time, and the CA a client pins.
    static QString certificateDirectory();
    static QString caCertificatePath(const QString &certificateDirectory = SandboxServer::certificateDirectory());

    // Starts HTTPS on 127.0.0.1; port 0 takes a free one. Returns the port, or 0 on failure.
    quint16 listen(quint16 port = 0);
    // The bounds of SandboxLimits, each for connections accepted from now on.
    void setHandshakeTimeout(int milliseconds);
    void setIdleTimeout(int milliseconds);
    void setHeadTimeout(int milliseconds);
    // The body's time before its floor rate adds to it.
    void setBodyTimeout(int milliseconds);
    // How long a body may go without a byte.
    void setBodyStallTimeout(int milliseconds);
    void setMaxConnections(int connections);
    // The bounds of bodies begun from now on.
    void setBodyLimits(const SandboxBodyLimits &limits);
    quint16 port() const { return m_port; }
    // "https://127.0.0.1:<port>/internet-banking/api/internet/"
    QUrl baseUrl() const;

    // The demo data folder that route groups read.
    QString dataDirectory() const { return m_dataDirectory; }
    void setDataDirectory(const QString &directory) { m_dataDirectory = directory; }

    // pathPattern is relative to the base path, e.g. "accounts/{id}/movements". A route that reads its requests'
    // pictures names their owner (SandboxPictureOwner) and the formats it accepts; no other request, nor picture
    // of another format, is read.
    void addRoute(const QByteArray &method, const QString &pathPattern, Handler handler,
                  SandboxPictureOwner pictureOwner = {}, const QByteArrayList &pictureFormats = {});
    // A route whose handler answers later, through the reply it is given, on the server's thread.
    void addDeferredRoute(const QByteArray &method, const QString &pathPattern, SandboxDeferredHandler handler);
    // Every route declared, in the order added.
    const QList<SandboxRouter::Route> &routes() const { return m_router.routes(); }
    // Declares the group's routes at once; the server keeps the group as long as it lives.
    void addRoutes(std::unique_ptr<SandboxRoutes> group);

    // The last requests received, in order, with their values as sent (bodies cut within the journal's limits,
    // SandboxLimits).
    QList<SandboxRequest> journal() const { return m_journal; }
    // What the journal holds (SandboxRequest::bytes), at most SandboxLimits::journalByteLimit.
    qsizetype journalBytes() const { return m_journalBytes; }
    void clearJournal();

    // Connections of clients that the server has not yet seen close, their handshake done or not: until a
    // connection closes, requests it carried may still be read.
    int openConnections() const;

    // The bank's clock, which every reply states in its Date header; the system's clock until one is set.
    void setClock(std::function<QDateTime()> now) { m_clock = std::move(now); }

    // path is a route's pattern (every request it serves) or one concrete relative path.
    void setFault(const QByteArray &method, const QString &path, const SandboxFault &fault);
    // Whether a fault set closes connections (dropConnection, dropReply): only the wire loses a reply so.
    bool cutsConnections() const;
    // Clears the faults and releases the held replies.
    void clearFaults();
    // Sends the replies held so far.
    void releaseHeld();

    // A request that no connection carries (tests' in-memory network), read from its parts as the engine reads one
    // off the wire, then handled as any other: journal, faults, routes and Date alike, here and now. The departure,
    // when given, tells the bank that its client has gone.
    void take(const QByteArray &method, const QByteArray &target, QList<QPair<QByteArray, QByteArray>> headers,
              QByteArray body, std::shared_ptr<SandboxDeparture> departure, const Answer &answer);

Q_SIGNALS:
    void requestReceived(const SandboxRequest &request);
    // Its route has answered a request: what the bank holds may have changed. Later than requestReceived for a route
    // that answers once work elsewhere is done (addDeferredRoute).
    void requestAnswered();

private:
    // On the server's thread, for each request the engine has read; answer(std::nullopt) closes the connection.
    void handle(SandboxRequest request, const Answer &answer);
    // The route's response, dated and answered as the fault says.
    void reply(SandboxResponse response, const SandboxFault &fault, const Answer &answer);
    SandboxFault faultFor(const SandboxRequest &request, const SandboxRouter::Route *route) const;

    Identity m_identity;
    QString m_certificateDirectory;
    QString m_dataDirectory;
    SandboxInbox m_inbox;
    // Its end, after the engine's, waits for the readings under way.
    SandboxPictureReader m_pictures;
    std::unique_ptr<SandboxEngine> m_engine;
    quint16 m_port = 0;
    SandboxRouter m_router;
    std::vector<std::unique_ptr<SandboxRoutes>> m_routeGroups;
    QList<SandboxRequest> m_journal;
    qsizetype m_journalBytes = 0;
    QHash<QPair<QByteArray, QString>, SandboxFault> m_faults;
    QList<std::function<void()>> m_held;
    std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTimeUtc(); };
};
