/*
 * Runs a Quillon client against HTTPS servers on the local machine and checks how its calls end
 * and which requests really arrived. A typical test starts the sandbox, pins a client to the
 * sandbox's certificate authority, sends through send or sendFile, and passes the Outcome to
 * finished, which waits for the callback and takes ownership. The server must listen before the
 * client is configured, since its port is part of the address. Faults and extra routes set on the
 * sandbox shape the reply, and its journal shows what reached it.
 */
#include "client/core/FailureMessage.h"
#include "client/core/NumberFreeResponseSerializer.h"
#include "client/core/Quillon.h"
#include "client/core/ServerCode.h"
#include "client/core/ServiceConfiguration.h"
#include "client/session/SessionCalls.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/http/DataTask.h"
#include "platform/http/FilePart.h"
#include "platform/http/HttpRequestSerializer.h"
#include "platform/http/UrlError.h"
#include "sandbox/SandboxServer.h"
#include "support/EventLoopQuiet.h"
#include "support/PingRoutes.h"
#include "support/StandInTls.h"
#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QSslServer>
#include <QSysInfo>
#include <QTest>
#include <QTimer>

namespace TestQuillonScope {

// What the callbacks of one call left behind. The count starts at 0 and is raised by success and
// failure alike, so a call that never ends and one that ends twice both differ from the expected
// 1.
struct Outcome
{
    int calls = 0;
    QVariant object;
    Error error;
    bool failed = false;
    // Whether the callback was given a task. A call refused for its configuration fails without
    // one.
    bool hadTask = false;
};

// timeoutMilliseconds 0: the client's own.
ServiceConfiguration pinnedTo(const QUrl &baseURL, int timeoutMilliseconds = 0)
{
    ServiceConfiguration configuration;
    configuration.serviceEndpoint = baseURL;
    configuration.timeoutMilliseconds = timeoutMilliseconds;
    // A certificate that cannot be loaded does not stop this function: the reason goes into
    // pinningError and travels with the configuration to the client.
    configuration.pinnedCertificates =
        ServiceConfiguration::loadCertificates({SandboxServer::caCertificatePath()}, &configuration.pinningError);
    return configuration;
}

// The callback keeps the bare pointer, so the Outcome must live until the call has ended. Only the
// presence of the task is noted, not the task itself.
Quillon::Success recordSuccess(Outcome *outcome)
{
    return [outcome](DataTask *task, const QVariant &object) {
        ++outcome->calls;
        outcome->object = object;
        outcome->hadTask = task;
    };
}

// Sets a flag of its own, so that a failure is told from a success without looking at what the
// error holds.
Quillon::Failure recordFailure(Outcome *outcome)
{
    return [outcome](DataTask *task, const Error &error) {
        ++outcome->calls;
        outcome->failed = true;
        outcome->error = error;
        outcome->hadTask = task;
    };
}

// Sends one call and records how it ended; every callback is counted.
Outcome *send(Quillon &client, const QByteArray &method, const QString &path, const QVariantMap &parameters = {},
              const Quillon::Coding &coding = {})
{
    // Allocated on the heap because the callbacks write to it after this function has returned.
    // The caller owns it, and normally hands it to finished.
    auto *outcome = new Outcome;
    client.dataTaskWithHTTPMethod(method, path, parameters, coding, nullptr, nullptr, recordSuccess(outcome),
                                  recordFailure(outcome));
    return outcome;
}

// The same as one multipart upload of a small file.
Outcome *sendFile(Quillon &client, const QString &path)
{
    auto *outcome = new Outcome;
    client.multipartTaskWithHTTPMethod("POST", path,
                                       FilePart{QStringLiteral("file"), QStringLiteral("a.txt"), "text/plain", "abc"},
                                       {}, nullptr, recordSuccess(outcome), recordFailure(outcome));
    return outcome;
}

// A pinned HTTPS server that answers every request with a reply of a thousand bytes sent one byte every 200 ms.
class DripServer : public QSslServer
{
public:
    // Takes the signal for a queued connection because a QSslServer queues a socket only once its
    // TLS handshake is done, so drip can write its reply at once. Listening without a port lets
    // the system choose a free one.
    DripServer()
    {
        setSslConfiguration(StandInTls::serverConfiguration());
        connect(this, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [socket] { drip(socket); });
        });
        listen(QHostAddress::LocalHost);
    }

    // Valid only while the server listens, since the port is not known before.
    QUrl baseUrl() const { return QUrl(u"https://127.0.0.1:%1/"_qs.arg(serverPort())); }

