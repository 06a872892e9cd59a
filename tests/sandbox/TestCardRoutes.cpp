/*
 * Drives the sandbox bank's card routes over HTTPS and checks the result twice: in the reply, and
 * in the bank's own state read through m_sandbox. Plain requests go through SandboxFixture::call;
 * multipart uploads and the top-up request go through m_https, which needs the session's token put
 * in the URL by hand. The helpers build the bodies, among them a hand-made gzip file, and unpack
 * the JSON. The tests start from Maria's session, and the one about companies logs in as João
 * instead.
 */
#include "PixelCountRows.h"
#include "SandboxHttps.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxPicture.h"
#include "support/DemoCustomers.h"
#include "support/SandboxFixture.h"
#include "support/SandboxTestCase.h"
#include "support/TestRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QTest>

namespace TestCardRoutesScope {

using namespace DemoCustomers;
// The access group under which the bank files Maria's cards; a direct lookup in the bank needs it
// beside the card's id.
const QString mariaGroup = QStringLiteral("G1001");

// The ids in the order of the reply. A reply without a "data" array gives an empty list, so a
// failed call shows up as a failed comparison.
QStringList cardIds(const CallOutcome &outcome)
{
    QStringList ids;
    const QJsonArray cards =
        RestService::dictionary(outcome.result()).value_or(QJsonObject()).value(QStringLiteral("data")).toArray();
    for (const QJsonValue &card : cards)
        ids.append(card[QStringLiteral("id")].toString());
    return ids;
}

// For replies whose "data" is an object. Anything else becomes an empty object, whose fields then
// read as empty text, 0 or false.
QJsonObject dataOf(const CallOutcome &outcome)
{
    return RestService::dictionary(outcome.result()).value_or(QJsonObject()).value(QStringLiteral("data")).toObject();
}

// A multipart body of one part named "file", as the prepaid-card uploads send it.
QByteArray filePart(const QByteArray &data)
{
    // The boundary XYZW must stay the one uploadBody names in its header. The part's own type says
    // nothing about a picture here, so the .png in the file name is the only hint of one.
    return "--XYZW\r\nContent-Disposition: form-data; name=\"file\"; filename=\"file.png\"\r\n"
           "Content-Type: multipart/form-data\r\n\r\n"
        + data + "\r\n--XYZW--\r\n";
}

// A drawing of 100000 x 100000 points as an .svgz file (gzip, its deflate data stored): what a decoder
// that sniffs the format would draw into 40 GB.
QByteArray compressedSvg()
{
    const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100000" height="100000">)"
                           R"(<rect width="100000" height="100000" fill="red"/></svg>)";
    // Gzip ends with a CRC-32 of the uncompressed data, worked out here bit by bit: start from all
    // ones, fold in each byte, invert at the end. With a wrong sum a decoder could reject the file
    // for being damaged, and the test would show nothing about drawings.
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : svg) {
        crc ^= quint8(byte);
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is mixed in only for a set bit, without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    crc = ~crc;
    // Gzip's trailer stores its numbers lowest byte first: 0x01020304 is written as 04 03 02 01.
    const auto le32 = [](quint32 value) {
        const char bytes[] = {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
        return QByteArray(bytes, 4);
    };
    // A stored deflate block has a 16-bit length, so the drawing's text must stay below 65536
    // bytes to fit in one block.
    const quint16 size = quint16(svg.size());
    // The first byte marks the last block, stored without compression. The length follows, then
    // its bitwise complement, both lowest byte first: a length of 0x0090 gives 90 00 6f ff.
    const char block[] = {'\x01', char(size), char(size >> 8), char(~size), char(~size >> 8)};
    // The lengths 10 and 5 are given because the header and the block hold zero bytes, at which a
    // QByteArray made from a bare C string would end. After the data come the checksum and the
    // uncompressed size.
    return QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10) + QByteArray(block, 5) + svg + le32(crc)
        + le32(svg.size());
}

// A multipart body of one part named "file" of the type given.
QByteArray typedFilePart(const QByteArray &type, const QByteArray &fileName, const QByteArray &data)
{
    // The type and the name go in as they are, with no escaping, so a test can send control bytes
    // or a name of any length to the server's parser.
    return "--XYZW\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + fileName
        + "\"\r\nContent-Type: " + type + "\r\n\r\n" + data + "\r\n--XYZW--\r\n";
}

// What the stand-in's card routes do beyond what the client's requests show: later pages of movements, the
// documents' own checks, and the state restored by a reset.
class TestCardRoutes : public SandboxTestCase
{
    Q_OBJECT

