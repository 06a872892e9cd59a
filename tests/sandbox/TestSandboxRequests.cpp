// How the stand-in reads what a client sends, beyond its parser's own rules: the "100 Continue" a client waits
// for before its body, texts that are no UTF-8, refused as a body's are, and a log line that no text of a
// request can break.
#include "SandboxHttps.h"
#include "sandbox/SandboxServer.h"
#include "support/PingRoutes.h"
#include "support/TestRegistry.h"

#include <QJsonDocument>
#include <QNetworkReply>
#include <QSslSocket>
#include <QTest>

#include <algorithm>
#include <memory>

namespace TestSandboxRequestsScope {

QStringList capturedLog;

void captureLog(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (qstrcmp(context.category, "norvik.sandbox") == 0)
        capturedLog.append(message);
}

// A character that would end the log's line, begin another or drive a terminal.
bool breaksLine(QChar c)
{
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

class TestSandboxRequests : public QObject
{
    Q_OBJECT

    std::unique_ptr<SandboxHttps> m_https;
    std::unique_ptr<SandboxServer> m_server;

    SandboxHttps::Reply send(const QByteArray &method, const QString &relative, const QByteArray &contentType = {},
                             const QByteArray &body = {})
    {
        return m_https->send(method, SandboxHttps::at(*m_server, relative), body, contentType);
    }

private Q_SLOTS:
    void init()
    {
        m_https = std::make_unique<SandboxHttps>();
        m_server = std::make_unique<SandboxServer>();
        m_server->addRoutes(std::make_unique<PingRoutes>());
        m_server->addRoute("GET", QStringLiteral("accounts/{id}/movements"), [](const SandboxRequest &request) {
            return SandboxResponse::json(QJsonObject{{"id", request.args.value(QStringLiteral("id"))}});
        });
        QVERIFY(m_server->listen() != 0);
    }

    void cleanup()
    {
        m_server.reset();
        m_https.reset();
    }

    void continueIsSentWhenAsked_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("body");   // sent once "100 Continue" has come; none when it must not come
        QTest::addColumn<QByteArray>("answer"); // the final answer's status line
        const QByteArray echo = "POST /internet-banking/api/internet/echo HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                "Content-Type: application/x-www-form-urlencoded\r\nExpect: 100-continue\r\n";
        QTest::newRow("a body of a length") << echo + "Content-Length: 8\r\n\r\n"
                                            << QByteArray("user=ana") << QByteArray("HTTP/1.1 200");
        QTest::newRow("a chunked body, the expectation in capitals")
            << QByteArray(echo).replace("100-continue", "100-Continue") + "Transfer-Encoding: chunked\r\n\r\n"
            << QByteArray("8\r\nuser=ana\r\n0\r\n\r\n") << QByteArray("HTTP/1.1 200");
        // Refused from its head: the client need never send the body.
        QTest::newRow("a body over the limit") << echo + "Content-Length: 1073741824\r\n\r\n"
                                               << QByteArray() << QByteArray("HTTP/1.1 413");
        QTest::newRow("no body") << QByteArray("GET /internet-banking/api/internet/ping HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                               "Expect: 100-continue\r\n\r\n")
                                 << QByteArray() << QByteArray("HTTP/1.1 200");
    }

    // A client that asks to be told to go on before it sends its body (curl does, for a large one) is told so
    // at once, and then answered; one refused from its head, or without a body, gets its answer alone.
    void continueIsSentWhenAsked()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, answer);
        const std::unique_ptr<QSslSocket> socket = m_https->connectEncrypted(*m_server);
        QVERIFY(socket);
        socket->write(head);
        QTRY_VERIFY_WITH_TIMEOUT(socket->bytesAvailable() > 0, 5000);
        if (!body.isEmpty()) {
            QCOMPARE(socket->readAll(), QByteArray("HTTP/1.1 100 Continue\r\n\r\n"));
            socket->write(body);
            QTRY_VERIFY_WITH_TIMEOUT(socket->bytesAvailable() > 0, 5000);
        }
        const QByteArray reply = socket->readAll();
        QVERIFY2(reply.startsWith(answer), reply.left(80).constData());
    }

