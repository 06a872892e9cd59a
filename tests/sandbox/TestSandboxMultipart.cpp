/*
 * Checks how multipart/form-data bodies are split into parts, first by calling the parser directly
 * and then through a running sandbox server over HTTPS. Small builders assemble the raw bytes, so
 * a row can leave out or bend one piece of the framing. The table pairs a header and body with the
 * parts expected or a refusal. The server test then shows that parsed parts reach a route handler
 * and the journal, and that a body the parser refuses comes back as status 400.
 */
#include "SandboxHttps.h"
#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxMultipart.h"
#include "sandbox/SandboxServer.h"
#include "support/TestRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QTest>

// Must stand at global scope because it specialises a Qt template. It lets a QList of parts travel
// through the test table as a column value.
Q_DECLARE_METATYPE(SandboxPart)

namespace TestSandboxMultipartScope {

using Parts = QList<SandboxPart>;

// The boundary here must stay equal to the default argument of part() and closing(), and to the
// one typed out in the "a part without headers" row.
const QByteArray contentType = "multipart/form-data; boundary=XYZW";

// A part as the client writes it: a disposition with the name (and file name), a type, the bytes.
QByteArray part(const QByteArray &disposition, const QByteArray &type, const QByteArray &data,
                const QByteArray &boundary = "XYZW")
{
    // With the defaults, part("name=f0", "", "v") yields --XYZW, the disposition line, an empty
    // line, then v and CRLF. That last CRLF is framing, so the parser must drop it from the data
    // and keep any line breaks before it.
    QByteArray bytes = "--" + boundary + "\r\nContent-Disposition: form-data; " + disposition + "\r\n";
    if (!type.isEmpty())
        bytes += "Content-Type: " + type + "\r\n";
    return bytes + "\r\n" + data + "\r\n";
}

QByteArray closing(const QByteArray &boundary = "XYZW")
{
    return "--" + boundary + "--\r\n";
}

class TestSandboxMultipart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bodiesAreReadOrRefused_data()
    {
        // Values are streamed into a row in this column order, and QFETCH finds them by these
        // exact names and types.
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Parts>("parts");
        QTest::addColumn<bool>("refused");

        // The explicit length keeps the zero byte; without it the array would stop there.
        const QByteArray png("\x89PNG\r\n\x1a\n\0\r\n", 12);
        QTest::newRow("quoted names") << contentType
                                      << part(R"(name="image"; filename="file.png")", "image/png", png) + closing()
                                      << Parts{{"image", "file.png", "image/png", png}} << false;
        QTest::newRow("unquoted names") << contentType << part("name=file; filename=file.png", "", "abc") + closing()
                                        << Parts{{"file", "file.png", {}, "abc"}} << false;
        // Line breaks and the boundary's first letters inside the content do not end the part.
        const QByteArray binary("\r\n--XYZ\r\n--XYZ-\0\xff\r\n\r\n", 20);
        QTest::newRow("binary content holding CRLF and the boundary's prefix")
            << contentType << part(R"(name="file"; filename="file.png")", "multipart/form-data", binary) + closing()
            << Parts{{"file", "file.png", "multipart/form-data", binary}} << false;
        // The boundary holds a space and a semicolon, so cutting the header at every semicolon
        // would yield only part of it. The file name checks that its bytes are decoded as UTF-8.
        QTest::newRow("two parts, a preamble and a quoted boundary")
            << QByteArray(R"(multipart/form-data; charset=utf-8; boundary="a b;c")")
            << "ignored\r\n" + part(R"(name="fileType")", "", "2", "a b;c")
                + part(R"(name="image"; filename="foto é.png")", "image/png", png, "a b;c") + closing("a b;c")
            << Parts{{"fileType", {}, {}, "2"}, {"image", u"foto é.png"_qs, "image/png", png}} << false;
        QTest::newRow("no part") << contentType << closing() << Parts{} << true;
        QTest::newRow("no boundary") << QByteArray("multipart/form-data")
                                     << part(R"(name="image")", "", "abc") + closing() << Parts{} << true;
        QTest::newRow("no closing boundary") << contentType << part(R"(name="image")", "", "abc") << Parts{} << true;
        QTest::newRow("a part without a name")
            << contentType << part(R"(filename="file.png")", "", "abc") + closing() << Parts{} << true;
        // closing() is glued straight onto the name, giving name=a--XYZW--, so no empty line ends
        // the headers and the final boundary does not begin a line.
        QTest::newRow("a part without headers")
            << contentType << "--XYZW\r\nContent-Disposition: form-data; name=a" + closing() << Parts{} << true;
        QTest::newRow("an oversize part")
            << contentType << part(R"(name="image")", "", QByteArray(SandboxLimits::maxPartSize + 1, 'x')) + closing()
            << Parts{} << true;
        // The loop includes its upper bound and so builds maxParts + 1 parts: a limit of 3 would
        // give f0 to f3. Distinct names keep duplicates from being the reason for refusal.
        QByteArray many;
        for (qsizetype i = 0; i <= SandboxLimits::maxParts; ++i)
            many += part("name=f" + QByteArray::number(i), "", "v");
        QTest::newRow("too many parts") << contentType << many + closing() << Parts{} << true;
    }