    SandboxHttps m_https;

    // A document upload or replacement within Maria's session: the status and the decoded body.
    QPair<int, QJsonObject> upload(const QByteArray &method, const QString &path, const QByteArray &data)
    {
        // The path must end in "?" or "&", since uploadBody appends "token=" straight after it.
        return uploadBody(method, path, filePart(data));
    }
    QPair<int, QJsonObject> uploadBody(const QByteArray &method, const QString &path, const QByteArray &body)
    {
        // Read for each request, so the upload belongs to whatever session is current at that
        // moment.
        const QString token = SandboxFixture::sessionToken();
        const auto reply = m_https.send(method, SandboxHttps::at(m_sandbox->server(), path + "token=" + token), body,
                                        "multipart/form-data; boundary=XYZW");
        // The status and the body are read only after this returns.
        SandboxHttps::finish(reply.get());
        // A reply without an HTTP status gives 0, and a body that is not a JSON object gives an
        // empty object, so the callers' comparisons fail plainly.
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                QJsonDocument::fromJson(reply->readAll()).object()};
    }

protected:
    void initTest() override { QVERIFY(SandboxFixture::logIn(maria, mariaPassword)); }

private Q_SLOTS:
    void movementsPageOnByCursor()
    {
        const QJsonObject first = dataOf(SandboxFixture::call("GET", QStringLiteral("cards/C1001/movementsV2")));
        // A page holds 20 movements; C1001 starts with 35, so a second page is needed.
        QCOMPARE(first.value(QStringLiteral("cardMovements")).toArray().size(), 20);
        const QString cursor = first.value(QStringLiteral("orderNumberPosition")).toString();

        // The cursor goes back exactly as the first page gave it.
        const QJsonObject second = dataOf(SandboxFixture::call("GET", QStringLiteral("cards/C1001/movementsV2"),
                                                               {{QStringLiteral("orderNumberPosition"), cursor}}));
        const QJsonArray rest = second.value(QStringLiteral("cardMovements")).toArray();
        // 35 movements less the 20 already read leave 15. The first of them is number 000015, so
        // the pages run from the highest number down and the second neither repeats nor skips one.
        QCOMPARE(rest.size(), 15);
        QCOMPARE(rest.first()[QStringLiteral("orderNumber")].toString(), QStringLiteral("000015"));
        QVERIFY(!second.value(QStringLiteral("hasMore")).toBool());

        // A cursor the bank did not give is refused, not taken for the first page.
        const auto unknown = SandboxFixture::call("GET", QStringLiteral("cards/C1001/movementsV2"),
                                                  {{QStringLiteral("orderNumberPosition"), QStringLiteral("x")}});
        QCOMPARE(unknown.serverCode(), QStringLiteral("invalid_request"));
    }

    void uploadStoresAndReplacesPictures()
    {
        const QByteArray picture = SandboxPicture::png(QSize(20, 10));
        const auto stored = upload("POST", QStringLiteral("lirra/file?fileType=TICKET&"), picture);
        QCOMPARE(stored.first, 200);
        // If any step of this path is missing the id is empty, and the lookup below then finds no
        // file.
        const QString id =
            stored.second[QStringLiteral("data")][QStringLiteral("lirraFileView")][QStringLiteral("id")].toString();
        // Files are looked up by customer and id. The pointer is checked before use, as QVERIFY
        // leaves the test when it is null.
        const SandboxLirraFile *file = m_sandbox->bank().cards().file(maria, id);
        QVERIFY(file);
        // The file type comes from the query and the name from the multipart part.
        QCOMPARE(file->fileType, QStringLiteral("TICKET"));
        QCOMPARE(file->fileName, QStringLiteral("file.png"));
        QCOMPARE(file->data, picture);

        // Another width than the first picture, so the two differ in their bytes and the last
        // comparison can tell them apart.
        const QByteArray other = SandboxPicture::png(QSize(30, 10));
        const auto replaced = upload("PUT", QStringLiteral("lirra/file/%1/replace?").arg(id), other);
        QCOMPARE(replaced.first, 200);
        // Looked up again under the old id: a replacement keeps the id and changes the data.
        QCOMPARE(m_sandbox->bank().cards().file(maria, id)->data, other);
    }

