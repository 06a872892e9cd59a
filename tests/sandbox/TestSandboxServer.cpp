#include "SandboxHttps.h"
#include "ScaledBodyLimits.h"
#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxLog.h"
#include "sandbox/SandboxServer.h"
#include "support/EventLoopQuiet.h"
#include "support/PingRoutes.h"
#include "support/TestRegistry.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslError>
#include <QTest>
#include <QTimer>

#include <QSslSocket>
#include <QTcpSocket>

#include <algorithm>
#include <memory>
#include <vector>

namespace TestSandboxServerScope {

using Reply = SandboxHttps::Reply;

// Filled by captureLog and kept from one test to the next, so a test clears it before installing
// the handler.
QStringList capturedLog;

// A free function, because qInstallMessageHandler takes a plain function pointer that can carry no
// test object; what it hears goes to capturedLog. While it is installed, messages of other
// categories are dropped, not passed on to the handler before it.
void captureLog(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // qstrcmp also takes a null pointer, which a message without a category may carry.
    if (qstrcmp(context.category, "norvik.sandbox") == 0)
        capturedLog.append(message);
}

// Takes what is left to read from the reply, so it works once per reply: a second call finds no
// bytes and gives an empty object. A body that is not a JSON object gives an empty one too, and
// the caller's comparisons then fail on missing values.
QJsonObject replyObject(QNetworkReply *reply)
{
    return QJsonDocument::fromJson(reply->readAll()).object();
}

// Qt Test runs the private slots in the order they are declared; a slot ending in _data fills the
// table for the slot of the same name, which then runs once per row. A new test must be declared
// here as a slot to be run at all.
class TestSandboxServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void answersPingOverHttpsWithFullChain();
    void journalKeepsQueryAndHeadersAsSent();
    void bodyFieldsAreParsed_data();
    void bodyFieldsAreParsed();
    void malformedJsonBodyIsRefused_data();
    void malformedJsonBodyIsRefused();
    void placeholdersCaptureOneDecodedSegment_data();
    void placeholdersCaptureOneDecodedSegment();
    void unknownRoutesGiveNotFoundEnvelope_data();
    void unknownRoutesGiveNotFoundEnvelope();
    void faultReplacesReplyWithoutRunningRoute();
    void everyReplySaysWhenItWasMade();
    void delayedFaultLeavesEventLoopRunning();
    void delayedReplySurvivesClientAndServerLeaving();
    void droppedReplyWaitsItsDelay();
    void untrustedIdentityFailsHandshake_data();
    void untrustedIdentityFailsHandshake();
    void logLineHidesSecrets_data();
    void logLineHidesSecrets();
    void logLineNeverHoldsAWholeBody();
    void silentConnectionsDoNotStopTheListener();
    void connectionsAreCapped();
    void heldConnectionsLeaveRoomForANewClient();
    void connectionsInsideRequestsLeaveRoomForANewClient();
    void connectionsWaitingForTheBankKeepTheirPlaces();
    void deletingTheServerClosesEveryConnection();
    void silentHandshakesAreClosed();
    void journalKeepsBoundedBodiesAndEntries();
    void journalIsBoundedByBytes();
    void journalCountsWhatEmptyPairsHold();
    void bodiesInFlightShareOneBudget();
    void unreadableRequestsAreRefused_data();
    void unreadableRequestsAreRefused();
    void theLargestBodyIsAccepted();
    void quietConnectionsAreClosed();
    void trickledRequestIsCut_data();
    void trickledRequestIsCut();
    void connectionCloseIsHonoured();
    void pipelinedRequestsAreAnsweredInOrder();

private:
    using Silent = std::vector<std::unique_ptr<QTcpSocket>>;
    // Connections to the server that never start TLS, from the local address peer, once all are established.
    Silent connectSilently(int count, const QString &peer = QStringLiteral("127.0.0.1"));
    // A TLS connection that trusts only the sandbox CA, once its handshake is done; null if it fails.
    std::unique_ptr<QSslSocket> connectEncrypted();
    QUrl at(const QString &relative) const;
    // Only starts the request: the caller passes the reply to SandboxHttps::finish to wait for it,
    // so several can be under way at once.
    Reply send(const QByteArray &method, const QUrl &url, const QByteArray &body = {},
               const QByteArray &contentType = {}, const SandboxHttps::Headers &headers = {});

    // Read once for the whole run; compared with the end of the server's chain, and trusted by
    // sockets a test sets up by itself.
    QSslCertificate m_ca;
    // Owned by hand: made in init and deleted in cleanup, so it must not be used between the two.
    SandboxHttps *m_https = nullptr;
    // Replaced or deleted early by some tests. One that deletes it sets it to null, so that
    // cleanup does not delete it twice.
    SandboxServer *m_server = nullptr;
};

// Runs once, before the first test. The file must hold exactly one certificate; a failure here
// keeps the test functions from running, as none of their handshakes could be judged without it.
void TestSandboxServer::initTestCase()
{
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(SandboxServer::caCertificatePath());
    QCOMPARE(certificates.size(), 1);
    m_ca = certificates.first();
}

// Runs before each test function and each data row, so routes, faults, limits and journal entries
// of one row never reach the next. If it fails, Qt Test does not run that row.
void TestSandboxServer::init()
{
    m_https = new SandboxHttps;
    m_server = new SandboxServer(SandboxServer::Identity::Trusted, this);
    m_server->addRoutes(std::make_unique<PingRoutes>());
    // listen gives the port it took, and 0 counts as failure. The port is not fixed, so addresses
    // are built from the server itself.
    QVERIFY(m_server->listen() != 0);
}

// Runs after each row, even a failed one. The server pointer may be null here, which delete
// accepts; init sets both pointers again before they are next used.
void TestSandboxServer::cleanup()
{
    delete m_https;
    delete m_server;
}

QUrl TestSandboxServer::at(const QString &relative) const
{
    return SandboxHttps::at(*m_server, relative);
}

Reply TestSandboxServer::send(const QByteArray &method, const QUrl &url, const QByteArray &body,
                              const QByteArray &contentType, const SandboxHttps::Headers &headers)
{
    return m_https->send(method, url, body, contentType, headers);
}

// The whole path of a plain success: address, handshake, certificate chain, content type and
// envelope.
void TestSandboxServer::answersPingOverHttpsWithFullChain()
{
    // The base address ends in a slash; without it, resolving "ping" against it would replace the
    // last segment instead of adding one.
    QCOMPARE(m_server->baseUrl().toString(),
             QStringLiteral("https://127.0.0.1:%1/internet-banking/api/internet/").arg(m_server->port()));

    const Reply reply = send("GET", at(QStringLiteral("ping")));
    QVERIFY(SandboxHttps::finish(reply.get()));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    QCOMPARE(reply->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("application/json"));

    // Two certificates: the server's own first, then the CA that signed it, which must be the very
    // one the tests trust.
    const QList<QSslCertificate> chain = reply->sslConfiguration().peerCertificateChain();
    QCOMPARE(chain.size(), 2);
    QCOMPARE(chain.last(), m_ca);

    const QJsonObject envelope = replyObject(reply.get());
    QCOMPARE(envelope.value(u"code").toString(), QStringLiteral("ok"));
    QCOMPARE(envelope.value(u"errorLevel").toString(), QStringLiteral("INFO"));
    QVERIFY(envelope.contains(u"message"));
    QCOMPARE(envelope.value(u"data").toObject(), QJsonObject({{QStringLiteral("pong"), QStringLiteral("1")}}));
    // The key is absent, not merely null, when nothing is asked of the client.
    QVERIFY(!envelope.contains(u"challenge"));
}