private:
    static void drip(QTcpSocket *socket)
    {
        socket->readAll();
        // A request may arrive in several pieces, with one readyRead for each. The property marks
        // the socket after the first, so that the header is written once and only one timer runs.
        if (socket->property("dripping").toBool())
            return;
        socket->setProperty("dripping", true);
        // Promises 1000 bytes. At one byte every 200 ms the body would take 200 seconds, far
        // longer than the test's timeout.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1000\r\n\r\n");
        // The socket owns the timer, so the dripping ends when the socket is destroyed.
        auto *timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, [socket] { socket->write(" "); });
        timer->start(200);
    }
};

class TestQuillon : public QObject
{
    Q_OBJECT

public:
    // The device's languages, in order, before Qt first reads them.
    static void initMain() { qputenv("LANGUAGE", "pt_PT:en_GB:fr_FR:de_DE:es_ES:it_IT:nl_NL"); }

private:
    // The server of the running test. startServer replaces it and cleanup destroys it, so a
    // reference from startServer holds no longer than the test function or data row that asked for
    // it.
    std::unique_ptr<SandboxServer> m_server;

    SandboxServer &startServer(SandboxServer::Identity identity = SandboxServer::Identity::Trusted)
    {
        m_server = std::make_unique<SandboxServer>(identity);
        m_server->addRoutes(std::make_unique<PingRoutes>());
        // Ends the whole run, because QVERIFY works by returning from a void function and this one
        // has to return a server.
        if (!m_server->listen())
            qFatal("the sandbox did not start");
        return *m_server;
    }

    // Waits for the one outcome, then until nothing more is to come, so that a second callback would have come too.
    static std::unique_ptr<Outcome> finished(Outcome *outcome)
    {
        std::unique_ptr<Outcome> owned(outcome);
        // If no callback came within ten seconds, the count is still 0 and the caller's comparison
        // with 1 fails.
        if (!QTest::qWaitFor([&] { return outcome->calls > 0; }, 10000))
            return owned;
        // The condition is true from the start, so the only thing waited for is the event loop
        // falling quiet.
        EventLoopQuiet::waitUntil([] { return true; });
        return owned;
    }

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, so faults, routes and journal
    // entries do not reach the next one.
    void cleanup() { m_server.reset(); }

    void pinnedServerAnswers()
    {
        SandboxServer &server = startServer();
        Quillon client(pinnedTo(server.baseUrl()));
        const auto outcome = finished(send(client, "GET", QStringLiteral("ping")));
        QCOMPARE(outcome->calls, 1);
        QVERIFY2(!outcome->failed, qPrintable(outcome->error.localizedDescription()));
        QVERIFY(outcome->hadTask);
        const QJsonValue reply = outcome->object.value<QJsonValue>();
        QCOMPARE(reply[QLatin1String("code")], QJsonValue("ok"));
        QCOMPARE(reply[QLatin1String("data")][QLatin1String("pong")], QJsonValue("1"));

        // The journal lists the requests that reached the sandbox; one entry here means the client
        // sent nothing besides the ping.
        QCOMPARE(server.journal().size(), 1);
        const SandboxRequest request = server.journal().first();
        QCOMPARE(request.path, QStringLiteral("ping"));
        QCOMPARE(request.header("User-Agent"),
                 QStringLiteral("Apple|%1|%2").arg(QSysInfo::productType(), QSysInfo::productVersion()).toUtf8());
        // The device's languages in its order of preference, down to the first at 0.5 (see main below).
        QCOMPARE(
            request.header("Accept-Language"),
            QByteArray("pt-PT;q=1, pt-Latn-PT;q=0.9, en-GB;q=0.8, en-Latn-GB;q=0.7, fr-FR;q=0.6, fr-Latn-FR;q=0.5"));
    }