    void invalidUtf8IsRefusedAsABodysTextIs_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("relative"); // percent-encoded
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("field"); // the field refused; none when taken
        const QByteArray form = "application/x-www-form-urlencoded";
        QTest::newRow("a path's capture")
            << QByteArray("GET") << "accounts/%FF%FE/movements" << QByteArray() << QByteArray() << "id";
        QTest::newRow("a sequence cut short")
            << QByteArray("GET") << "accounts/ab%E2%82/movements" << QByteArray() << QByteArray() << "id";
        QTest::newRow("an overlong slash")
            << QByteArray("GET") << "accounts/%C0%AF/movements" << QByteArray() << QByteArray() << "id";
        QTest::newRow("an encoded surrogate")
            << QByteArray("GET") << "accounts/%ED%B3%BF/movements" << QByteArray() << QByteArray() << "id";
        QTest::newRow("a query's value") << QByteArray("GET") << "accounts/1/movements?n=%FF" << QByteArray()
                                         << QByteArray() << "n";
        QTest::newRow("a form's value") << QByteArray("POST") << "echo" << form << QByteArray("user=ana%FF%FE")
                                        << "user";
        // What a JSON body can send of it, a lone surrogate, refused with the same words.
        QTest::newRow("a JSON body's escape") << QByteArray("POST") << "echo" << QByteArray("application/json")
                                              << QByteArray(R"({"user":"ana\udcff"})") << "user";
        QTest::newRow("accents") << QByteArray("GET") << "accounts/Jo%C3%A3o/movements" << QByteArray() << QByteArray()
                                 << "";
        QTest::newRow("U+FFFD sent as itself")
            << QByteArray("GET") << "accounts/%EF%BF%BD/movements" << QByteArray() << QByteArray() << "";
    }

    // A percent-encoded text whose bytes are no UTF-8 is refused with 400 in the words of a body's text that
    // holds what no text holds; it never reaches a route with U+FFFD in place of what was sent.
    void invalidUtf8IsRefusedAsABodysTextIs()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, relative);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, field);
        const SandboxHttps::Answer answer = SandboxHttps::answerOf(send(method, relative, contentType, body).get());
        if (field.isEmpty()) {
            QCOMPARE(answer.status, 200);
            return;
        }
        QCOMPARE(answer.status, 400);
        QCOMPARE(answer.code(), QStringLiteral("invalid_request"));
        QCOMPARE(answer.message(), QStringLiteral("O campo %1 tem caracteres que não são aceites.").arg(field));
    }

    void rawInvalidUtf8IsRefusedAsEncodedIs_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QString>("message");
        const QByteArray base = "/internet-banking/api/internet/";
        const QByteArray end = " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
        const QByteArray form = "POST " + base
            + "echo HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
              "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: ";
        QTest::newRow("a path's capture") << "GET " + base + "accounts/a\xff/movements" + end
                                          << QStringLiteral("O campo id tem caracteres que não são aceites.");
        QTest::newRow("a query's value") << "GET " + base + "accounts/1/movements?n=\xff" + end
                                         << QStringLiteral("O campo n tem caracteres que não são aceites.");
        QTest::newRow("a form's field name, raw")
            << form + "5\r\n\r\n\xff=abc" << QStringLiteral("O nome de um campo tem caracteres que não são aceites.");
        QTest::newRow("a form's field name, encoded")
            << form + "7\r\n\r\n%FF=abc" << QStringLiteral("O nome de um campo tem caracteres que não são aceites.");
    }

    // Bytes that are no UTF-8 sent as they are, not percent-encoded, are refused as their encoded form is: never
    // read with U+FFFD in their place.
    void rawInvalidUtf8IsRefusedAsEncodedIs()
    {
        QFETCH(QByteArray, request);
        QFETCH(QString, message);
        const std::unique_ptr<QSslSocket> socket = m_https->connectEncrypted(*m_server);
        QVERIFY(socket);
        socket->write(request);
        QTRY_COMPARE_WITH_TIMEOUT(socket->state(), QAbstractSocket::UnconnectedState, 5000);
        const QByteArray answer = socket->readAll();
        QVERIFY2(answer.startsWith("HTTP/1.1 400"), answer.left(80).constData());
        const QJsonObject body = QJsonDocument::fromJson(answer.mid(answer.indexOf("\r\n\r\n") + 4)).object();
        QCOMPARE(body.value(u"message").toString(), message);
    }

    void logLinesEscapeWhatRequestsSend_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("relative"); // percent-encoded
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        const QByteArray form = "application/x-www-form-urlencoded";
        QTest::newRow("a line of its own in the path")
            << QByteArray("GET") << "nothing%0Anorvik.sandbox:%20POST%20transfers?token=x" << QByteArray()
            << QByteArray() << R"(GET nothing\u000anorvik.sandbox: POST transfers?token=***)";
        QTest::newRow("a return in a query's value")
            << QByteArray("GET") << "ping?x=a%0D%0Ab" << QByteArray() << QByteArray() << R"(x=a\u000d\u000ab)";
        QTest::newRow("a terminal's escape and a C1 line break in a form")
            << QByteArray("POST") << "echo" << form << QByteArray("note=%1B%5B2J%C2%85x") << R"(note=\u001b[2J\u0085x)";
        QTest::newRow("a line separator in a JSON value")
            << QByteArray("POST") << "echo" << QByteArray("application/json")
            << QByteArray("{\"note\":\"a\xe2\x80\xa8z\"}") << R"("note":"a\u2028z")";
        QTest::newRow("a JSON value's own escape") << QByteArray("POST") << "echo" << QByteArray("application/json")
                                                   << QByteArray(R"({"note":"a\nz"})") << R"("note":"a\nz")";
        QTest::newRow("a backslash of the client's own")
            << QByteArray("GET") << "nothing%5Cu000a" << QByteArray() << QByteArray() << R"(GET nothing\\u000a)";
        QTest::newRow("bidi controls and invisible marks in a query")
            << QByteArray("GET") << "ping?x=a%E2%80%AEb%E2%81%A6c%E2%80%8Ed%EF%BB%BFe%F3%A0%80%81" << QByteArray()
            << QByteArray() << R"(x=a\u202eb\u2066c\u200ed\ufeffe\udb40\udc01)";
        QTest::newRow("a byte that is no UTF-8")
            << QByteArray("GET") << "nothing%FF" << QByteArray() << QByteArray() << R"(GET nothing\udcff)";
    }

    // The log writes one line per request, whatever its texts hold: what would break the line, drive a terminal
    // or be lost is written as an escape.
    void logLinesEscapeWhatRequestsSend()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, relative);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        capturedLog.clear();
        const QtMessageHandler previous = qInstallMessageHandler(captureLog);
        const SandboxHttps::Reply reply = send(method, relative, contentType, body);
        const bool finished = SandboxHttps::finish(reply.get());
        qInstallMessageHandler(previous);
        QVERIFY(finished);
        QCOMPARE(capturedLog.size(), 1);
        const QString line = capturedLog.first();
        QVERIFY2(std::none_of(line.cbegin(), line.cend(), breaksLine), qPrintable(line));
        QVERIFY2(line.contains(shown), qPrintable(line));
    }
};

NORVIK_TEST_MAIN(TestSandboxRequests)
} // namespace TestSandboxRequestsScope
#include "TestSandboxRequests.moc"