// Sends one request whose query mixes encodings, then reads it back from three places: the signal,
// the journal and the captured log line.
void TestSandboxServer::journalKeepsQueryAndHeadersAsSent()
{
    // Must exist before the request is sent, as a spy counts only what is emitted after it was
    // made.
    QSignalSpy received(m_server, &SandboxServer::requestReceived);
    capturedLog.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureLog);
    const Reply reply = send("GET", at(QStringLiteral("ping?clientApp=ios&token=a%2Bb%26c&note=x+y%20z&flag")), {}, {},
                             {{"X-Probe", "42"}});
    const bool finished = SandboxHttps::finish(reply.get());
    // Put back before the first check: a failing QVERIFY returns from the function at once and
    // would leave captureLog installed for the tests that follow.
    qInstallMessageHandler(previous);
    QVERIFY(finished);
    QCOMPARE(received.size(), 1);

    const QList<SandboxRequest> journal = m_server->journal();
    QCOMPARE(journal.size(), 1);
    const SandboxRequest &request = journal.first();
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.path, QStringLiteral("ping"));
    // Pairs keep the order they were sent in and are split before they are decoded: the %26 in
    // "a%2Bb%26c" becomes an "&" inside the value and not a separator. In "x+y%20z" both the plus
    // and %20 become spaces. "flag", with no "=", is kept with an empty value.
    const QList<QPair<QString, QString>> query{{QStringLiteral("clientApp"), QStringLiteral("ios")},
                                               {QStringLiteral("token"), QStringLiteral("a+b&c")},
                                               {QStringLiteral("note"), QStringLiteral("x y z")},
                                               {QStringLiteral("flag"), QString()}};
    QCOMPARE(request.query.pairs, query);
    QCOMPARE(request.query.value(QStringLiteral("token")), QStringLiteral("a+b&c"));
    // A key sent without a value still counts as present, unlike one that was never sent.
    QVERIFY(request.query.contains(QStringLiteral("flag")));
    QVERIFY(!request.query.contains(QStringLiteral("missing")));
    // Sent as "X-Probe" and asked for in lower case: the case of a header's name must not matter.
    QCOMPARE(request.header("x-probe"), QByteArray("42"));

    // The log shows the request, but not the token.
    QCOMPARE(capturedLog.size(), 1);
    QVERIFY(capturedLog.first().contains(QStringLiteral("clientApp=ios")));
    QVERIFY(!capturedLog.first().contains(QStringLiteral("a+b")));

    // Clears the entries while the server goes on listening.
    m_server->clearJournal();
    QVERIFY(m_server->journal().isEmpty());
}

// One row for each way a body is read: as a form, as JSON, or not at all.
void TestSandboxServer::bodyFieldsAreParsed_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QJsonObject>("fields");

    // Form values stay texts as sent, so "10.50" keeps its last zero, where the JSON row's 10.5 is
    // a number. "p%26w%2B1" decodes to "p&w+1", while the bare plus in "ana+maria" is a space.
    QTest::newRow("form") << QByteArray("application/x-www-form-urlencoded")
                          << QByteArray("user=ana+maria&password=p%26w%2B1&amount=10.50")
                          << QJsonObject{{"user", "ana maria"}, {"password", "p&w+1"}, {"amount", "10.50"}};
    // The charset parameter after the type must not keep the body from being taken for JSON.
    QTest::newRow("json") << QByteArray("application/json; charset=utf-8")
                          << QByteArray(R"({"user":"ana maria","pin":"1234","amount":10.5,"list":[1,2]})")
                          << QJsonObject{
                                 {"user", "ana maria"}, {"pin", "1234"}, {"amount", 10.5}, {"list", QJsonArray{1, 2}}};
    QTest::newRow("other type is kept raw only") << QByteArray("text/plain") << QByteArray("user=ana") << QJsonObject();
}

// The echo route sends back the fields it was given, so the comparison covers what a route sees;
// the journal is then held to the same fields and to the raw bytes.
void TestSandboxServer::bodyFieldsAreParsed()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QJsonObject, fields);

    const Reply reply = send("POST", at(QStringLiteral("echo")), body, contentType);
    QVERIFY(SandboxHttps::finish(reply.get()));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(replyObject(reply.get()).value(u"data").toObject(), fields);

    // value(0) gives a default request when the journal is empty, so a missing entry fails the
    // comparisons below instead of reading past the list's end.
    const SandboxRequest request = m_server->journal().value(0);
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.body, body);
    QCOMPARE(request.bodyFields(), fields);
    // In the row with no fields this expects an empty text: asking for an absent field is no
    // error.
    QCOMPARE(request.field(QStringLiteral("user")), fields.value(u"user").toString());
}

// Bodies sent as JSON that cannot give an object of fields, each for a different reason.
void TestSandboxServer::malformedJsonBodyIsRefused_data()
{
    QTest::addColumn<QByteArray>("body");
    // The bytes ff and fe occur nowhere in valid UTF-8; the JSON around them is well formed.
    QTest::newRow("invalid UTF-8") << QByteArray("{\"user\":\"ana\xff\xfe\"}");
    // The brackets balance, 2000 opened and 2000 closed, so the text is not refused for being cut
    // short.
    QTest::newRow("too deep") << QByteArray(2000, '[') + QByteArray(2000, ']');
    QTest::newRow("not JSON") << QByteArray("user=ana");
    QTest::newRow("cut short") << QByteArray("{\"user\":");
    // Valid JSON, but an array has no named fields for a route to read.
    QTest::newRow("an array") << QByteArray("[1,2]");
}

// Each row goes out as application/json, the form text included: the declared type decides how a
// body is read, and the server does not fall back to another reading when that fails.
void TestSandboxServer::malformedJsonBodyIsRefused()
{
    QFETCH(QByteArray, body);
    const Reply reply = send("POST", at(QStringLiteral("echo")), body, "application/json");
    QVERIFY(SandboxHttps::finish(reply.get()));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 400);
    QCOMPARE(replyObject(reply.get()).value(u"code").toString(), QStringLiteral("invalid_request"));
}

// Rows of path, expected status, the route that answers and the text it captures. The pattern has
// three segments, and a path must have as many to match.
void TestSandboxServer::placeholdersCaptureOneDecodedSegment_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("id");

    QTest::newRow("plain") << "accounts/123/movements" << 200 << "any"
                           << "123";
    // The path is split at its slashes before it is decoded, so the slash from %2F stays inside
    // the one segment and the capture is "a/b c".
    QTest::newRow("encoded slash and space") << "accounts/a%2Fb%20c/movements" << 200 << "any"
                                             << "a/b c";
    // Only in a query or a form does a plus stand for a space.
    QTest::newRow("plus stays a plus in a path") << "accounts/a+b/movements" << 200 << "any"
                                                 << "a+b";
    QTest::newRow("literal wins") << "accounts/summary/movements" << 200 << "summary"
                                  << "";
    QTest::newRow("two segments") << "accounts/1/2/movements" << 404 << ""
                                  << "";
    // Two slashes in a row enclose an empty segment, which still counts as one: the path has three
    // segments and the capture is empty.
    QTest::newRow("empty segment") << "accounts//movements" << 200 << "any"
                                   << "";
    // The last slash starts a fourth, empty segment, so the path no longer matches the three of
    // the pattern.
    QTest::newRow("trailing slash") << "accounts/1/movements/" << 404 << ""
                                    << "";
}

void TestSandboxServer::placeholdersCaptureOneDecodedSegment()
{
    QFETCH(QString, relative);
    QFETCH(int, status);
    QFETCH(QString, route);
    QFETCH(QString, id);

    // Routes can be added while the server is already listening. This one is added before the
    // literal route below, so the "literal wins" row shows that the order of adding does not
    // decide which one answers.
    m_server->addRoute("GET", QStringLiteral("accounts/{id}/movements"), [](const SandboxRequest &request) {
        return SandboxResponse::json(QJsonObject{{"route", "any"}, {"id", request.args.value(QStringLiteral("id"))}});
    });
    m_server->addRoute("GET", QStringLiteral("accounts/summary/movements"), [](const SandboxRequest &) {
        return SandboxResponse::json(QJsonObject{{"route", "summary"}});
    });

    const Reply reply = send("GET", at(relative));
    QVERIFY(SandboxHttps::finish(reply.get()));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
    // A refused path has neither a route nor a capture to compare.
    if (status != 200)
        return;
    const QJsonObject object = replyObject(reply.get());
    QCOMPARE(object.value(u"route").toString(), route);
    QCOMPARE(object.value(u"id").toString(), id);
    // Only the route with a placeholder leaves a capture in the journal entry.
    if (route == u"any")
        QCOMPARE(m_server->journal().value(0).args.value(QStringLiteral("id")), id);
}

// The journal path is relative for addresses under the base path, and whole, with its leading
// slash, for others.
void TestSandboxServer::unknownRoutesGiveNotFoundEnvelope_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("journalPath");

    QTest::newRow("unknown path") << QByteArray("GET") << "nothing/here"
                                  << "nothing/here";
    // A known path asked for with another method gets the same 404 as an unknown path, not a 405.
    QTest::newRow("wrong method") << QByteArray("POST") << "ping"
                                  << "ping";
    QTest::newRow("outside the base path") << QByteArray("GET") << "/other/ping"
                                           << "/other/ping";
}