    // Making a network access takes a part of the app's start: a client makes its own at its first request, once.
    void aClientMakesItsNetworkAccessAtItsFirstRequest()
    {
        SandboxServer &server = startServer();
        Quillon client(pinnedTo(server.baseUrl()));
        // The network access is found as a child of the client. None is there after construction,
        // and one is still the count after two requests, so the second request used the first
        // one's.
        QVERIFY(client.findChildren<QNetworkAccessManager *>().isEmpty());
        for (int i = 0; i < 2; ++i) {
            const auto outcome = finished(send(client, "GET", QStringLiteral("ping")));
            QVERIFY2(!outcome->failed, qPrintable(outcome->error.localizedDescription()));
        }
        QCOMPARE(client.findChildren<QNetworkAccessManager *>().size(), 1);
        QCOMPARE(server.journal().size(), 2);
    }

    // Both ways of sending are tried against both false identities, since a data task and an
    // upload are started by different methods of the client.
    void untrustedServersFailBeforeAnyRoute_data()
    {
        QTest::addColumn<SandboxServer::Identity>("identity");
        QTest::addColumn<bool>("upload");
        QTest::newRow("impostor") << SandboxServer::Identity::Impostor << false;
        QTest::newRow("wrong host") << SandboxServer::Identity::WrongHost << false;
        QTest::newRow("impostor, upload") << SandboxServer::Identity::Impostor << true;
        QTest::newRow("wrong host, upload") << SandboxServer::Identity::WrongHost << true;
    }
    void untrustedServersFailBeforeAnyRoute()
    {
        QFETCH(SandboxServer::Identity, identity);
        QFETCH(bool, upload);
        SandboxServer &server = startServer(identity);
        Quillon client(pinnedTo(server.baseUrl()));
        const auto outcome =
            finished(upload ? sendFile(client, QStringLiteral("echo")) : send(client, "GET", QStringLiteral("ping")));
        QCOMPARE(outcome->calls, 1);
        QVERIFY(outcome->failed);
        QCOMPARE(outcome->error.domain(), UrlError::domain);
        QCOMPARE(outcome->error.code(), qint64(UrlError::ServerCertificateUntrusted));
        // No reply was received, so the error carries no body.
        QVERIFY(!outcome->error.responseObject().isValid());
        // The connection fails in the TLS handshake, before any request is written, so the server
        // has nothing to record.
        QVERIFY(server.journal().isEmpty());
        // The customer reads that the bank was not recognised, not that a later try may work.
        QCOMPARE(FailureMessage::forError(outcome->error), NVLocalized("Error.ServerUntrusted.Msg"));
    }

    void refusedConfigurations_data()
    {
        // The %1 in an address stands for the sandbox's port, which is known only when the test
        // runs.
        QTest::addColumn<QString>("baseURL");
        QTest::addColumn<QString>("pinFile");
        QTest::addColumn<qint64>("code");
        QTest::newRow("plain http") << "http://127.0.0.1:%1/internet-banking/api/internet/" << QString()
                                    << qint64(UrlError::SecureConnectionRequired);
        QTest::newRow("no address") << QString() << QString() << qint64(UrlError::UnsupportedURL);
        QTest::newRow("unreadable pin") << "https://127.0.0.1:%1/internet-banking/api/internet/"
                                        << "/nonexistent/pin.pem" << qint64(UrlError::ServerCertificateUntrusted);
    }
    void refusedConfigurations()
    {
        QFETCH(QString, baseURL);
        QFETCH(QString, pinFile);
        QFETCH(qint64, code);
        SandboxServer &server = startServer();
        ServiceConfiguration configuration;
        // The row without an address has no place for the port, and arg would warn about that, so
        // it is used only where there is a mark to fill.
        configuration.serviceEndpoint = QUrl(baseURL.contains(u'%') ? baseURL.arg(server.port()) : baseURL);
        // The loaded list is dropped and only the error is kept: it is the pinning error that has
        // to make the client refuse the call.
        if (!pinFile.isEmpty())
            ServiceConfiguration::loadCertificates({pinFile}, &configuration.pinningError);
        Quillon client(configuration);
        const auto outcome = finished(send(client, "GET", QStringLiteral("ping")));
        QCOMPARE(outcome->calls, 1);
        QCOMPARE(outcome->error.code(), code);
        // The call is refused before a task is made, yet the failure callback still comes, once
        // and with a text to show.
        QVERIFY(!outcome->hadTask);
        QVERIFY(!outcome->error.localizedDescription().isEmpty());
        // An empty journal alone would not show a connection that was opened without a request, so
        // the open connections must come down to 0 too.
        QVERIFY(EventLoopQuiet::waitUntil([&] { return server.openConnections() == 0; }));
        QVERIFY(server.journal().isEmpty());
    }