    void bodiesAreReadOrRefused()
    {
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, body);
        QFETCH(Parts, parts);
        QFETCH(bool, refused);

        const SandboxMultipart::Result result = SandboxMultipart::parse(type, body);
        QCOMPARE(!result.error.isEmpty(), refused);
        // Refused rows expect an empty list, so an error must not come with half-read parts. A
        // mismatch returns from the test here, which keeps the indexing below in range.
        QCOMPARE(result.parts.size(), parts.size());
        for (qsizetype i = 0; i < parts.size(); ++i) {
            QCOMPARE(result.parts[i].name, parts[i].name);
            QCOMPARE(result.parts[i].fileName, parts[i].fileName);
            QCOMPARE(result.parts[i].contentType, parts[i].contentType);
            QCOMPARE(result.parts[i].data, parts[i].data);
        }
    }

    void aRouteGetsThePartsAndABrokenBodyGets400()
    {
        SandboxServer server;
        server.addRoute("POST", QStringLiteral("upload"), [](const SandboxRequest &request) {
            QJsonArray names;
            // Echoes each part as name/fileName/size, so the reply itself proves what the handler
            // received: five bytes of data become image/file.png/5.
            for (const SandboxPart &part : request.parts)
                names.append(part.name + u'/' + part.fileName + u'/' + QString::number(part.data.size()));
            return SandboxResponse::envelope(QStringLiteral("ok"), QString(), names);
        });
        QVERIFY(server.listen());
        SandboxHttps https;

        const auto good =
            https.send("POST", SandboxHttps::at(server, QStringLiteral("upload")),
                       part(R"(name="image"; filename="file.png")", "image/png", "12345") + closing(), contentType);
        QVERIFY(SandboxHttps::finish(good.get()));
        QCOMPARE(good->error(), QNetworkReply::NoError);
        QCOMPARE(QJsonDocument::fromJson(good->readAll())[QLatin1String("data")].toArray(),
                 QJsonArray{QStringLiteral("image/file.png/5")});
        // Read before the second request is sent, while the last journal entry is still the good
        // upload.
        QCOMPARE(server.journal().constLast().parts.size(), 1);

        // Same route and header, but closing() is left out, so only the unfinished body can cause
        // the refusal.
        const auto broken = https.send("POST", SandboxHttps::at(server, QStringLiteral("upload")),
                                       part(R"(name="image")", "", "12345"), contentType);
        QVERIFY(SandboxHttps::finish(broken.get()));
        QCOMPARE(broken->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 400);
        const QJsonObject refusal = QJsonDocument::fromJson(broken->readAll()).object();
        QCOMPARE(refusal.value(u"code").toString(), QStringLiteral("invalid_request"));
        // Only the code is compared exactly; the message may be reworded as long as it is not
        // empty.
        QVERIFY(!refusal.value(u"message").toString().isEmpty());
    }
};

NORVIK_TEST_MAIN(TestSandboxMultipart)
} // namespace TestSandboxMultipartScope
#include "TestSandboxMultipart.moc"