// A request that no route takes still gets a full JSON envelope, and still leaves a journal entry.
void TestSandboxServer::unknownRoutesGiveNotFoundEnvelope()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, url);
    QFETCH(QString, journalPath);

    // A path with a leading "/" leaves the base path.
    const Reply reply = send(method, url.startsWith(u'/') ? m_server->baseUrl().resolved(QUrl(url)) : at(url));
    QVERIFY(SandboxHttps::finish(reply.get()));
    QCOMPARE(reply->error(), QNetworkReply::ContentNotFoundError);
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
    const QJsonObject envelope = replyObject(reply.get());
    QCOMPARE(envelope.value(u"code").toString(), QStringLiteral("not_found"));
    QCOMPARE(envelope.value(u"errorLevel").toString(), QStringLiteral("ERROR"));
    QVERIFY(envelope.contains(u"data"));

    const QList<SandboxRequest> journal = m_server->journal();
    QVERIFY(!journal.isEmpty());
    QCOMPARE(journal.last().method, method);
    QCOMPARE(journal.last().path, journalPath);
}

// A fault that sets a status answers in the route's place, so the route must not run; the request
// is journalled all the same. The count of runs is what tells a replaced reply from one altered
// after the route ran.
void TestSandboxServer::faultReplacesReplyWithoutRunningRoute()
{
    // The route holds a reference to this local, so no request may reach that route once the
    // function has returned.
    int runs = 0;
    m_server->addRoute("POST", QStringLiteral("transfers/{id}"), [&runs](const SandboxRequest &) {
        ++runs;
        return SandboxResponse::envelope(QStringLiteral("ok"), QString());
    });
    SandboxFault down;
    down.status = 500;
    down.contentType = "text/html";
    down.body = "<html>down</html>";
    // Given as the route's own pattern, the fault holds for each path the pattern takes,
    // "transfers/7" among them.
    m_server->setFault("POST", QStringLiteral("transfers/{id}"), down);

    const Reply failed =
        send("POST", at(QStringLiteral("transfers/7")), "amount=1", "application/x-www-form-urlencoded");
    QVERIFY(SandboxHttps::finish(failed.get()));
    QCOMPARE(failed->error(), QNetworkReply::InternalServerError);
    QCOMPARE(failed->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 500);
    QCOMPARE(failed->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("text/html"));
    QCOMPARE(failed->readAll(), QByteArray("<html>down</html>"));
    QCOMPARE(runs, 0);
    QCOMPARE(m_server->journal().size(), 1);

    // A fault on one concrete path leaves the route's other paths alone.
    m_server->clearFaults();
    // Only the status is set, so the reply is expected with an empty body and not an envelope.
    SandboxFault unavailable;
    unavailable.status = 503;
    m_server->setFault("POST", QStringLiteral("transfers/8"), unavailable);
    const Reply other =
        send("POST", at(QStringLiteral("transfers/7")), "amount=1", "application/x-www-form-urlencoded");
    const Reply faulted =
        send("POST", at(QStringLiteral("transfers/8")), "amount=1", "application/x-www-form-urlencoded");
    QVERIFY(SandboxHttps::finish(other.get()) && SandboxHttps::finish(faulted.get()));
    QCOMPARE(other->error(), QNetworkReply::NoError);
    QCOMPARE(faulted->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 503);
    QVERIFY(faulted->readAll().isEmpty());
    // Still counted from the start of the test: 0 after the first fault, then 1 from
    // "transfers/7"; "transfers/8" met its fault and added nothing.
    QCOMPARE(runs, 1);
}

// As a server does, every reply has a Date: the bank's clock when it made the reply, the system's until one is set.
void TestSandboxServer::everyReplySaysWhenItWasMade()
{
    // No clock is set yet, so this reply should state the system's time.
    const Reply systems = send("GET", at(QStringLiteral("ping")));
    QVERIFY(SandboxHttps::finish(systems.get()));
    const QByteArray date = systems->rawHeader("Date");
    // The C locale reads the English day and month names whatever the machine's language. The
    // quoted 'GMT' is matched as plain text and sets no time zone, so the date and time parsed are
    // taken for UTC explicitly in the next step.
    const QDateTime stated = QLocale::c().toDateTime(QString::fromLatin1(date), u"ddd, dd MMM yyyy HH:mm:ss 'GMT'"_qs);
    QVERIFY2(qAbs(QDateTime(stated.date(), stated.time(), Qt::UTC).secsTo(QDateTime::currentDateTimeUtc())) <= 5,
             date.constData());

    // A fixed time with single digits, so that the header must pad them: 9:05:07 is written as
    // 09:05:07. It also makes the expected text the same for each reply below.
    m_server->setClock([] { return QDateTime(QDate(2026, 3, 14), QTime(9, 5, 7), Qt::UTC); });
    SandboxFault down;
    down.status = 500;
    m_server->setFault("GET", QStringLiteral("down"), down);
    SandboxFault late;
    late.delayMs = 50;
    m_server->setFault("POST", QStringLiteral("echo"), late);
    // Replies made in four different ways must carry the same date: by a route, for a path with no
    // route, by a fault in a route's place, and by a route whose answer is held back 50 ms.
    std::vector<Reply> replies;
    replies.push_back(send("GET", at(QStringLiteral("ping"))));
    replies.push_back(send("GET", at(QStringLiteral("nothing"))));
    replies.push_back(send("GET", at(QStringLiteral("down"))));
    replies.push_back(send("POST", at(QStringLiteral("echo")), "{}", "application/json"));
    for (const Reply &reply : replies) {
        QVERIFY(SandboxHttps::finish(reply.get()));
        QCOMPARE(reply->rawHeader("Date"), QByteArray("Sat, 14 Mar 2026 09:05:07 GMT"));
    }
}

