// The in-memory network to the stand-in against the wire: one request, sent once over HTTPS and once in memory,
// reaches the bank as the same request and comes back to the client as the same reply.
#include "support/StandInNetwork.h"
#include "support/TestRegistry.h"

#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxRouteGroups.h"
#include "sandbox/SandboxServer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTest>

#include <algorithm>

namespace TestStandInNetworkScope {

// Used by part(), by the closing line of the multipart body and by its Content-Type, which must
// all agree for the parts to be found.
const QByteArray boundary = "norvik-boundary";

// A part of a multipart body.
QByteArray part(const QByteArray &name, const QByteArray &fileName, const QByteArray &type, const QByteArray &data)
{
    QByteArray bytes = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + '"';
    if (!fileName.isEmpty())
        bytes += "; filename=\"" + fileName + '"';
    bytes += "\r\n";
    if (!type.isEmpty())
        bytes += "Content-Type: " + type + "\r\n";
    // The first line break makes the empty line that ends the part's headers. The last one belongs
    // to the next delimiter, not to the data, so "documento" remains 9 bytes.
    return bytes + "\r\n" + data + "\r\n";
}

// What the client saw of one reply, and what the bank saw of its request.
struct Seen
{
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorString;
    QVariant status;
    QByteArray reason;
    QList<QPair<QByteArray, QByteArray>> headers; // in order, Date's value left out: the two differ by their moment
    QByteArray body;
    QList<qint64> lastDownload; // the last report: received, total
    qint64 largestUpload = 0;   // the largest total an upload report gave
    // Counted rather than flagged, so that a second finished signal shows as 2.
    int finishedCount = 0;
    bool shownCertificates = false;
    QList<QByteArray> received; // the bank's journal: its size, then the last entry's method, target, body and headers
};

// Each row goes through send() twice against one server, first by m_wire and then by m_memory, and
// the two Seen records are compared field by field. The wire's record is the expected value, so
// the rows state no status or body of their own.
class TestStandInNetwork : public QObject
{
    Q_OBJECT

    std::shared_ptr<SandboxBank> m_bank;
    // Serves both networks: m_wire reaches it by its address, m_memory is built on the object
    // itself.
    std::unique_ptr<SandboxServer> m_server;
    QNetworkAccessManager *m_wire = nullptr;
    StandInNetwork *m_memory = nullptr;