    void pathsResolveBelowABaseWithoutSlash_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("arrives");
        QTest::newRow("plain") << "ping"
                               << "ping";
        // As URL references, "a:b" would be an address with the scheme a, and
        // "//evil.example/ping" would name another host. Both must arrive as plain paths below the
        // base.
        QTest::newRow("looks like a scheme") << "a:b"
                                             << "a:b";
        QTest::newRow("looks like a host") << "//evil.example/ping"
                                           << "//evil.example/ping";
    }
    void pathsResolveBelowABaseWithoutSlash()
    {
        QFETCH(QString, path);
        QFETCH(QString, arrives);
        SandboxServer &server = startServer();
        QUrl base = server.baseUrl();
        // Takes the last slash off the base. By the rules for relative addresses, "ping" would
        // then replace the last segment "internet" instead of going below it, so the client has to
        // put the slash back.
        base.setPath(base.path().chopped(1));
        QVERIFY(!base.path().endsWith(u'/'));
        Quillon client(pinnedTo(base));
        QVERIFY(client.baseURL().path().endsWith(u"/internet/"));
        finished(send(client, "GET", path));
        QCOMPARE(server.journal().size(), 1);
        // The journal gives the path relative to the base, without the query.
        QCOMPARE(server.journal().first().path, arrives);
    }

    // A path sent again, with another query, or after more other paths than the client keeps resolved, arrives
    // where it was sent with its own query.
    void pathsArriveWithTheirOwnQueriesHoweverMany()
    {
        SandboxServer &server = startServer();
        Quillon client(pinnedTo(server.baseUrl()));
        // The same path with two queries, sent one after the other: the second must not go out
        // with the first one's query.
        QStringList sent{QStringLiteral("ping?x=1"), QStringLiteral("ping?x=2")};
        for (int i = 0; i < 300; ++i)
            sent.append(QStringLiteral("item%1?n=%1").arg(i));
        // Comes back to item0 after the 300 others, and to "ping" first without a query and then
        // with a new one. That makes 305 requests in all.
        sent.append({QStringLiteral("item0?n=again"), QStringLiteral("ping"), QStringLiteral("ping?x=3")});
        std::vector<std::unique_ptr<Outcome>> outcomes;
        // The calls are started together and only then waited for, so they overlap; the vector
        // owns their outcomes.
        for (const QString &path : std::as_const(sent))
            outcomes.emplace_back(send(client, "GET", path));
        QVERIFY(QTest::qWaitFor(
            [&] { return std::all_of(outcomes.cbegin(), outcomes.cend(), [](const auto &o) { return o->calls > 0; }); },
            30000));
        QCOMPARE(server.journal().size(), sent.size());
        QStringList arrived;
        // The target is compared as it was sent, with the base's path and the query, because the
        // path alone would not show a query that was mixed up.
        for (const SandboxRequest &request : server.journal())
            arrived.append(QString::fromLatin1(request.target));
        QStringList expected;
        for (const QString &path : std::as_const(sent))
            expected.append(server.baseUrl().path() + path);
        // Calls that overlap may arrive in any order, so both lists are sorted. Duplicates stay in
        // them, so a request sent twice in place of another still shows.
        arrived.sort();
        expected.sort();
        QCOMPARE(arrived, expected);
    }

    void errorBodyTravelsWithTheFailure()
    {
        SandboxServer &server = startServer();
        SandboxFault fault;
        fault.status = 401;
        fault.contentType = "application/json";
        // The doubled backslash leaves a JSON escape in the body for the decoder to resolve.
        fault.body = "{\"code\": \"expired_token\", \"message\": \"Sess\\u00e3o expirada\", \"remaining\": 0}";
        server.setFault("GET", QStringLiteral("ping"), fault);
        Quillon client(pinnedTo(server.baseUrl()));
        const auto outcome = finished(send(client, "GET", QStringLiteral("ping")));
        QCOMPARE(outcome->calls, 1);
        QVERIFY(outcome->failed);
        // The status decides that the call failed, but the body is decoded all the same and goes
        // with the error.
        QCOMPARE(outcome->error.code(), qint64(HttpResponseSerializer::BadStatus));
        const QJsonValue body = outcome->error.responseObject().value<QJsonValue>();
        QCOMPARE(body[QLatin1String("code")], QJsonValue("expired_token"));
        // The body has the number 0 and the client hands it on as the text "0": the JSON decoder
        // gives numbers as text.
        QCOMPARE(body[QLatin1String("remaining")], QJsonValue("0"));
        QCOMPARE(ServerCode::forText(body[QLatin1String("code")].toString()), qint64(ServerCode::InvalidToken));
    }

    void badRepliesEndInOneFailure_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("domain");
        // The first two replies claim to be JSON and fail when they are decoded. The page is
        // refused for its content type, so its error comes from the response serializer's domain.
        QTest::newRow("not json") << QByteArray("application/json") << QByteArray("<html>") << "JsonErrorDomain";
        QTest::newRow("truncated") << QByteArray("application/json") << QByteArray("{\"code\": \"ok\", \"da")
                                   << "JsonErrorDomain";
        QTest::newRow("html page") << QByteArray("text/html") << QByteArray("<html></html>")
                                   << HttpResponseSerializer::errorDomain;
    }
    void badRepliesEndInOneFailure()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, domain);
        SandboxServer &server = startServer();
        SandboxFault fault;
        fault.contentType = contentType;
        fault.body = body;
        server.setFault("GET", QStringLiteral("ping"), fault);
        Quillon client(pinnedTo(server.baseUrl()));
        const auto outcome = finished(send(client, "GET", QStringLiteral("ping")));
        QCOMPARE(outcome->calls, 1);
        QVERIFY(outcome->failed);
        QCOMPARE(outcome->error.domain(), domain);
    }

    void eachTaskDecodesWithItsOwnDecoder()
    {
        SandboxServer &server = startServer();
        SandboxFault slow;
        // Holds the replies back for 300 ms, so that the download is still open when the JSON call
        // starts.
        slow.delayMs = 300;
        server.setFault("GET", QStringLiteral("ping"), slow);
        Quillon client(pinnedTo(server.baseUrl()));

        // A document download: the raw bytes, by the decoder that goes with its task.
        auto *raw = new Outcome;
        // No failure callback is given here: if the download failed, its count would stay 0 and
        // the comparison below would show it.
        DataTask *task = client.dataTaskWithHTTPMethod(
            "GET", QStringLiteral("ping"), {}, {.decoder = std::make_shared<HttpResponseSerializer>()}, nullptr,
            nullptr, [raw](DataTask *, const QVariant &object) { ++raw->calls, raw->object = object; }, nullptr);
        QVERIFY(task);
        // A JSON call started meanwhile decodes with its own.
        const auto json = finished(send(client, "GET", QStringLiteral("ping")));
        // The download may have ended during the wait for the JSON call; finished then sees the
        // count at once and does not wait for another callback.
        const auto document = finished(raw);

        QCOMPARE(document->calls, 1);
        // The plain serializer gives the undecoded bytes, while the JSON call to the same route
        // gives a QJsonValue.
        QCOMPARE(document->object.typeId(), QMetaType::QByteArray);
        QVERIFY(document->object.toByteArray().contains("\"pong\""));
        QCOMPARE(json->calls, 1);
        QCOMPARE(json->object.value<QJsonValue>()[QLatin1String("data")][QLatin1String("pong")], QJsonValue("1"));
    }

    void repliesAboveTheDecodersLimitAreRefused_data()
    {
        QTest::addColumn<bool>("json");
        QTest::addColumn<qint64>("limit"); // 0: the decoder's own
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("refused");
        // One byte above the decoder's own limit: 16 * 1024 * 1024 + 1 = 16777217.
        QTest::newRow("JSON over 16 MB") << true << qint64(0) << HttpResponseSerializer::maximumJsonReplySize + 1
                                         << true;
        // The limit itself is still allowed: 4096 bytes pass and 4097 are refused.
        QTest::newRow("document within its limit") << false << qint64(4096) << qint64(4096) << false;
        QTest::newRow("document over its limit") << false << qint64(4096) << qint64(4097) << true;
        QTest::newRow("JSON within its limit") << true << qint64(4096) << qint64(4096) << false;
        QTest::newRow("JSON over its limit") << true << qint64(4096) << qint64(40000) << true;
    }
    void repliesAboveTheDecodersLimitAreRefused()
    {
        QFETCH(bool, json);
        QFETCH(qint64, limit);
        QFETCH(qint64, size);
        QFETCH(bool, refused);
        // The limits are written out here so that a change to either constant fails this test.
        QCOMPARE(HttpResponseSerializer::maximumJsonReplySize, 16 * 1024 * 1024);
        QCOMPARE(HttpResponseSerializer::maximumDocumentReplySize, 64 * 1024 * 1024);
        SandboxServer &server = startServer();
        server.addRoute("GET", QStringLiteral("big"), [size](const SandboxRequest &) {
            SandboxResponse response;
            response.contentType = "application/json";
            // The two brackets and size - 2 blanks make exactly size bytes, and still valid JSON,
            // so a refusal can only come from the length.
            response.body = "[" + QByteArray(size - 2, ' ') + "]";
            return response;
        });
        Quillon client(pinnedTo(server.baseUrl()));
        std::shared_ptr<HttpResponseSerializer> decoder;
        if (json)
            decoder = std::make_shared<NumberFreeResponseSerializer>();
        else
            decoder = std::make_shared<HttpResponseSerializer>();
        // A limit of 0 in the row means that the decoder is left with the one it was made with.
        if (limit)
            decoder->setMaximumReplySize(limit);
        const auto outcome = finished(send(client, "GET", QStringLiteral("big"), {}, {.decoder = decoder}));
        QCOMPARE(outcome->calls, 1);
        QCOMPARE(outcome->failed, refused);
        if (refused) {
            QCOMPARE(outcome->error.domain(), UrlError::domain);
            QCOMPARE(outcome->error.code(), qint64(UrlError::DataLengthExceedsMaximum));
            QVERIFY(outcome->error.localizedDescription().contains(u"MB"));
        }
    }

    void redirectsStayOnTheSameServer_data()
    {
        QTest::addColumn<QString>("target"); // %1 the server's port, %2 another server's port
        QTest::addColumn<bool>("followed");
        // A redirect is followed only if scheme, host and port all stay the same. "localhost" is
        // refused even though it leads to the same machine, because the host is compared as a
        // name.
        QTest::newRow("same server") << "https://127.0.0.1:%1/internet-banking/api/internet/echo" << true;
        QTest::newRow("relative") << "echo" << true;
        QTest::newRow("another port") << "https://127.0.0.1:%2/internet-banking/api/internet/echo" << false;
        QTest::newRow("another host") << "https://localhost:%1/internet-banking/api/internet/echo" << false;
        QTest::newRow("plain http") << "http://127.0.0.1:%1/internet-banking/api/internet/echo" << false;
    }
    void redirectsStayOnTheSameServer()
    {
        QFETCH(QString, target);
        QFETCH(bool, followed);
        SandboxServer &server = startServer();
        // A second sandbox with the same routes: had the client followed the redirect to it, the
        // request would be in its journal.
        SandboxServer other;
        other.addRoutes(std::make_unique<PingRoutes>());
        QVERIFY(other.listen());
        // Uses replace and not arg, since most targets lack one of the marks or both, and replace
        // then leaves the text alone.
        const QByteArray location = QString(target)
                                        .replace(QStringLiteral("%1"), QString::number(server.port()))
                                        .replace(QStringLiteral("%2"), QString::number(other.port()))
                                        .toUtf8();
        server.addRoute("POST", QStringLiteral("moved"), [location](const SandboxRequest &) {
            SandboxResponse response;
            // A 307 asks for the same method and body again, so following it would hand the
            // password to the new address.
            response.status = 307;
            response.headers.append({"Location", location});
            return response;
        });
        Quillon client(pinnedTo(server.baseUrl()));
        const auto outcome = finished(
            send(client, "POST", QStringLiteral("moved"), {{QStringLiteral("password"), QStringLiteral("secret")}}));
        QCOMPARE(outcome->calls, 1);
        QCOMPARE(outcome->failed, !followed);
        QVERIFY(other.journal().isEmpty());
        if (followed) {
            const QJsonValue data = outcome->object.value<QJsonValue>()[QLatin1String("data")];
            // The echo returns the fields it was sent, so this shows that the body went along with
            // the redirect.
            QCOMPARE(data[QLatin1String("password")], QJsonValue("secret"));
            QCOMPARE(server.journal().size(), 2);
        } else {
            QCOMPARE(outcome->error.domain(), UrlError::domain);
            QCOMPARE(outcome->error.code(), qint64(UrlError::RedirectToOtherServer));
            // Only the first request was made; the redirect was refused before anything was sent
            // to its target.
            QCOMPARE(server.journal().size(), 1);
        }
    }

    void silentServerTimesOut_data()
    {
        QTest::addColumn<bool>("upload");
        QTest::newRow("data task") << false;
        QTest::newRow("upload") << true;
    }
    void silentServerTimesOut()
    {
        QFETCH(bool, upload);
        SandboxServer &server = startServer();
        SandboxFault slow;
        slow.delayMs = 3000;
        // Both routes are slowed, as the row decides whether the ping or the upload to "echo" is
        // sent.
        server.setFault("GET", QStringLiteral("ping"), slow);
        server.setFault("POST", QStringLiteral("echo"), slow);
        // Without a timeout in the configuration, the client takes its own default.
        QCOMPARE(Quillon(pinnedTo(server.baseUrl())).timeout(), Quillon::timeoutMilliseconds);
        // The server answers after 3000 ms and the client gives up after 150, so the reply cannot
        // win the race.
        Quillon client(pinnedTo(server.baseUrl(), 150));
        const auto outcome =
            finished(upload ? sendFile(client, QStringLiteral("echo")) : send(client, "GET", QStringLiteral("ping")));
        QCOMPARE(outcome->calls, 1);
        QVERIFY(outcome->failed);
        QCOMPARE(outcome->error.domain(), UrlError::domain);
        QCOMPARE(outcome->error.code(), qint64(UrlError::TimedOut));
        // The request was already under way when it timed out, so the failure comes with its task,
        // unlike one refused for its configuration.
        QVERIFY(outcome->hadTask);
    }

    // The timeout bounds the whole call, not only silence.
    void drippingServerTimesOut()
    {
        DripServer server;
        QVERIFY(server.isListening());
        // A byte comes every 200 ms, so a timer that began again with every byte would never reach
        // 1000 ms. Only a limit on the whole call can end this one.
        Quillon client(pinnedTo(server.baseUrl(), 1000));
        QElapsedTimer clock;
        clock.start();
        const auto outcome = finished(send(client, "GET", QStringLiteral("ping")));
        QCOMPARE(outcome->calls, 1);
        QVERIFY(outcome->failed);
        QCOMPARE(outcome->error.domain(), UrlError::domain);
        QCOMPARE(outcome->error.code(), qint64(UrlError::TimedOut));
        // Leaves room for a slow machine and for the wait in finished, but stays far below the 200
        // seconds the full reply would take.
        QVERIFY2(clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
    }

    // The server may have acted on a request that changes state before its connection dropped: it is never
    // sent again on its own, and the call fails.
    void aDroppedRequestIsSentOnce_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::newRow("POST") << QByteArray("POST");
        QTest::newRow("PUT") << QByteArray("PUT");
        // A DELETE carries its fields in the path: it goes out without a body.
        QTest::newRow("DELETE") << QByteArray("DELETE");
    }

    void aDroppedRequestIsSentOnce()
    {
        QFETCH(QByteArray, method);
        SandboxServer &server = startServer();
        SandboxFault drop;
        drop.dropConnection = true;
        server.setFault(method, QStringLiteral("echo"), drop);
        Quillon client(pinnedTo(server.baseUrl()));
        const auto outcome = finished(
            send(client, method, QStringLiteral("echo"), {{QStringLiteral("amount"), QStringLiteral("1500")}}));
        QCOMPARE(outcome->calls, 1);
        QVERIFY(outcome->failed);
        QCOMPARE(outcome->error.code(), qint64(UrlError::NetworkConnectionLost));
        // The sandbox records the request although it drops the connection, so a request sent
        // again would make this 2.
        QCOMPARE(server.journal().size(), 1);
    }

    void formBodyAndProgress()
    {
        SandboxServer &server = startServer();
        Quillon client(pinnedTo(server.baseUrl()));
        // Large enough for the upload to report progress, in fields of a length the bank takes.
        QVariantMap fields{{QStringLiteral("name"), QStringLiteral("a b&c=d")}, {QStringLiteral("n"), 5}};
        // A thousand fields of 200 characters, with names from "padding000" to "padding999", make
        // a body of about 212,000 bytes.
        for (int i = 0; i < 1000; ++i)
            fields.insert(QStringLiteral("padding%1").arg(i, 3, 10, QLatin1Char('0')), QString(200, u'x'));
        Progress lastUpload;
        int downloads = 0;
        Outcome outcome;
        client.dataTaskWithHTTPMethod(
            "POST", QStringLiteral("echo"), fields, {}, [&](const Progress &progress) { lastUpload = progress; },
            [&](const Progress &) { ++downloads; },
            [&](DataTask *, const QVariant &object) { ++outcome.calls, outcome.object = object; },
            [&](DataTask *, const Error &error) { ++outcome.calls, outcome.error = error; });
        QTRY_COMPARE_WITH_TIMEOUT(outcome.calls, 1, 10000);
        const QJsonValue data = outcome.object.value<QJsonValue>()[QLatin1String("data")];
        QCOMPARE(data[QLatin1String("name")], QJsonValue("a b&c=d"));
        QCOMPARE(data[QLatin1String("n")], QJsonValue("5"));
        // The fields go out in the order of the map's keys, so "n" comes before "name" and the
        // padding follows. The blank, & and = inside a value are percent-encoded; left as they
        // are, the last two would split the value into other fields.
        QVERIFY(server.journal().first().body.startsWith("n=5&name=a%20b%26c%3Dd&padding000=xxx"));
        QVERIFY(lastUpload.totalUnitCount > 0);
        // The last report must be the complete upload, not one from somewhere on the way.
        QCOMPARE(lastUpload.fractionCompleted(), 1.0);
        QVERIFY(downloads > 0);
    }

    void errorCodes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("code");
        // The codes are written as numbers and not as ServerCode's constants, so that renumbering
        // a constant fails here. Several texts share a code: four of them stand for -100001.
        QTest::newRow("invalid_token_for_channel") << "invalid_token_for_channel" << -100001LL;
        QTest::newRow("token_not_found") << "token_not_found" << -100001LL;
        QTest::newRow("expired_token") << "expired_token" << -100001LL;
        QTest::newRow("401") << "401" << -100001LL;
        QTest::newRow("wrong_challenge") << "wrong_challenge" << -100002LL;
        QTest::newRow("invalid_remember_me_token") << "invalid_remember_me_token" << -100003LL;
        QTest::newRow("remember_me_token_max_tries_reached") << "remember_me_token_max_tries_reached" << -100003LL;
        QTest::newRow("invalid_password") << "invalid_password" << -100004LL;
        QTest::newRow("max_tries_invalid_password") << "max_tries_invalid_password" << -100005LL;
        QTest::newRow("session_replaced") << "session_replaced" << -100006LL;
        // The texts are compared with their letter case: "EXPIRED_TOKEN" is unknown and gives 0,
        // as do a null text and "ok".
        QTest::newRow("other letter case") << "EXPIRED_TOKEN" << 0LL;
        QTest::newRow("none") << QString() << 0LL;
        QTest::newRow("unknown") << "ok" << 0LL;
    }
    void errorCodes()
    {
        QFETCH(QString, text);
        QFETCH(qint64, code);
        QCOMPARE(ServerCode::forText(text), code);
    }
};

NORVIK_TEST_GUILESS_MAIN(TestQuillon)
} // namespace TestQuillonScope
#include "TestQuillon.moc"
