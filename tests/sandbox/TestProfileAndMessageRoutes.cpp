/*
 * Drives the sandbox bank's profile, photo, message, alert, home and contact routes over HTTPS,
 * then often looks into the bank itself, so that a reply and the state behind it are checked
 * together. Most requests go through send(), which adds the fixture's current session token. The
 * tests start from Maria's login; one that needs another customer logs in again, and send() then
 * speaks for that customer. Upload bodies come from onePart(), around pictures made here or by the
 * sandbox. counters() gathers the unread counts from several routes, to be compared between one
 * change and the next.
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

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QTest>

namespace TestProfileAndMessageRoutesScope {

using namespace DemoCustomers;

// A multipart body of one part.
QByteArray onePart(const QByteArray &name, const QByteArray &type, const QByteArray &data)
{
    // The boundary XYZW is fixed here, so the content type sent with the body has to name the same
    // one. The empty line ends the part's headers, and the line break before the closing boundary
    // belongs to the boundary, not to the data. The type is only what the part claims to be; the
    // data may be something else.
    return "--XYZW\r\nContent-Disposition: form-data; name=\"" + name
        + "\"; filename=\"file.png\"\r\nContent-Type: " + type + "\r\n\r\n" + data + "\r\n--XYZW--\r\n";
}

// A real JPEG, encoded in memory, so that an upload of it fails for its format and not for being
// broken.
QByteArray jpeg()
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// A PNG of one column of rows as tall as given, as any encoder writes it: the decoder refuses to read a header of
// over a million rows.
QByteArray tallPng(quint32 height)
{
    // PNG keeps its numbers with the highest byte first, whatever the machine's own order: 1000001
    // is 0x000F4241 and becomes 00 0F 42 41. The length 4 is given because the bytes may be zeros,
    // which would otherwise end the array early.
    const auto be32 = [](quint32 value) {
        const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
        return QByteArray(bytes, 4);
    };
    // A PNG chunk is the length of its data, its type, the data and a checksum. The checksum
    // covers the type and the data but not the length, and a decoder may reject the picture if it
    // is wrong.
    const auto chunk = [&](const QByteArray &type, const QByteArray &data) {
        quint32 crc = 0xFFFFFFFF;
        for (const char byte : type + data) {
            crc ^= quint8(byte);
            // CRC-32 bit by bit, lowest bit first. When the low bit is 1, 0 - 1 wraps to all ones
            // and the polynomial is applied; when it is 0 the mask is 0 and the value is only
            // shifted. The start from all ones and the final inversion are part of the same
            // standard.
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
        }
        return be32(quint32(data.size())) + type + data + be32(~crc);
    };
    // 8-bit grey; each row its filter byte and one pixel.
    const QByteArray header = be32(1) + be32(height) + QByteArray("\x08\x00\x00\x00\x00", 5);
    // Two zero bytes a row: filter type none and a black pixel, so three million rows are
    // 6,000,000 bytes that compress to very little. qCompress puts a length of four bytes before
    // the zlib stream; IDAT takes the stream alone, so they are cut off.
    const QByteArray rows = qCompress(QByteArray(qsizetype(height) * 2, '\0')).mid(4);
    // The header's data comes to 4 + 4 + 5 = 13 bytes, the size PNG lays down for IHDR. IEND has
    // no data, so its checksum covers its type alone.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", rows) + chunk("IEND", {});
}

// What the stand-in's profile, menu and message routes do beyond what the client's requests show: the photo
// store's own checks, a clear without ids, the alert every customer has, and the state restored by a reset.
class TestProfileAndMessageRoutes : public SandboxTestCase
{
    Q_OBJECT

    SandboxHttps m_https;

    // A request within Maria's session: the status and the decoded body.
    QPair<int, QJsonObject> send(const QByteArray &method, const QString &path, const QByteArray &body = {},
                                 const QByteArray &contentType = {})
    {
        // Read at each call, so a login made in the middle of a test counts from the next request
        // on.
        const QString token = SandboxFixture::sessionToken();
        // A path may bring its own query: "alerts/5?status=READ" goes on with "&token=",
        // "customers/image" with "?token=".
        const QString separator = path.contains(u'?') ? QStringLiteral("&") : QStringLiteral("?");
        const auto reply = m_https.send(
            method, SandboxHttps::at(m_sandbox->server(), path + separator + "token=" + token), body, contentType);
        // What finish() returns is left aside, since many requests here are meant to be refused;
        // the callers judge by the status.
        SandboxHttps::finish(reply.get());
        // A request that got no HTTP answer gives status 0, which no test expects, and a body that
        // is not a JSON object gives an empty object.
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                QJsonDocument::fromJson(reply->readAll()).object()};
    }

protected:
    void initTest() override { QVERIFY(SandboxFixture::logIn(maria, mariaPassword)); }

private Q_SLOTS:
    void photoUploadsRefused_data()
    {
        QTest::addColumn<QByteArray>("body");
        // A good picture under the wrong field name, so the name alone is the reason for the
        // refusal.
        QTest::newRow("no part named image") << onePart("file", "image/png", SandboxPicture::png(QSize(10, 10)));
        // The part claims to be a PNG while its bytes are a JPEG: the bank has to look at the
        // bytes.
        QTest::newRow("a JPEG") << onePart("image", "image/png", jpeg());
        QTest::newRow("not a picture") << onePart("image", "image/png", "%PDF-1.4");
        // Only 30,000 pixels in all, so this row tries the width, not the total that is limited in
        // millions.
        QTest::newRow("too many pixels") << onePart("image", "image/png", SandboxPicture::png(QSize(3000, 10)));
        QTest::newRow("too many bytes") << onePart("image", "image/png",
                                                   QByteArray(SandboxLimits::maxPhotoBytes + 1, 'x'));
    }
    void photoUploadsRefused()
    {
        QFETCH(QByteArray, body);
        const auto [status, reply] =
            send("POST", QStringLiteral("customers/mobileimage"), body, "multipart/form-data; boundary=XYZW");
        QCOMPARE(status, 400);
        QCOMPARE(reply.value(QStringLiteral("code")).toString(), QStringLiteral("invalid_request"));
        // A refusal must leave nothing behind, neither in the store nor for the route that gives
        // the photo back.
        QVERIFY(m_sandbox->bank().profiles().photos().isEmpty());
        QCOMPARE(send("GET", QStringLiteral("customers/image")).first, 404);
    }

    // Each row brings a picture and the status it should get: 200 for one that is taken, another
    // for one that is refused.
    void photoOverThePixelCountIsRefusedFromItsHeader_data() { addPixelCountRows(); }
    // A photo of more pixels than the bank takes is refused with a text that says so.
    void photoOverThePixelCountIsRefusedFromItsHeader()
    {
        QFETCH(QByteArray, picture);
        QFETCH(int, status);
        const auto [answer, reply] = send("POST", QStringLiteral("customers/mobileimage"),
                                          onePart("image", "image/png", picture), "multipart/form-data; boundary=XYZW");
        QCOMPARE(answer, status);
        // The store holds one photo exactly when the upload was taken.
        QCOMPARE(m_sandbox->bank().profiles().photos().size(), status == 200 ? 1 : 0);
        // The text gives the limit in whole millions, by integer division.
        if (status != 200)
            QCOMPARE(reply.value(u"message").toString(),
                     QStringLiteral("A fotografia tem mais de %1 milhões de píxeis.")
                         .arg(SandboxLimits::maxPicturePixels / 1000000));
    }

    void photoTallerThanTheDecoderReadsIsTooLarge_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("message");
        // The first height past a million rows; the next row is far past it. Both must get the
        // same text, so the answer does not depend on how far over the picture is.
        QTest::newRow("a million rows and one") << 1000001 << QStringLiteral("A fotografia é grande demais.");
        QTest::newRow("three million rows") << 3000000 << QStringLiteral("A fotografia é grande demais.");
    }
    // A picture of one column and millions of rows, within the pixels the bank takes but taller than a photo: its
    // height is read from its header, and the refusal says that it is too large.
    void photoTallerThanTheDecoderReadsIsTooLarge()
    {
        QFETCH(int, height);
        QFETCH(QString, message);
        const auto [answer, reply] =
            send("POST", QStringLiteral("customers/mobileimage"),
                 onePart("image", "image/png", tallPng(quint32(height))), "multipart/form-data; boundary=XYZW");
        // Here the picture is well formed and its field name right, which leaves its height as the
        // reason.
        QCOMPARE(answer, 400);
        QCOMPARE(reply.value(u"message").toString(), message);
    }

    void freeTextsHaveABanksLengths_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("status");
        // The limits themselves are still taken: 100 characters of subject and 4000 of text. The
        // rows after it go over one limit at a time, the first two by a single character.
        QTest::newRow("at the limits") << QString(100, u's') << QString(4000, u't') << 200;
        QTest::newRow("subject too long") << QString(101, u's') << QStringLiteral("Olá") << 400;
        QTest::newRow("text too long") << QStringLiteral("Assunto") << QString(4001, u't') << 400;
        // 15,728,640 characters: even a body of this size must get the ordinary refusal with its
        // code, not a broken connection.
        QTest::newRow("text of 15 MiB") << QStringLiteral("Assunto") << QString(15 * 1024 * 1024, u't') << 400;
    }
    void freeTextsHaveABanksLengths()
    {
        QFETCH(QString, subject);
        QFETCH(QString, text);
        QFETCH(int, status);
        // Counted before the call, because Maria already has conversations in the demo data.
        const qsizetype before = m_sandbox->bank().messages().conversations(maria).size();
        const QJsonObject body{{QStringLiteral("subject"), subject},
                               {QStringLiteral("message"), QJsonObject{{QStringLiteral("text"), text}}}};
        const auto [answer, reply] =
            send("POST", QStringLiteral("conversations"), QJsonDocument(body).toJson(), "application/json");
        QCOMPARE(answer, status);
        // The comparison adds 1 when the message is taken and 0 when it is refused, so a refused
        // one must not leave a conversation behind.
        QCOMPARE(m_sandbox->bank().messages().conversations(maria).size(), before + (status == 200));
        if (status != 200)
            QCOMPARE(reply.value(QStringLiteral("code")).toString(), QStringLiteral("invalid_request"));
    }

    // The main phone is one of the lines the bank holds for the customer; anything else is refused and the
    // profile, the short name sent with it included, stays as it was. The profile screen offers only those lines.
    void mainPhoneIsOneOfTheCustomersLines_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("msisdn");
        QTest::addColumn<bool>("taken");
        // The record's "msisdn", "firstContact" and "secondContact" after the call.
        QTest::addColumn<QStringList>("lines");
        // Maria has one line only, so her second contact is empty; joao.machava has two.
        const QStringList mariaLines{"+258841234567", "+258841234567", ""};
        const QStringList joaoLines{"+258823456789", "+258823456789", "+258213456789"};
        QTest::newRow("her own line") << maria << "Norvik2024"
                                      << "+258841234567" << true << mariaLines;
        // Choosing the second line swaps the two: it becomes the main phone and first contact, and
        // the former first line moves to second contact, so that no line is lost.
        QTest::newRow("his second line") << joao << "Empresa2024"
                                         << "+258213456789" << true
                                         << QStringList{"+258213456789", "+258213456789", "+258823456789"};
        // The blanks are dropped before the number is compared and kept: the record holds it
        // without them.
        QTest::newRow("his own line with blanks around") << joao << "Empresa2024"
                                                         << " +258823456789 " << true << joaoLines;
        QTest::newRow("a number the bank does not hold") << maria << "Norvik2024"
                                                         << "+258849999999" << false << mariaLines;
        // This number is the first line of joao.machava: being known to the bank is not enough, it
        // must be the customer's own.
        QTest::newRow("another customer's line") << maria << "Norvik2024"
                                                 << "+258823456789" << false << mariaLines;
        QTest::newRow("not a number") << joao << "Empresa2024"
                                      << "hello world" << false << joaoLines;
        // With no line on record there is nothing to choose from, so even a well-formed number is
        // refused.
        QTest::newRow("a customer with none") << "ana.cossa"
                                              << "Perfil2024"
                                              << "+258849999999" << false << QStringList{"", "", ""};
    }
    void mainPhoneIsOneOfTheCustomersLines()
    {
        QFETCH(QString, username);
        QFETCH(QString, password);
        QFETCH(QString, msisdn);
        QFETCH(bool, taken);
        QFETCH(QStringList, lines);
        // Takes the place of Maria's login from initTest(), as the rows belong to different
        // customers.
        QVERIFY(SandboxFixture::logIn(username, password));
        const QJsonObject body{{QStringLiteral("name"), QStringLiteral("Outro")}, {QStringLiteral("msisdn"), msisdn}};
        const auto [status, reply] =
            send("PUT", QStringLiteral("customers"), QJsonDocument(body).toJson(), "application/json");
        QCOMPARE(status, taken ? 200 : 400);
        // Read from the bank after the call, so it shows what was kept and not what the reply
        // says.
        const QJsonObject record = m_sandbox->bank().customer(username)->record.value(u"customer").toObject();
        QCOMPARE((QStringList{record.value(u"msisdn").toString(), record.value(u"firstContact").toString(),
                              record.value(u"secondContact").toString()}),
                 lines);
        // The name is sent as "name" and kept as "alias". It must have changed exactly when the
        // phone was taken: a refused phone must not let half of the change through.
        QCOMPARE(record.value(u"alias").toString() == u"Outro", taken);
        if (!taken)
            QCOMPARE(reply.value(u"message").toString(),
                     QStringLiteral("O telemóvel principal tem de ser um dos números de telemóvel que tem registados "
                                    "no banco. Para registar outro, contacte o banco."));
    }

    // The switch answers with the company the session acts for from then on.
    void groupSwitchAnswersTheGroupNowInForce()
    {
        QVERIFY(SandboxFixture::logIn(joao, joaoPassword));
        // There and back again: the second answer must differ from the first, so a route that gave
        // a fixed group would fail.
        for (const QString &groupId : {u"G2002"_qs, u"G2001"_qs}) {
            const auto [status, reply] =
                send("POST", QStringLiteral("authentication/setSessionContractAccountGroup"),
                     QJsonDocument(QJsonObject{{QStringLiteral("groupId"), groupId}}).toJson(), "application/json");
            QCOMPARE(status, 200);
            QCOMPARE(reply[u"data"][u"id"].toString(), groupId);
        }
    }

    void photoKeptPerCustomer()
    {
        const QByteArray png = SandboxPicture::png(QSize(12, 8));
        QCOMPARE(send("POST", QStringLiteral("customers/mobileimage"), onePart("image", "image/png", png),
                      "multipart/form-data; boundary=XYZW")
                     .first,
                 200);
        // The very bytes that were sent are kept, not the picture encoded anew.
        QCOMPARE(m_sandbox->bank().profiles().photos().value(maria), png);
        // The same request from another customer finds no photo, since photos are kept by user
        // name.
        QVERIFY(SandboxFixture::logIn(joao, joaoPassword));
        QCOMPARE(send("GET", QStringLiteral("customers/image")).first, 404);
    }

    void clearWithoutIdsIsRefused()
    {
        // Without ids the request must not be read as one to clear everything: all four
        // conversations stay.
        const auto [status, reply] = send("DELETE", QStringLiteral("conversations"));
        QCOMPARE(status, 400);
        QCOMPARE(reply.value(QStringLiteral("code")).toString(), QStringLiteral("invalid_request"));
        QCOMPARE(m_sandbox->bank().messages().conversations(maria).size(), 4);
    }

    // The alerts screen marks alert "5" on every visit, whoever is logged in.
    void everyCustomerHasAlertFive_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::newRow("private") << maria << "Norvik2024";
        QTest::newRow("company") << "joao.machava"
                                 << "Empresa2024";
    }
    void everyCustomerHasAlertFive()
    {
        QFETCH(QString, username);
        QFETCH(QString, password);
        QVERIFY(SandboxFixture::logIn(username, password));
        // Run for a private and a company customer, as alert ids could otherwise exist for one and
        // not the other. READ is taken, while SEEN, a status the route does not know, is refused.
        QCOMPARE(send("PUT", QStringLiteral("alerts/5?status=READ"), "{}", "application/json").first, 200);
        QCOMPARE(send("GET", QStringLiteral("alerts/5")).first, 200);
        QCOMPARE(send("PUT", QStringLiteral("alerts/5?status=SEEN"), "{}", "application/json").first, 400);
    }

    // Login's, home's and the unread-count route's counters, as Maria's are shown after a new login.
    QList<int> counters()
    {
        // This login goes past the fixture and only its counters are used; the requests after it
        // still carry the fixture's token.
        const auto login =
            m_https.send("POST", SandboxHttps::at(m_sandbox->server(), QStringLiteral("authentication")),
                         "username=maria.santos&password=Norvik2024", "application/x-www-form-urlencoded");
        SandboxHttps::finish(login.get());
        const QJsonObject data = QJsonDocument::fromJson(login->readAll()).object().value(u"data").toObject();
        const QJsonObject home = send("GET", QStringLiteral("home")).second.value(u"data").toObject();
        const QJsonArray homeAlerts = home[u"alertView"][u"alerts"].toArray();
        // An alert without one of these fields gives an empty list, which fails the caller's
        // comparison. QVERIFY cannot stand here, as it returns without a value and this method
        // returns one.
        for (const QJsonValue &alert : homeAlerts) {
            for (const QString &key : {u"alertType"_qs, u"alertDeliveredStatus"_qs, u"channel"_qs})
                if (!alert.toObject().contains(key))
                    return {};
        }
        // In order: the login's unread alerts, the alerts listed by home, the login's unread
        // messages, and the count route's unread messages. The first two should agree with each
        // other, and so should the last two.
        return {data.value(u"unreadAlerts").toInt(), int(homeAlerts.size()), data.value(u"unreadMessages").toInt(),
                send("GET", QStringLiteral("conversations/unread/count")).second[u"data"][u"count"].toInt()};
    }

    void readingLowersEveryCounter()
    {
        QCOMPARE(counters(), (QList<int>{1, 1, 2, 2}));
        // Alert 5 is the one unread alert, so reading it takes both alert counts from 1 to 0 and
        // leaves the messages at 2.
        QCOMPARE(send("PUT", QStringLiteral("alerts/5?status=READ"), "{}", "application/json").first, 200);
        QCOMPARE(counters(), (QList<int>{0, 0, 2, 2}));
        // Fetching the conversation's messages is what marks them read: this single request takes
        // both message counts from 2 to 0.
        QCOMPARE(send("GET", QStringLiteral("conversations/CV1001/messages")).first, 200);
        QCOMPARE(counters(), (QList<int>{0, 0, 0, 0}));
        // The alert can be made unread again, which raises the alert counts alone.
        QCOMPARE(send("PUT", QStringLiteral("alerts/5?status=NOT_READ"), "{}", "application/json").first, 200);
        QCOMPARE(counters(), (QList<int>{1, 1, 0, 0}));
    }

    // The home's latest movements are whole movement records, as the movement list gives them.
    void homeMovementRowsCarryEveryField()
    {
        const QJsonObject home = send("GET", QStringLiteral("home")).second.value(u"data").toObject();
        const QJsonArray rows = home[u"movementsPageView"][u"movements"].toArray();
        // With no rows the loop would check nothing and the test would pass.
        QVERIFY(!rows.isEmpty());
        for (const QJsonValue &row : rows) {
            // toString() gives an empty text for a field that is absent or not a string, so either
            // fails here, and the message names the field.
            for (const QString &key : {u"transactionDate"_qs, u"issueDate"_qs, u"date"_qs, u"documentNumber"_qs,
                                       u"type"_qs, u"orderNumberPosition"_qs, u"releaseDatePosition"_qs})
                QVERIFY2(!row[key].toString().isEmpty(), qPrintable(key));
            QVERIFY(!row[u"operationTypology"][u"code"].toString().isEmpty());
        }
    }

    void attachmentsAreTheCustomersOwn()
    {
        // Sent without send(), which would decode the body as JSON, whereas here the raw bytes are
        // wanted. The path therefore ends in "token=" and the token is added by hand.
        const QString path = QStringLiteral("conversations/attachments/AT1001?token=");
        const auto reply =
            m_https.send("GET", SandboxHttps::at(m_sandbox->server(), path + SandboxFixture::sessionToken()));
        QVERIFY(SandboxHttps::finish(reply.get()));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QVERIFY(reply->readAll().startsWith("%PDF-"));
        // For another customer the same id answers 404, as if there were no such attachment.
        QVERIFY(SandboxFixture::logIn(joao, joaoPassword));
        QCOMPARE(send("GET", QStringLiteral("conversations/attachments/AT1001")).first, 404);
    }

    void contactsNeedNoSession()
    {
        // Goes past send(), which would add a token: here the request must carry none.
        const auto reply = m_https.send("GET", SandboxHttps::at(m_sandbox->server(), QStringLiteral("contacts")));
        SandboxHttps::finish(reply.get());
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        const QJsonObject data = QJsonDocument::fromJson(reply->readAll()).object().value(u"data").toObject();
        QCOMPARE(data.value(u"emails").toArray().size(), 2);
    }

    void resetRestoresProfilesAndMessages()
    {
        SandboxBank &bank = m_sandbox->bank();
        // Each store is changed directly, so the route's checks do not apply and these bytes need
        // not be a picture. Every kind of change is tried: something added, one item removed, a
        // list emptied and part of a record taken out.
        bank.profiles().photos().insert(maria, "png");
        bank.profiles().channels(maria).removeFirst();
        bank.profiles().meetings().append({maria, QString(), QStringLiteral("x")});
        bank.messages().conversations(maria).clear();
        bank.messages().alerts(maria).clear();
        bank.customer(maria)->record.remove(QStringLiteral("customer"));
        bank.reset();
        // Photos and meetings start out empty, so what was added must be gone; the channels,
        // conversations and alerts must be back at the four each that the demo data gives Maria.
        QVERIFY(bank.profiles().photos().isEmpty());
        QCOMPARE(bank.profiles().channels(maria).size(), 4);
        QVERIFY(bank.profiles().meetings().isEmpty());
        QCOMPARE(bank.messages().conversations(maria).size(), 4);
        QCOMPARE(bank.messages().alerts(maria).size(), 4);
        QVERIFY(bank.customer(maria)->record.contains(QStringLiteral("customer")));
    }
};

NORVIK_TEST_MAIN(TestProfileAndMessageRoutes)
} // namespace TestProfileAndMessageRoutesScope
#include "TestProfileAndMessageRoutes.moc"