    // Sends the request through the network and waits for its end.
    void send(QNetworkAccessManager *network, const QByteArray &method, const QString &path,
              const QByteArray &contentType, const QByteArray &body, int timeoutMs, Seen &seen)
    {
        // Leaves only this request in the journal, so the size recorded below tells how many times
        // it reached the bank.
        m_server->clearJournal();
        // Joined in encoded form so that escapes such as %2F in the query are not decoded and
        // encoded again on the way.
        QNetworkRequest request(QUrl::fromEncoded(m_server->baseUrl().toEncoded() + path.toUtf8()));
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        // The wire's TLS handshake checks the server's certificate against this CA.
        ssl.setCaCertificates(QSslCertificate::fromPath(SandboxServer::caCertificatePath()));
        request.setSslConfiguration(ssl);
        request.setRawHeader("User-Agent", "NorvikTest");
        if (!contentType.isEmpty())
            request.setRawHeader("Content-Type", contentType);
        // 0 means no transfer timeout; only the held row sets one, of 5000 ms.
        request.setTransferTimeout(timeoutMs);
        // GET and DELETE go out without the body argument, so a row's body counts only for the
        // other methods.
        QNetworkReply *reply = method == "GET" ? network->get(request)
            : method == "DELETE"               ? network->deleteResource(request)
                                               : network->sendCustomRequest(request, method, body);
        // Only the last report is kept, since how many come before it depends on how the data
        // arrives.
        connect(reply, &QNetworkReply::downloadProgress, this, [&seen](qint64 received, qint64 total) {
            seen.lastDownload = {received, total};
        });
        // Starting from 0, a later report with a smaller total, or with -1 for an unknown one,
        // does not lower the value.
        connect(reply, &QNetworkReply::uploadProgress, this,
                [&seen](qint64, qint64 total) { seen.largestUpload = qMax(seen.largestUpload, total); });
        connect(reply, &QNetworkReply::finished, this, [&seen] { ++seen.finishedCount; });
        // On a timeout this returns from send() alone, which is why the caller checks
        // currentTestFailed() after each send.
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 60000);
        seen.error = reply->error();
        seen.errorString = reply->errorString();
        seen.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        seen.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
        for (const auto &[name, value] : reply->rawHeaderPairs())
            seen.headers.append({name, name.compare("Date", Qt::CaseInsensitive) == 0 ? QByteArray() : value});
        seen.body = reply->readAll();
        seen.shownCertificates = !reply->sslConfiguration().peerCertificateChain().isEmpty();
        // Nothing more comes once it has finished.
        QTest::qWait(0);
        const QList<SandboxRequest> journal = m_server->journal();
        // Held and cut requests must be in the journal too, although the client gets no normal
        // reply to them.
        QVERIFY(!journal.isEmpty());
        const SandboxRequest &sent = journal.constLast();
        // The size comes first: a request sent once gives "1", one sent again after a failure
        // gives "2".
        seen.received = {QByteArray::number(journal.size()), sent.method, sent.target, sent.body};
        QList<QByteArray> headers;
        for (const auto &[name, value] : sent.headers)
            headers.append(name.toLower() + ": " + value);
        // Names are in lower case and the lines sorted, so the order and case in which a network
        // writes its headers make no difference; a missing header or another value does.
        std::sort(headers.begin(), headers.end());
        seen.received += headers;
        delete reply;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_bank = std::make_shared<SandboxBank>(QStringLiteral(NORVIK_SANDBOX_DATA_DIR));
        m_server = std::make_unique<SandboxServer>();
        SandboxRouteGroups::registerAll(*m_server, m_bank);
        m_server->addRoute("GET", QStringLiteral("test/document"),
                           [](const SandboxRequest &) { return SandboxResponse::pdf(QByteArray(300 * 1024, 'p')); });
        // Answers with each part's name and size, so the reply itself shows how the body was
        // split: for the multipart row, "reason" with 9 and "file" with 204800.
        m_server->addRoute("POST", QStringLiteral("test/upload"), [](const SandboxRequest &request) {
            QJsonArray parts;
            for (const SandboxPart &part : request.parts)
                parts.append(QJsonObject{{"name", part.name}, {"size", part.data.size()}});
            return SandboxResponse::success(QStringLiteral("ok"), parts);
        });
        // Must come before any send(), which builds its URL from the server's address for both
        // networks.
        QVERIFY(m_server->listen() != 0);
        m_wire = new QNetworkAccessManager(this);
        m_memory = new StandInNetwork(*m_server, this);
    }
    void cleanupTestCase()
    {
        // The networks go before the server, because m_memory was built on a reference to it. Both
        // are children of this object, and deleting a child takes it off its parent's list, so
        // neither is deleted twice.
        delete m_memory;
        delete m_wire;
        m_server.reset();
    }

    void theReplyIsTheWires_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<SandboxFault>("fault");
        QTest::addColumn<int>("timeoutMs");