// A fault with a delay and no status lets the route answer but sends the answer late. Meanwhile
// the server must serve others, so the delay has to be a wait in the event loop and not a block of
// the thread.
void TestSandboxServer::delayedFaultLeavesEventLoopRunning()
{
    SandboxFault slowly;
    slowly.delayMs = 600;
    m_server->setFault("GET", QStringLiteral("ping"), slowly);

    QElapsedTimer clock;
    // Started before the request is sent, so the measured time cannot come out shorter than the
    // server's own wait for any reason but the timer itself.
    clock.start();
    const Reply slow = send("GET", at(QStringLiteral("ping")));
    const Reply quick = send("POST", at(QStringLiteral("echo")), "a=1", "application/x-www-form-urlencoded");
    QVERIFY(SandboxHttps::finish(quick.get()));
    QCOMPARE(quick->error(), QNetworkReply::NoError);
    // The quick request was sent second and is answered first: had the delay blocked the thread,
    // the slow reply would have come before it.
    QVERIFY(!slow->isFinished());

    QVERIFY(SandboxHttps::finish(slow.get()));
    // Leaves 50 ms for a timer that fires a little early: of the 600 ms asked for, at least 550
    // must have passed.
    QVERIFY2(clock.elapsed() >= slowly.delayMs - 50, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(slow->error(), QNetworkReply::NoError);
    QCOMPARE(replyObject(slow.get()).value(u"data").toObject().value(u"pong").toString(), QStringLiteral("1"));
    QCOMPARE(m_server->journal().size(), 2);
}

// A reply dropped after a delay: the route runs at once, the client waits the delay and then loses its connection.
void TestSandboxServer::droppedReplyWaitsItsDelay()
{
    int runs = 0;
    // Unlike a fault with a status, a dropped reply lets the route run: its effects happen, and
    // only the answer is lost, as when a connection breaks after a transfer was taken.
    m_server->addRoute("POST", QStringLiteral("transfers/{id}"), [&runs](const SandboxRequest &) {
        ++runs;
        return SandboxResponse::envelope(QStringLiteral("ok"), QString());
    });
    const SandboxFault cut{.delayMs = 200, .dropReply = true};
    m_server->setFault("POST", QStringLiteral("transfers/{id}"), cut);

    QElapsedTimer clock;
    clock.start();
    const Reply lost = send("POST", at(QStringLiteral("transfers/7")), "amount=1", "application/x-www-form-urlencoded");
    // Waits for the route alone, then looks at once whether the client is still waiting: the 200
    // ms of delay are the time in which the two can be told apart.
    QVERIFY(QTest::qWaitFor([&runs] { return runs == 1; }));
    QVERIFY(!lost->isFinished());
    QVERIFY(SandboxHttps::finish(lost.get()));
    QVERIFY2(clock.elapsed() >= cut.delayMs - 50, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(lost->error(), QNetworkReply::RemoteHostClosedError);
    // This bare client sends the request again on its own when the connection drops: each time the route ran.
    QCOMPARE(runs, m_server->journal().size());
}

// A reply that waits out its delay can lose either end first. The test takes away the client, then
// the server, and expects no harm to the one that stays.
void TestSandboxServer::delayedReplySurvivesClientAndServerLeaving()
{
    SandboxFault slowly;
    slowly.delayMs = 200;
    m_server->setFault("GET", QStringLiteral("ping"), slowly);

    // The client gives up while its reply waits; the server carries on.
    QSignalSpy received(m_server, &SandboxServer::requestReceived);
    const Reply abandoned = send("GET", at(QStringLiteral("ping")));
    // The client must not give up before the request has arrived, or no reply would be waiting.
    // The signal shows that the server has it.
    QVERIFY(received.wait());
    abandoned->abort();
    // The server learns of the lost client only through the event loop; the next request is sent
    // once it has let the connection go.
    QTRY_COMPARE(m_server->openConnections(), 0);
    // Without this the next request would meet the delay as well.
    m_server->clearFaults();
    const Reply next = send("GET", at(QStringLiteral("ping")));
    QVERIFY(SandboxHttps::finish(next.get()));
    QCOMPARE(next->error(), QNetworkReply::NoError);

    // The server goes while a reply waits.
    m_server->setFault("GET", QStringLiteral("ping"), slowly);
    const Reply orphan = send("GET", at(QStringLiteral("ping")));
    QVERIFY(received.wait());
    // Deleted with the reply still due. The pointer is then set to null, so cleanup has nothing
    // left to delete.
    delete m_server;
    m_server = nullptr;
    QVERIFY(SandboxHttps::finish(orphan.get()));
    // Which error the client sees depends on how the connection ends, so any error will do.
    QVERIFY(orphan->error() != QNetworkReply::NoError);
    QVERIFY(EventLoopQuiet::waitUntil([] { return true; }));
}

// Each identity goes with the error that must be among those the client reports.
void TestSandboxServer::untrustedIdentityFailsHandshake_data()
{
    QTest::addColumn<SandboxServer::Identity>("identity");
    QTest::addColumn<QSslError::SslError>("expected");

    // The chain ends in a root that is not among the client's trusted ones.
    QTest::newRow("impostor") << SandboxServer::Identity::Impostor << QSslError::SelfSignedCertificateInChain;
    // Here the fault is in the name: the certificate is not for the host the client asked for.
    QTest::newRow("wrong host") << SandboxServer::Identity::WrongHost << QSslError::HostNameMismatch;
}

// A client that refuses the certificate must stop at the handshake, before any byte of its request
// is sent; the server's signal and journal show that none arrived.
void TestSandboxServer::untrustedIdentityFailsHandshake()
{
    QFETCH(SandboxServer::Identity, identity);
    QFETCH(QSslError::SslError, expected);

    // The server from init has the trusted identity, so it is replaced by one made with the row's
    // identity. Routes belong to the server they were added to and are added again.
    delete m_server;
    m_server = new SandboxServer(identity, this);
    m_server->addRoutes(std::make_unique<PingRoutes>());
    QVERIFY(m_server->listen() != 0);
    QSignalSpy received(m_server, &SandboxServer::requestReceived);

    const Reply reply = send("GET", at(QStringLiteral("ping")));
    // Made after the request but before the event loop runs again, which is early enough: the
    // reply reports its TLS errors from the loop.
    QSignalSpy sslErrors(reply.get(), &QNetworkReply::sslErrors);
    QVERIFY(SandboxHttps::finish(reply.get()));
    QCOMPARE(reply->error(), QNetworkReply::SslHandshakeFailedError);
    QCOMPARE(sslErrors.size(), 1);
    // The first of the two calls picks the one emission, the second its one argument, the list of
    // errors.
    const auto errors = sslErrors.first().first().value<QList<QSslError>>();
    // One handshake can report several errors at once, so the expected one need only be among
    // them.
    QVERIFY(std::any_of(errors.cbegin(), errors.cend(), [&](const QSslError &e) { return e.error() == expected; }));
    QCOMPARE(received.size(), 0);
    QVERIFY(m_server->journal().isEmpty());
}

// Values that must be hidden all hold one marker word, so a single search of the line finds any
// that got through; the last column lists what the line must still show, names of hidden fields
// included.
void TestSandboxServer::logLineHidesSecrets_data()
{
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QByteArray>("form");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("query token") << QByteArray("clientApp=ios&token=SECRET1&appVersion=2") << QByteArray()
                                 << QByteArray() << QStringList{"clientApp=ios", "token=***", "appVersion=2"};
    QTest::newRow("form passwords and device token")
        << QByteArray() << QByteArray("user=ana&password=SECRET1&newPassword=SECRET2&deviceToken=SECRET3")
        << QByteArray() << QStringList{"user=ana", "password=***", "newPassword=***", "deviceToken=***"};
    // Names are not matched by any part of them: "spin" holds "pin" and is shown, and so is
    // "challengeId" beside the hidden "challengeResponse".
    QTest::newRow("form pin and challenge answer")
        << QByteArray() << QByteArray("pin=SECRET1&challengeId=77&challengeResponse=SECRET2&spin=top") << QByteArray()
        << QStringList{"pin=***", "challengeId=77", "challengeResponse=***", "spin=top"};
    // Hiding ignores case, as with "PIN" and "Token", and reaches into nested objects and into
    // objects within lists. "opinion" also holds "pin" and stays readable.
    QTest::newRow("json, nested and any case")
        << QByteArray("Token=SECRET0") << QByteArray()
        << QByteArray(
               R"({"PIN":"SECRET1","answer":{"challengeResponse":"SECRET2"},"list":[{"rememberMeToken":"SECRET3"}],"opinion":"yes"})")
        << QStringList{"Token=***", R"("PIN":"***")", R"("challengeResponse":"***")", R"("rememberMeToken":"***")",
                       R"("opinion":"yes")"};
    // A hidden name whose value is an object is replaced whole, so the names inside it do not show
    // either.
    QTest::newRow("secret as an object") << QByteArray() << QByteArray()
                                         << QByteArray(R"({"password":{"old":"SECRET1","new":"SECRET2"}})")
                                         << QStringList{R"("password":"***")"};
}

// Builds the request by hand and asks for its log line, so neither the network nor a route can
// change what is being tested.
void TestSandboxServer::logLineHidesSecrets()
{
    QFETCH(QByteArray, query);
    QFETCH(QByteArray, form);
    QFETCH(QByteArray, json);
    QFETCH(QStringList, shown);

    SandboxRequest request;
    request.method = "POST";
    request.path = QStringLiteral("login");
    request.query = SandboxFields::parse(query);
    request.form = SandboxFields::parse(form);
    // A row without JSON gives no bytes to parse, and the result is an empty object.
    request.json = QJsonDocument::fromJson(json).object();
    // The raw body holds the same values unmasked, so a line that copied the body would fail the
    // search below.
    request.body = json.isEmpty() ? form : json;

    const QString line = SandboxLog::requestLine(request);
    QVERIFY2(line.startsWith(QStringLiteral("POST login")), qPrintable(line));
    QVERIFY2(!line.contains(QStringLiteral("SECRET")), qPrintable(line));
    // Hiding too much is a failure as well: a line without the ordinary fields would be of no use
    // to a reader.
    for (const QString &text : shown)
        QVERIFY2(line.contains(text), qPrintable(QStringLiteral("%1 lacks %2").arg(line, text)));
}

// However much a client sends, its log line must stay short, so each kind of bulk is tried: a long
// text, a long list, a long field name and a long form value.
void TestSandboxServer::logLineNeverHoldsAWholeBody()
{
    SandboxRequest request;
    request.method = "POST";
    request.path = QStringLiteral("transfers");
    QJsonArray many;
    for (int i = 0; i < 5000; ++i)
        many.append(QStringLiteral("item"));
    // A million characters in one value, 5000 items in one list and a name of 500 characters, all
    // in one object, so that the cuts must hold together within one line.
    request.json = QJsonObject{{QStringLiteral("description"), QString(1000000, u'd')},
                               {QStringLiteral("list"), many},
                               {QString(500, u'k'), QStringLiteral("v")}};
    request.form = SandboxFields::parse("note=" + QByteArray(1000000, 'n'));

    const QString line = SandboxLog::requestLine(request);
    QVERIFY2(line.size() < 4096, qPrintable(line.left(200)));
    // A text that is cut says how long it was, and the list below how many items it had, so the
    // line still tells the size of what was sent.
    QVERIFY(line.contains(QStringLiteral("...<1000000 characters>")));
    QVERIFY(line.contains(QStringLiteral("...<5000 items>")));
    // With the JSON gone, the same request is logged by its form, whose value of a million
    // characters must be cut too.
    request.json = {};
    const QString formLine = SandboxLog::requestLine(request);
    QVERIFY2(formLine.size() < 4096, qPrintable(formLine.left(200)));
    QVERIFY(formLine.contains(QStringLiteral("note=nnnn")));
}

// Binding first sets the address the connection comes from. connectToHost only starts connecting,
// so the sockets are still on their way when this returns, and callers wait with connectedCount.
// The returned list owns them: dropping it closes them.
TestSandboxServer::Silent TestSandboxServer::connectSilently(int count, const QString &peer)
{
    Silent silent;
    for (int i = 0; i < count; ++i) {
        silent.push_back(std::make_unique<QTcpSocket>());
        silent.back()->bind(QHostAddress(peer));
        silent.back()->connectToHost(QHostAddress::LocalHost, m_server->port());
    }
    return silent;
}

// Counts by the client's view of each socket. That view changes only as the event loop runs, so
// callers that wait for a number poll it with QTRY.
qsizetype connectedCount(const std::vector<std::unique_ptr<QTcpSocket>> &sockets)
{
    return std::count_if(sockets.cbegin(), sockets.cend(),
                         [](const auto &socket) { return socket->state() == QAbstractSocket::ConnectedState; });
}

// Two hundred clients connect and say nothing. Their handshakes stay open, and a server that
// handled one handshake at a time would never come to the real client behind them.
void TestSandboxServer::silentConnectionsDoNotStopTheListener()
{
    const Silent silent = connectSilently(200);
    QTRY_COMPARE_WITH_TIMEOUT(connectedCount(silent), qsizetype(200), 10000);

    // A real client gets through while every silent connection still waits.
    const Reply reply = send("GET", at(QStringLiteral("ping")));
    QVERIFY(SandboxHttps::finish(reply.get(), 20000));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    // The real client got in beside the silent ones and not at the cost of one of them.
    QCOMPARE(connectedCount(silent), qsizetype(200));
}

void TestSandboxServer::connectionsAreCapped()
{
    // Connections that finish their handshake and then only wait: each past the cap takes the place of the one
    // idle longest.
    const int cap = 32;
    m_server->setMaxConnections(cap);
    std::vector<std::unique_ptr<QSslSocket>> held;
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    // Trusts the sandbox CA alone; without it these handshakes would fail, and no connection would
    // reach the state the test is about.
    ssl.setCaCertificates({m_ca});
    // Starts 52 connections for 32 places without waiting for any, so their handshakes overlap.
    for (int i = 0; i < cap + 20; ++i) {
        held.push_back(std::make_unique<QSslSocket>());
        held.back()->setSslConfiguration(ssl);
        held.back()->connectToHostEncrypted(QStringLiteral("127.0.0.1"), m_server->port());
    }
    const auto open = [&] {
        return std::count_if(held.cbegin(), held.cend(), [](const auto &socket) {
            return socket->state() == QAbstractSocket::ConnectedState && socket->isEncrypted();
        });
    };
    // Waits until each socket has settled, either encrypted or closed. Counting the open ones
    // earlier could meet some still in their handshake. Once settled, 32 must be open, and the
    // other 20 have given way.
    QTRY_COMPARE_WITH_TIMEOUT(
        open()
            + std::count_if(held.cbegin(), held.cend(),
                            [](const auto &socket) { return socket->state() == QAbstractSocket::UnconnectedState; }),
        qsizetype(held.size()), 10000);
    QCOMPARE(open(), qsizetype(cap));
    // The server's own count must agree with what the clients see.
    QCOMPARE(m_server->openConnections(), cap);

    // Another client still gets through.
    const Reply reply = send("GET", at(QStringLiteral("ping")));
    // The server is full at this point, so this client can only be served if another gives up its
    // place.
    QVERIFY(SandboxHttps::finish(reply.get()));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
}

// Keep-alive connections that each send a request now and then fill the cap: a new client takes the place of
// the one quiet longest, and left quiet, they are all closed within the idle time.
void TestSandboxServer::heldConnectionsLeaveRoomForANewClient()
{
    const int cap = 16;
    m_server->setMaxConnections(cap);
    std::vector<std::unique_ptr<QSslSocket>> held;
    for (int i = 0; i < cap; ++i) {
        held.push_back(connectEncrypted());
        QVERIFY(held.back());
        held.back()->write("GET /internet-banking/api/internet/ping HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    }
    // Once each socket has its answer, none is inside a request any more: all sixteen are idle,
    // and the server is exactly full.
    QTRY_VERIFY_WITH_TIMEOUT(
        std::all_of(held.cbegin(), held.cend(), [](const auto &socket) { return socket->bytesAvailable() > 0; }),
        10000);
    QCOMPARE(m_server->openConnections(), cap);

    const Reply reply = send("GET", at(QStringLiteral("ping")));
    QVERIFY(SandboxHttps::finish(reply.get()));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    // The newcomer took a place and did not add one.
    QCOMPARE(m_server->openConnections(), cap);

    const auto connected = [&held] {
        return std::count_if(held.cbegin(), held.cend(),
                             [](const auto &socket) { return socket->state() == QAbstractSocket::ConnectedState; });
    };
    // Sixteen held connections less the one displaced.
    QTRY_COMPARE(connected(), qsizetype(cap - 1));
    // From here on nobody sends anything, so the default idle time must close the remaining
    // fifteen; 3 seconds are added for a slow machine.
    QTRY_COMPARE_WITH_TIMEOUT(connected(), qsizetype(0), SandboxLimits::defaultIdleTimeoutMs + 3000);
}

// Every connection at the cap is inside a request, sending a byte of its head now and then: a new client takes
// the place of the one that has sent nothing for longest, and the others keep theirs.
void TestSandboxServer::connectionsInsideRequestsLeaveRoomForANewClient()
{
    const int cap = 16;
    m_server->setMaxConnections(cap);
    std::vector<std::unique_ptr<QSslSocket>> slow;
    for (int i = 0; i < cap; ++i) {
        slow.push_back(connectEncrypted());
        QVERIFY(slow.back());
        // The head has no blank line to end it, so the server goes on waiting for the rest and the
        // connection stays inside its request.
        slow.back()->write("GET /internet-banking/api/internet/ping HTTP/1.1\r\nX-Slow: ");
    }
    // All but the first go on sending.
    QTimer trickle;
    // Counts from 1 to leave the first socket quiet. The timer is declared after the sockets and
    // so destroyed before them, which keeps this lambda from using them once they are gone.
    connect(&trickle, &QTimer::timeout, this, [&slow] {
        for (std::size_t i = 1; i < slow.size(); ++i)
            slow[i]->write("x");
    });
    trickle.start(100);
    QTRY_COMPARE_WITH_TIMEOUT(m_server->openConnections(), cap, 5000);

    const Reply reply = send("GET", at(QStringLiteral("ping")));
    QVERIFY(SandboxHttps::finish(reply.get()));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    // The first socket has been silent since it sent the start of its head, while the others sent
    // a byte about every 100 ms.
    QTRY_COMPARE(slow.front()->state(), QAbstractSocket::UnconnectedState);
    for (std::size_t i = 1; i < slow.size(); ++i)
        QCOMPARE(slow[i]->state(), QAbstractSocket::ConnectedState);
    // Only the ping is there: a head that never ended is no request and leaves no entry.
    QCOMPARE(m_server->journal().size(), 1);
}

// A complete request: the announced length 5 is that of "user=", so the server passes it to the
// bank at once and the connection then waits for an answer.
const QByteArray heldEcho = "POST /internet-banking/api/internet/echo HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                            "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 5\r\n\r\nuser=";

// At the cap, with connections on every I/O thread: those whose requests the bank holds keep their places though
// they are idle longest; a new client takes the place of the idlest of the others, which no longer counts.
void TestSandboxServer::connectionsWaitingForTheBankKeepTheirPlaces()
{
    // Six connections will wait for the bank and six will be idle.
    const int cap = 12;
    m_server->setMaxConnections(cap);
    // Long enough that no connection closes for being quiet during the test, so a closed one can
    // only have been displaced.
    m_server->setIdleTimeout(60000);
    SandboxFault slowly;
    // The time in which the bank holds the first six: connecting the others and checking who kept
    // a place has to fit into it.
    slowly.delayMs = 3000;
    m_server->setFault("POST", QStringLiteral("echo"), slowly);
    std::vector<std::unique_ptr<QSslSocket>> held;
    for (int i = 0; i < cap / 2; ++i) {
        held.push_back(connectEncrypted());
        QVERIFY(held.back());
        held.back()->write(heldEcho);
    }
    // All six requests must be with the bank before the idle connections are opened; only then are
    // the waiting ones also the longest quiet.
    QTRY_COMPARE(m_server->journal().size(), cap / 2);
    for (int i = cap / 2; i < cap; ++i) {
        held.push_back(connectEncrypted());
        QVERIFY(held.back());
    }
    QTRY_COMPARE(m_server->openConnections(), cap);

    const Reply reply = send("GET", at(QStringLiteral("ping")));
    QVERIFY(SandboxHttps::finish(reply.get()));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(m_server->openConnections(), cap);
    // Number 6 is the first connection opened without a request, so of those that may be displaced
    // it has been idle longest. Numbers 0 to 5 are older but waiting for the bank.
    QTRY_COMPARE(held[cap / 2]->state(), QAbstractSocket::UnconnectedState);
    for (int i = 0; i < cap; ++i) {
        if (i != cap / 2)
            QCOMPARE(held[std::size_t(i)]->state(), QAbstractSocket::ConnectedState);
    }
    // Keeping a place means more than staying connected: each held request must still get its
    // answer once the delay ends.
    for (int i = 0; i < cap / 2; ++i) {
        QSslSocket &socket = *held[std::size_t(i)];
        QTRY_VERIFY_WITH_TIMEOUT(socket.bytesAvailable() > 0, 10000);
        QVERIFY(socket.readAll().startsWith("HTTP/1.1 200"));
    }
}

// Connections on every I/O thread, in every state: in their handshake, idle after it, inside a head, waiting for
// the bank. Deleting the server closes every one.
void TestSandboxServer::deletingTheServerClosesEveryConnection()
{
    // This and the idle time below are far longer than the test, so that nothing but the deletion
    // can close a connection.
    m_server->setHandshakeTimeout(60000);
    m_server->setIdleTimeout(60000);
    SandboxFault slowly;
    slowly.delayMs = 60000;
    m_server->setFault("POST", QStringLiteral("echo"), slowly);
    const Silent silent = connectSilently(4);
    std::vector<std::unique_ptr<QSslSocket>> encrypted;
    for (int i = 0; i < 12; ++i) {
        encrypted.push_back(connectEncrypted());
        QVERIFY(encrypted.back());
        // The remainder spreads twelve connections evenly over three states: 0 stays idle after
        // the handshake, 1 stops inside a head, 2 sends a whole request and waits for the bank.
        // That makes four of each, beside the four that never start TLS.
        if (i % 3 == 1)
            encrypted.back()->write("GET /internet-banking/api/internet/ping HTTP/1.1\r\nX-Slow: ");
        else if (i % 3 == 2)
            encrypted.back()->write(heldEcho);
    }
    // The four echo requests have reached the bank, whose delay of a minute keeps them waiting
    // there.
    QTRY_COMPARE(m_server->journal().size(), 4);
    // Four silent and twelve encrypted connections; only when the server has taken them all does
    // the deletion meet each state.
    QTRY_COMPARE(m_server->openConnections(), 16);

    delete m_server;
    m_server = nullptr;
    QTRY_COMPARE(connectedCount(silent), qsizetype(0));
    for (const auto &socket : encrypted)
        QTRY_COMPARE(socket->state(), QAbstractSocket::UnconnectedState);
}

void TestSandboxServer::silentHandshakesAreClosed()
{
    // The limit holds for each connection made from here on, the ordinary client's at the end
    // included.
    m_server->setHandshakeTimeout(200);
    const Silent silent = connectSilently(200);
    QTRY_COMPARE_WITH_TIMEOUT(connectedCount(silent), qsizetype(0), 20000);

    const Reply reply = send("GET", at(QStringLiteral("ping")));
    QVERIFY(SandboxHttps::finish(reply.get()));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
}

// The journal has two bounds of its own, on the bytes kept of one body and on the number of
// entries. Neither may change what a route receives.
void TestSandboxServer::journalKeepsBoundedBodiesAndEntries()
{
    // One body over the limit, of fields each within its text limit: its first bytes are kept and it is marked.
    QByteArray large;
    int fields = 0;
    // Each turn adds a field with a value of 200 characters, until the body is more than 1000
    // bytes past the journal's limit. Many small fields are used because one huge value would be
    // refused for its own length.
    while (large.size() <= SandboxLimits::journalBodyLimit + 1000)
        large += QByteArray("&f") + QByteArray::number(fields++) + '=' + QByteArray(200, 'x');
    const Reply big = send("POST", at(QStringLiteral("echo")), large, "application/x-www-form-urlencoded");
    QVERIFY(SandboxHttps::finish(big.get()));
    QCOMPARE(big->error(), QNetworkReply::NoError);
    // The route saw every field: the body is cut only in the journal's copy.
    QCOMPARE(replyObject(big.get()).value(u"data").toObject().size(), fields);
    const SandboxRequest cut = m_server->journal().constLast();
    QVERIFY(cut.bodyTruncated);
    QCOMPARE(cut.body, large.left(SandboxLimits::journalBodyLimit));
    // The entry's parsed form is emptied along with the cut, so it does not hold in parsed form
    // what was left out of the body.
    QVERIFY(cut.form.pairs.isEmpty());

    // A body at the limit is kept whole.
    const QByteArray exact = "a=" + QByteArray(SandboxLimits::journalBodyLimit - 2, 'y');
    const Reply whole = send("POST", at(QStringLiteral("echo")), exact, "application/x-www-form-urlencoded");
    QVERIFY(SandboxHttps::finish(whole.get()));
    QVERIFY(!m_server->journal().constLast().bodyTruncated);
    QCOMPARE(m_server->journal().constLast().body, exact);

    // Only the last entries stay.
    for (qsizetype i = 0; i < SandboxLimits::journalLimit; ++i) {
        // Each request is finished before the next is sent, so the entries follow the order of n.
        const Reply reply = send("GET", at(QStringLiteral("ping?n=%1").arg(i)));
        QVERIFY(SandboxHttps::finish(reply.get()));
    }
    const QList<SandboxRequest> journal = m_server->journal();
    QCOMPARE(journal.size(), SandboxLimits::journalLimit);
    // The two uploads from before and these requests are two more than the journal holds, so the
    // uploads have been dropped and the oldest entry left is n=0.
    QCOMPARE(journal.constFirst().query.value(QStringLiteral("n")), QStringLiteral("0"));
    QCOMPARE(journal.constLast().query.value(QStringLiteral("n")), QString::number(SandboxLimits::journalLimit - 1));
}

// Clients without a session send long paths and headers and the largest bodies: the journal drops its oldest
// entries to stay within its bytes, and the server goes on answering.
void TestSandboxServer::journalIsBoundedByBytes()
{
    // Path and header take about 30 KiB each, so that an entry is heavy in its head as well as its
    // body, yet together they stay small enough for the head to be accepted.
    const QString path = QStringLiteral("unknown/") + QString(30 * 1024, u'p');
    const SandboxHttps::Headers headers{{"X-Long", QByteArray(30 * 1024, 'h')}};
    const QByteArray body(SandboxLimits::journalBodyLimit, 'b');
    const int sent = 120;
    std::vector<Reply> replies;
    // Sent without waiting in between, so the journal must keep its bound while requests keep
    // arriving.
    for (int i = 0; i < sent; ++i)
        replies.push_back(send("POST", at(path), body, "text/plain", headers));
    for (const Reply &reply : replies)
        QVERIFY(SandboxHttps::finish(reply.get(), 20000));
    // The path matches no route, and the 404 shows that the head and body were still read and
    // taken as a request.
    QCOMPARE(replies.back()->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);

    const QList<SandboxRequest> journal = m_server->journal();
    QVERIFY2(journal.size() < sent, qPrintable(QString::number(journal.size())));
    // Adds up the entries afresh to hold the server's own total against: if dropping an entry gave
    // back more or fewer bytes than adding it had counted, the two would drift apart.
    qsizetype held = 0;
    for (const SandboxRequest &entry : journal)
        held += entry.bytes();
    QCOMPARE(m_server->journalBytes(), held);
    QVERIFY(held <= SandboxLimits::journalByteLimit);
    // Each entry holds at least what was sent of it.
    QVERIFY(journal.constLast().bytes() >= path.size() + 30 * 1024 + body.size());

    const Reply ping = send("GET", at(QStringLiteral("ping")));
    QVERIFY(SandboxHttps::finish(ping.get()));
    QCOMPARE(ping->error(), QNetworkReply::NoError);
    // A full journal still takes new entries, at the cost of older ones.
    QCOMPARE(m_server->journal().constLast().path, QStringLiteral("ping"));
}

// A query of empty pairs costs the journal a pair of handles each, not the two bytes sent.
void TestSandboxServer::journalCountsWhatEmptyPairsHold()
{
    // The pairs are sent as 62,000 bytes, "=&" each time, which still fits within a request's
    // head.
    const int pairs = 31000;
    const Reply reply = send("GET", at(QStringLiteral("unknown?") + QStringLiteral("=&").repeated(pairs)));
    QVERIFY(SandboxHttps::finish(reply.get()));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
    const SandboxRequest entry = m_server->journal().constLast();
    // Each "=" makes a pair with an empty name and value, and the nothing after the last "&" makes
    // none.
    QCOMPARE(entry.query.pairs.size(), pairs);
    // With Qt 6 on a 64-bit machine a pair of strings takes 48 bytes, so the entry must count at
    // least 1,488,000 for the 62,000 sent.
    QVERIFY2(entry.bytes() >= pairs * qsizetype(sizeof(QPair<QString, QString>)),
             qPrintable(QString::number(entry.bytes())));
    QCOMPARE(m_server->journalBytes(), entry.bytes());
}

// Clients without a session upload the largest bodies at once: their bytes are charged to the server's budget as
// they arrive, whatever length was announced. Six bodies part sent fit; the bytes of a seventh take the budget past
// its limit, and the connection whose bytes do is refused; a body that ends, or a connection that goes, gives its
// share back.
void TestSandboxServer::bodiesInFlightShareOneBudget()
{
    // The bank's rules with a fraction of its bytes through TLS.
    const SandboxBodyLimits &bodies = scaledBodyLimits;
    m_server->setBodyLimits(bodies);
    // However slowly a loaded machine connects and sends them, no connection is closed nor body cut for time.
    m_server->setHandshakeTimeout(120000);
    m_server->setBodyTimeout(300000);
    m_server->setBodyStallTimeout(300000);
    // Announces the largest body allowed, though only a part follows at first: if the announced
    // length were charged, fewer of these would fit than the test expects.
    const QByteArray head = "POST /internet-banking/api/internet/unknown HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                            "Content-Type: application/octet-stream\r\nContent-Length: "
        + QByteArray::number(bodies.maxBodyBytes) + "\r\n\r\n";
    // Ten sixty-fourths of the budget: six parts come to 60/64 and fit, seven to 70/64 and do not.
    // The two comparisons below check this for the limits in use, as the division rounds down.
    const qint64 part = bodies.uploadsBudgetBytes * 10 / 64;
    QCOMPARE_LT(6 * part, bodies.uploadsBudgetBytes);
    QCOMPARE_GT(7 * part, bodies.uploadsBudgetBytes);
    std::vector<std::unique_ptr<QSslSocket>> uploads;
    std::vector<QByteArray> answers;
    // An answer can arrive in pieces, so what has come is added to the text kept for that socket.
    // The two lists must stay in step, index by index.
    const auto read = [&] {
        for (std::size_t i = 0; i < uploads.size(); ++i)
            answers[i] += uploads[i]->readAll();
    };
    // Reads before it counts, so that each poll of a QTRY also collects what has arrived since the
    // last.
    const auto answered = [&](const QByteArray &status) {
        read();
        return std::count_if(answers.cbegin(), answers.cend(),
                             [&](const QByteArray &answer) { return answer.startsWith(status); });
    };
    for (int i = 0; i < 7; ++i) {
        uploads.push_back(connectEncrypted());
        QVERIFY(uploads.back());
        answers.emplace_back();
        uploads.back()->write(head + QByteArray(part, 'b'));
    }
    // A loaded machine takes its time over TLS both ways in the sanitizer build.
    QTRY_COMPARE_WITH_TIMEOUT(answered("HTTP/1.1 503"), qsizetype(1), 180000);
    // Which upload passes the limit depends on whose bytes arrive when, so the refused one is
    // found by being the only one with an answer.
    const auto refused =
        std::find_if(answers.cbegin(), answers.cend(), [](const QByteArray &answer) { return !answer.isEmpty(); });
    QVERIFY(refused->contains("server_busy"));
    QVERIFY(refused->contains("\r\nDate: "));
    // The same position is erased from both lists, from the sockets first, as the position is
    // worked out from an iterator that the second erase makes invalid.
    uploads.erase(uploads.begin() + (refused - answers.cbegin()));
    answers.erase(refused);

    // Two go; the other four send the rest of their bodies, which the budget now holds, and are answered.
    uploads.erase(uploads.begin(), uploads.begin() + 2);
    answers.erase(answers.begin(), answers.begin() + 2);
    // Destroying a socket closes its connection, but the server gives the share back only when it
    // notices. Waiting for four open connections keeps the rest of the bodies from being sent too
    // early.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->openConnections(), 4, 60000);
    for (const auto &upload : uploads)
        upload->write(QByteArray(bodies.maxBodyBytes - part, 'b'));
    // No route has this path, but the 404 comes only after the whole body was read, so four of
    // them mean four bodies taken in full.
    QTRY_COMPARE_WITH_TIMEOUT(answered("HTTP/1.1 404"), qsizetype(4), 180000);
    // Neither the refused upload nor the two that left became a request.
    QCOMPARE(m_server->journal().size(), 4);
}

std::unique_ptr<QSslSocket> TestSandboxServer::connectEncrypted()
{
    return m_https->connectEncrypted(*m_server);
}

// Requests as raw bytes, since an HTTP client would not send them this way, each with the status
// that must answer it.
void TestSandboxServer::unreadableRequestsAreRefused_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");
    const QByteArray login = "POST /internet-banking/api/internet/echo HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                             "Content-Type: application/x-www-form-urlencoded\r\n";
    // Nineteen bytes long: 19 is the honest length in the rows below, and 13, its hexadecimal
    // form, the honest chunk size.
    const QByteArray form = "user=ana&password=x";
    // A body read by one length and not the other would be taken for the heads of further requests.
    QTest::newRow("two lengths") << login + "Content-Length: 314572800\r\nContent-Length: 0\r\n\r\n" + form << 400;
    QTest::newRow("two lengths, the shorter first")
        << login + "Content-Length: 0\r\nContent-Length: 19\r\n\r\n" + form << 400;
    // Repeating the header is refused even when both lengths agree.
    QTest::newRow("one length twice") << login + "Content-Length: 19\r\nContent-Length: 19\r\n\r\n" + form << 400;
    QTest::newRow("a length with chunking") << login + "Content-Length: 19\r\nTransfer-Encoding: chunked\r\n\r\n13\r\n"
            + form + "\r\n0\r\n\r\n" << 400;
    QTest::newRow("chunking with a length") << login + "Transfer-Encoding: chunked\r\nContent-Length: 19\r\n\r\n13\r\n"
            + form + "\r\n0\r\n\r\n" << 400;
    QTest::newRow("a coding other than chunked") << login + "Transfer-Encoding: gzip\r\n\r\n" + form << 400;
    // Only chunked alone: a coding before it would leave the bank bytes it cannot decode.
    QTest::newRow("a coding before chunked") << login + "Transfer-Encoding: gzip, chunked\r\n\r\n13\r\n" + form
            + "\r\n0\r\n\r\n" << 400;
    QTest::newRow("an unknown coding before chunked") << login + "Transfer-Encoding: foo, chunked\r\n\r\n13\r\n" + form
            + "\r\n0\r\n\r\n" << 400;
    QTest::newRow("a chunk size that is no number") << login + "Transfer-Encoding: chunked\r\n\r\nzz\r\n" + form
            + "\r\n0\r\n\r\n" << 400;
    // After the three bytes "use" the parser needs a line end and meets "r=" instead.
    QTest::newRow("a chunk longer than its size") << login + "Transfer-Encoding: chunked\r\n\r\n3\r\n" + form
            + "\r\n0\r\n\r\n" << 400;
    // The head never ends, so the refusal has to come from the bytes received so far and not from
    // a finished head.
    QTest::newRow("a head over the limit")
        << "GET /internet-banking/api/internet/ping HTTP/1.1\r\nX-Big: " + QByteArray(70 * 1024, 'a') << 400;
    // The chunks themselves are in order; what is too long are the header lines that may follow
    // the last chunk, and these count against the head's limit.
    QTest::newRow("a chunked body's trailer over the head's limit")
        << login + "Transfer-Encoding: chunked\r\n\r\n13\r\n" + form + "\r\n0\r\nX-Big: " + QByteArray(70 * 1024, 'a')
        << 400;
    // Refused from what the head announces, before any of the body is sent.
    QTest::newRow("an announced body of 1 GB") << login + "Content-Length: 1073741824\r\n\r\n" << 413;
    // Chunk sizes are hexadecimal: 1000001 is 16,777,217 bytes, one more than 16 MiB. Only the
    // size line is sent, so it alone must bring the refusal.
    QTest::newRow("a chunk over the limit") << login + "Transfer-Encoding: chunked\r\n\r\n1000001\r\n" << 413;
}

// What the parser cannot read, or what is over a limit, is answered with its refusal, and the connection closed
// without reading on: no bank route sees it.
void TestSandboxServer::unreadableRequestsAreRefused()
{
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    const std::unique_ptr<QSslSocket> socket = connectEncrypted();
    QVERIFY(socket);
    socket->write(request);
    // The server has to close the connection by itself. What it sent before closing stays in the
    // socket's buffer and can still be read below.
    QTRY_COMPARE_WITH_TIMEOUT(socket->state(), QAbstractSocket::UnconnectedState, 5000);
    const QByteArray answer = socket->readAll();
    QVERIFY2(answer.startsWith("HTTP/1.1 " + QByteArray::number(status)), answer.left(80).constData());
    // The envelope has the same code for both statuses, 400 and 413.
    QVERIFY(answer.contains("invalid_request"));
    QVERIFY(answer.contains("\r\nDate: "));
    QVERIFY(m_server->journal().isEmpty());
}

// The limit itself is accepted.
void TestSandboxServer::theLargestBodyIsAccepted()
{
    // Exactly as many bytes as the limit, so a comparison that refused the limit itself would show
    // here.
    const QByteArray body(SandboxLimits::maxBodyBytes, 'x');
    const Reply reply = send("POST", at(QStringLiteral("echo")), body, "text/plain");
    QVERIFY(SandboxHttps::finish(reply.get(), 20000));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
}

void TestSandboxServer::quietConnectionsAreClosed()
{
    // Shorter than the default, so that the close comes well within the 5 seconds waited for it.
    m_server->setIdleTimeout(300);
    const std::unique_ptr<QSslSocket> socket = connectEncrypted();
    QVERIFY(socket);
    socket->write("GET /internet-banking/api/internet/ping HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QTRY_VERIFY_WITH_TIMEOUT(socket->bytesAvailable() > 0, 5000);
    // Answering does not close the connection; only the quiet that follows does.
    QVERIFY(socket->state() == QAbstractSocket::ConnectedState);
    QTRY_COMPARE_WITH_TIMEOUT(socket->state(), QAbstractSocket::UnconnectedState, 5000);
}

// Each row sends a beginning, then one small piece again and again, and names a whole request of
// the same kind to show that honest clients are not cut.
void TestSandboxServer::trickledRequestIsCut_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("byte");
    QTest::addColumn<QByteArray>("whole"); // a request of that kind sent at once
    QTest::addColumn<int>("bodyTimeout");
    QTest::newRow("head") << QByteArray("GET /internet-banking/api/internet/ping HTTP/1.1\r\nX-Slow: ")
                          << QByteArray("X")
                          << QByteArray("GET /internet-banking/api/internet/ping HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")
                          << SandboxLimits::defaultBodyTimeoutMs;
    const QByteArray echo = "POST /internet-banking/api/internet/echo HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                            "Content-Type: text/plain\r\n";
    // At one byte every 100 ms the announced 100,000 would take hours, so only the body's limit of
    // 1 second can end it.
    QTest::newRow("body of an announced length") << echo + "Content-Length: 100000\r\n\r\n"
                                                 << QByteArray("x") << echo + "Content-Length: 1\r\n\r\nx" << 1000;
    const QByteArray chunked = echo + "Transfer-Encoding: chunked\r\n\r\n";
    // Each piece is a complete chunk of one byte, so the body makes valid progress all the time
    // and simply never ends.
    QTest::newRow("chunked body") << chunked << QByteArray("1\r\nx\r\n") << chunked + "1\r\nx\r\n0\r\n\r\n" << 1000;
    // The body's own time is long: the trailer has the head's.
    QTest::newRow("chunked body's trailer")
        << chunked + "1\r\nx\r\n0\r\nX-Slow: " << QByteArray("X") << chunked + "1\r\nx\r\n0\r\n\r\n"
        << 60000;
}

// A byte now and then, each well within the idle time: the head's deadline, counted from the request's first
// byte, or the body's, from the head's end, cuts it.
void TestSandboxServer::trickledRequestIsCut()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, byte);
    QFETCH(QByteArray, whole);
    QFETCH(int, bodyTimeout);
    // Four times the pause between two pieces, so the idle time starts again with each and is not
    // what cuts the request.
    m_server->setIdleTimeout(400);
    m_server->setHeadTimeout(1000);
    m_server->setBodyTimeout(bodyTimeout);
    const std::unique_ptr<QSslSocket> socket = connectEncrypted();
    QVERIFY(socket);
    QTimer trickle;
    connect(&trickle, &QTimer::timeout, socket.get(), [&] { socket->write(byte); });
    socket->write(head);
    trickle.start(100);
    QElapsedTimer held;
    held.start();
    QTRY_COMPARE_WITH_TIMEOUT(socket->state(), QAbstractSocket::UnconnectedState, 5000);
    // Well past the 400 ms of idle time and a little under the deadline of 1000 ms, which leaves
    // room for timers that are not exact.
    QVERIFY2(held.elapsed() >= 800, qPrintable(QString::number(held.elapsed())));
    const QByteArray cut = socket->readAll();
    QVERIFY(cut.startsWith("HTTP/1.1 408"));
    QVERIFY(cut.contains("\r\nDate: "));
    // A request cut short never reached the bank. The count of entries below also relies on
    // starting from nothing.
    QVERIFY(m_server->journal().isEmpty());

    // A request that arrives in time is answered, and the deadline does not carry over to the next ones on the
    // same connection.
    const std::unique_ptr<QSslSocket> steady = connectEncrypted();
    QVERIFY(steady);
    // Five requests, one each 300 ms: well past the head's deadline in all, each within the idle time.
    QTimer pace;
    // The fifth request is written when four are in the journal, and the timer then stops. With
    // the first sent at 0 ms the others follow at 300, 600, 900 and 1200 ms, past the head's limit
    // of 1000 ms, which would cut the connection if it ran on from the first request.
    connect(&pace, &QTimer::timeout, steady.get(), [&] {
        steady->write(whole);
        if (m_server->journal().size() == 4)
            pace.stop();
    });
    steady->write(whole);
    pace.start(300);
    QTRY_COMPARE_WITH_TIMEOUT(m_server->journal().size(), 5, 5000);
    QCOMPARE(steady->state(), QAbstractSocket::ConnectedState);
    QVERIFY(!steady->readAll().contains("408"));
}

// The client's wish to close is met after the answer and not instead of it: the bytes are read
// once the server has ended the connection.
void TestSandboxServer::connectionCloseIsHonoured()
{
    const std::unique_ptr<QSslSocket> socket = connectEncrypted();
    QVERIFY(socket);
    socket->write("GET /internet-banking/api/internet/ping HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(socket->state(), QAbstractSocket::UnconnectedState, 5000);
    QVERIFY(socket->readAll().startsWith("HTTP/1.1 200"));
}

// Requests sent at once on one connection are each read once the one before is answered: all are answered, in
// the order sent, however many wait behind one another.
void TestSandboxServer::pipelinedRequestsAreAnsweredInOrder()
{
    const int count = 8000;
    const std::unique_ptr<QSslSocket> socket = connectEncrypted();
    QVERIFY(socket);
    QByteArray requests;
    for (int i = 0; i < count; ++i) {
        // Each body carries its own number, which the echo route sends back; that is how an answer
        // is matched to its request.
        const QByteArray body = "n=" + QByteArray::number(i);
        requests += "POST /internet-banking/api/internet/echo HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                    "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    }
    socket->write(requests);
    // The bank answers on this thread: an event loop takes each request as it arrives (QTRY's polling would
    // sleep between them), and each chunk is counted as it comes.
    QByteArray answers;
    qsizetype okAnswers = 0;
    const QByteArray ok = "HTTP/1.1 200";
    QEventLoop loop;
    connect(socket.get(), &QSslSocket::readyRead, &loop, [&] {
        // Starts again 11 bytes before the new data, one less than the 12 of the text sought. A
        // status line split between two chunks is thus found, while one already counted cannot lie
        // wholly within those 11 bytes and be counted twice.
        const qsizetype from = std::max<qsizetype>(0, answers.size() - ok.size() + 1);
        answers += socket->readAll();
        for (qsizetype at = answers.indexOf(ok, from); at >= 0; at = answers.indexOf(ok, at + ok.size()))
            ++okAnswers;
        if (okAnswers >= count)
            loop.quit();
    });
    // Ends the loop if answers stop coming; the count below then fails instead of the test
    // hanging.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    QCOMPARE(okAnswers, qsizetype(count));
    // As many status lines of any kind as successful ones, so no refusal is mixed in.
    QCOMPARE(answers.count("HTTP/1.1 "), count);
    qsizetype from = 0;
    for (int i = 0; i < count; ++i) {
        // The closing quote keeps number 1 from being found in 10. The search goes on from the
        // last match, so a missing answer gives -1, as does one that came too early, and the check
        // below fails.
        const qsizetype at = answers.indexOf("\"n\":\"" + QByteArray::number(i) + '"', from);
        QVERIFY2(at > from, qPrintable(QString::number(i)));
        from = at;
    }
    QCOMPARE(socket->state(), QAbstractSocket::ConnectedState);
}

NORVIK_TEST_MAIN(TestSandboxServer)
} // namespace TestSandboxServerScope
#include "TestSandboxServer.moc"