    void uploadRefused_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        // Whether the body is a real PNG. Each row has a single thing wrong, so the status can be
        // traced to it.
        QTest::addColumn<bool>("picture");
        QTest::addColumn<int>("status");
        QTest::newRow("not a picture") << QByteArray("POST") << "lirra/file?fileType=TICKET&" << false << 400;
        QTest::newRow("no file type") << QByteArray("POST") << "lirra/file?" << true << 400;
        QTest::newRow("replacing an unknown file") << QByteArray("PUT") << "lirra/file/LF404/replace?" << true << 404;
    }
    void uploadRefused()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(bool, picture);
        QFETCH(int, status);
        // The PDF text is sent under the name file.png like the pictures, so its refusal comes
        // from the contents.
        const auto answer = upload(method, path, picture ? SandboxPicture::png(QSize(4, 4)) : "%PDF-1.4");
        QCOMPARE(answer.first, status);
        // A refused upload or replacement leaves no file behind.
        QVERIFY(m_sandbox->bank().cards().files().isEmpty());
    }

    void onlyDeclaredRasterPicturesAreDecoded_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("fileName");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("status");
        // One valid picture serves both refused and accepted rows, so there only the declared type
        // and the name decide.
        const QByteArray png = SandboxPicture::png(QSize(8, 8));
        QTest::newRow("compressed drawing labelled PNG")
            << QByteArray("image/png") << QByteArray("a.png") << compressedSvg() << 400;
        // With a part type that names no picture, the .png name is what declares it; the contents
        // must still agree.
        QTest::newRow("compressed drawing named .png")
            << QByteArray("multipart/form-data") << QByteArray("a.png") << compressedSvg() << 400;
        QTest::newRow("drawing as what it is")
            << QByteArray("image/svg+xml") << QByteArray("a.svgz") << compressedSvg() << 400;
        QTest::newRow("PNG labelled JPEG") << QByteArray("image/jpeg") << QByteArray("a.jpg") << png << 400;
        // A valid PNG is refused as well when neither its type nor its name says that it is a
        // picture.
        QTest::newRow("PNG of no declared type")
            << QByteArray("application/octet-stream") << QByteArray("a") << png << 400;
        // One point over the longest side allowed, but only 2 points high: the side is refused
        // although the picture is small in all.
        QTest::newRow("too many pixels") << QByteArray("image/png") << QByteArray("a.png")
                                         << SandboxPicture::png(QSize(SandboxLimits::maxTopUpFileSide + 1, 2)) << 400;
        // This row and the next show that a picture type or a .png name is enough to declare a
        // PNG.
        QTest::newRow("PNG") << QByteArray("image/png") << QByteArray("a.png") << png << 200;
        QTest::newRow("PNG named .png") << QByteArray("multipart/form-data") << QByteArray("a.png") << png << 200;
    }
    void onlyDeclaredRasterPicturesAreDecoded()
    {
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, fileName);
        QFETCH(QByteArray, data);
        QFETCH(int, status);
        const auto answer =
            uploadBody("POST", QStringLiteral("lirra/file?fileType=TICKET&"), typedFilePart(type, fileName, data));
        QCOMPARE(answer.first, status);
        QCOMPARE(m_sandbox->bank().cards().files().size(), status == 200 ? 1 : 0);
        // The server still answers.
        QCOMPARE(SandboxFixture::call("GET", QStringLiteral("cards")).successes(), 1);
    }

    // The shared rows must define the columns "picture" and "status", which the test fetches by
    // name.
    void picturesOverThePixelCountAreRefusedFromTheirHeader_data() { addPixelCountRows(); }
    // A document of more pixels than the bank takes is refused with a text that says so.
    void picturesOverThePixelCountAreRefusedFromTheirHeader()
    {
        QFETCH(QByteArray, picture);
        QFETCH(int, status);
        const auto answer = upload("POST", QStringLiteral("lirra/file?fileType=TICKET&"), picture);
        QCOMPARE(answer.first, status);
        QCOMPARE(m_sandbox->bank().cards().files().size(), status == 200 ? 1 : 0);
        // The limit is told in whole millions by integer division, so it is a round number only if
        // the constant is a multiple of 1000000.
        if (status != 200)
            QCOMPARE(answer.second.value(u"message").toString(),
                     QStringLiteral("O documento tem mais de %1 milhões de píxeis.")
                         .arg(SandboxLimits::maxPicturePixels / 1000000));
    }

    // An uploaded file's name is a text like any other: of a bank's length, without control characters or marks
    // that make it read other than it is stored; a name refused keeps nothing of the upload.
    void fileNamesFollowTheTextRules_data()
    {
        QTest::addColumn<QByteArray>("fileName");
        QTest::addColumn<int>("status");
        QTest::newRow("accents") << QByteArray("Recibo de março.png") << 200;
        // 251 letters and the 4 characters of ".png" make 255, the longest name taken; the next
        // row has one more.
        QTest::newRow("255 characters") << QByteArray(251, 'a') + ".png" << 200;
        QTest::newRow("256 characters") << QByteArray(252, 'a') + ".png" << 400;
        QTest::newRow("100,000 characters") << QByteArray(100'000, 'a') << 400;
        QTest::newRow("3,000,000 characters") << QByteArray(3'000'000, 'a') << 400;
        // The three bytes after "a" are U+202E in UTF-8. It turns the text that follows, so
        // "gnp.exe" reads as "exe.png" on screen. The NUL is appended as a counted byte because a
        // C string would end there.
        QTest::newRow("right-to-left override and NUL") << QByteArray("a\xe2\x80\xae"
                                                                      "gnp.exe")
                + QByteArray(1, '\0') + "x" << 400;
    }
    void fileNamesFollowTheTextRules()
    {
        QFETCH(QByteArray, fileName);
        QFETCH(int, status);
        const auto answer = uploadBody("POST", QStringLiteral("lirra/file?fileType=TICKET&"),
                                       typedFilePart("image/png", fileName, SandboxPicture::png(QSize(8, 8))));
        QCOMPARE(answer.first, status);
        QCOMPARE(m_sandbox->bank().cards().files().size(), status == 200 ? 1 : 0);
        // An accepted name is kept as sent, decoded from UTF-8.
        if (status == 200)
            QCOMPARE(m_sandbox->bank().cards().files().first().fileName, QString::fromUtf8(fileName));
    }

    // Fills the customer's share of documents to the limit, then uses their ids to test how many
    // one top-up request may list.
    void documentsPerCustomerAndRequestAreCounted()
    {
        const QByteArray picture = SandboxPicture::png(QSize(4, 4));
        QStringList ids;
        for (qsizetype i = 0; i < SandboxLimits::maxTopUpFiles; ++i) {
            const auto stored = upload("POST", QStringLiteral("lirra/file?fileType=TICKET&"), picture);
            QCOMPARE(stored.first, 200);
            ids << stored.second[u"data"][u"lirraFileView"][u"id"].toString();
        }
        // One document past the limit is refused, and the count stays where it was.
        QCOMPARE(upload("POST", QStringLiteral("lirra/file?fileType=TICKET&"), picture).first, 400);
        QCOMPARE(m_sandbox->bank().cards().files().size(), SandboxLimits::maxTopUpFiles);

        // A travel top-up lists two documents: three, or one twice, are refused.
        const auto create = [&](const QStringList &fileIds) {
            // Sends a top-up request that lists the given documents and returns the reply's code,
            // which is empty if the body is not JSON.
            const QJsonObject body{{QStringLiteral("lirraCardNumber"), QStringLiteral("C1003")},
                                   {QStringLiteral("originAccountId"), QStringLiteral("A1001")},
                                   {QStringLiteral("reason"), QStringLiteral("TRAVEL")},
                                   {QStringLiteral("amount"), QStringLiteral("100.00")},
                                   {QStringLiteral("fileIds"), QJsonArray::fromStringList(fileIds)}};
            const QString token = SandboxFixture::sessionToken();
            const auto reply = m_https.send("POST", SandboxHttps::at(m_sandbox->server(), "lirra?token=" + token),
                                            QJsonDocument(body).toJson(), "application/json");
            SandboxHttps::finish(reply.get());
            return QJsonDocument::fromJson(reply->readAll()).object().value(u"code").toString();
        };
        // Needs at least three stored ids, so SandboxLimits::maxTopUpFiles must not fall below 3.
        QCOMPARE(create(ids.first(3)), QStringLiteral("invalid_request"));
        QCOMPARE(create({ids.at(0), ids.at(0)}), QStringLiteral("invalid_request"));
        QCOMPARE(create({ids.at(0)}), QStringLiteral("ok"));
        // Of the three tries only the accepted one leaves a request in the bank.
        QCOMPARE(m_sandbox->bank().cards().requests().size(), 1);
    }

    void resetRestoresTheCards()
    {
        SandboxFixture::call("PUT", QStringLiteral("cards/C1001/cancel"));
        QVERIFY(m_sandbox->bank().cards().card(mariaGroup, QStringLiteral("C1001"))->isCancelled());
        m_sandbox->bank().reset();
        // The card is looked up again after the reset, not held by a pointer from before it.
        QVERIFY(!m_sandbox->bank().cards().card(mariaGroup, QStringLiteral("C1001"))->isCancelled());
        QCOMPARE(m_sandbox->bank().cards().card(mariaGroup, QStringLiteral("C1001"))->movements.size(), 35);
    }

    // A company's cards are the company's: another company of the same person neither lists nor reaches them.
    void cardsBelongToTheAccessGroup()
    {
        QVERIFY(SandboxFixture::logIn(joao, joaoPassword));
        // These are the cards of G2001, the group João's session has after login.
        QCOMPARE(cardIds(SandboxFixture::call("GET", QStringLiteral("cards/getCards"))),
                 QStringList({"C2001", "C2002", "C2003", "C2004"}));
        // Changes the company within the same session, with no new login.
        QCOMPARE(SandboxFixture::call("POST", QStringLiteral("authentication/setSessionContractAccountGroup"), {},
                                      {{QStringLiteral("groupId"), QStringLiteral("G2002")}})
                     .successes(),
                 1);
        QCOMPARE(cardIds(SandboxFixture::call("GET", QStringLiteral("cards/getCards"))), QStringList{"C2101"});
        QCOMPARE(cardIds(SandboxFixture::call("GET", QStringLiteral("cards"))), QStringList{"C2101"});
        // The code is "not_found", so the reply does not tell that another company has such a
        // card.
        QCOMPARE(SandboxFixture::call("GET", QStringLiteral("cards/C2001")).serverCode(), QStringLiteral("not_found"));
        QCOMPARE(SandboxFixture::call("PUT", QStringLiteral("cards/C2001/cancel")).serverCode(),
                 QStringLiteral("not_found"));
        // Looked up under its own group, to show that the refused cancellation changed nothing.
        QVERIFY(!m_sandbox->bank().cards().card(QStringLiteral("G2001"), QStringLiteral("C2001"))->isCancelled());
        // The current company's own card still answers, so the refusals above are about ownership.
        QCOMPARE(SandboxFixture::call("GET", QStringLiteral("cards/C2101/movementsV2")).successes(), 1);
    }
};

NORVIK_TEST_MAIN(TestCardRoutes)
} // namespace TestCardRoutesScope
#include "TestCardRoutes.moc"