        const QByteArray json = "application/json";
        const QByteArray form = "application/x-www-form-urlencoded";
        QTest::newRow("a refusal without a session")
            << QByteArray("GET") << "accounts" << QByteArray() << QByteArray() << SandboxFault{} << 0;
        // Mixes escaped UTF-8, a plus sign and an escaped slash; the target in the journal must be
        // the same from both networks.
        QTest::newRow("no route, an encoded query") << QByteArray("GET") << "nowhere/caf%C3%A9?x=%C3%A9&y=a+b&z=%2F"
                                                    << QByteArray() << QByteArray() << SandboxFault{} << 0;
        QTest::newRow("a login refused") << QByteArray("POST") << "authentication" << form
                                         << QByteArray("username=maria&password=wrong") << SandboxFault{} << 0;
        QTest::newRow("a JSON body") << QByteArray("PUT") << "accounts/visible" << json
                                     << QByteArray(R"({"accounts":["1"]})") << SandboxFault{} << 0;
        QTest::newRow("a DELETE") << QByteArray("DELETE") << "favorites/7" << QByteArray() << QByteArray()
                                  << SandboxFault{} << 0;
        QTest::newRow("a custom verb, an empty body")
            << QByteArray("PATCH") << "test/upload" << json << QByteArray() << SandboxFault{} << 0;
        QTest::newRow("a fault's reply") << QByteArray("GET") << "accounts" << QByteArray() << QByteArray()
                                         << SandboxFault{.status = 503, .contentType = "text/plain", .body = "busy"}
                                         << 0;
        QTest::newRow("a fault without a body")
            << QByteArray("GET") << "accounts" << QByteArray() << QByteArray() << SandboxFault{.status = 204} << 0;
        QTest::newRow("a 418 without a type")
            << QByteArray("GET") << "accounts" << QByteArray() << QByteArray() << SandboxFault{.status = 418} << 0;
        QTest::newRow("a PDF download") << QByteArray("GET") << "test/document" << QByteArray() << QByteArray()
                                        << SandboxFault{} << 0;
        // The closing delimiter has two more dashes after the boundary. The file part is 200 *
        // 1024 = 204800 bytes.
        const QByteArray multipart = part("reason", {}, {}, "documento")
            + part("file", "scan.jpg", "image/jpeg", QByteArray(200 * 1024, 'j')) + "--" + boundary + "--\r\n";
        QTest::newRow("a multipart upload")
            << QByteArray("POST") << "test/upload"
            << "multipart/form-data; boundary=" + boundary << multipart << SandboxFault{} << 0;
        // No reply comes, so the client's timeout ends the call after about 5 seconds on each
        // network, well within the 60 seconds send() waits.
        QTest::newRow("a held reply, past the transfer timeout")
            << QByteArray("GET") << "accounts" << QByteArray() << QByteArray() << SandboxFault{.hold = true} << 5000;
        QTest::newRow("a cut connection") << QByteArray("POST") << "authentication" << form
                                          << QByteArray("username=maria") << SandboxFault{.dropConnection = true} << 0;
    }
    void theReplyIsTheWires()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(SandboxFault, fault);
        QFETCH(int, timeoutMs);
        m_server->clearFaults();
        // The fault is set by path without the query: "nowhere/caf%C3%A9?x=..." becomes
        // "nowhere/caf%C3%A9".
        m_server->setFault(method, path.section(u'?', 0, 0), fault);

        Seen wire;
        send(m_wire, method, path, contentType, body, timeoutMs, wire);
        if (QTest::currentTestFailed())
            return;
        // Lets go of the request the wire left held. The fault itself stays set, so the one sent
        // in memory meets the same treatment.
        m_server->releaseHeld();
        Seen memory;
        send(m_memory, method, path, contentType, body, timeoutMs, memory);
        if (QTest::currentTestFailed())
            return;
        // Done before the comparisons, since a failing QCOMPARE returns at once.
        m_server->clearFaults();

        // Compared first: if the bank got different requests, that is reported before any
        // difference in the replies it caused.
        QCOMPARE(memory.received, wire.received);
        QCOMPARE(memory.error, wire.error);
        QCOMPARE(memory.errorString, wire.errorString);
        QCOMPARE(memory.status, wire.status);
        QCOMPARE(memory.reason, wire.reason);
        QCOMPARE(memory.headers, wire.headers);
        QCOMPARE(memory.body, wire.body);
        QCOMPARE(memory.lastDownload, wire.lastDownload);
        QCOMPARE(memory.largestUpload, wire.largestUpload);
        // Each count is held to 1, as comparing them with each other would accept two networks
        // that both finish twice.
        QCOMPARE(memory.finishedCount, 1);
        QCOMPARE(wire.finishedCount, 1);
        QCOMPARE(memory.shownCertificates, wire.shownCertificates);
    }
};

NORVIK_TEST_MAIN(TestStandInNetwork)
} // namespace TestStandInNetworkScope
#include "TestStandInNetwork.moc"
