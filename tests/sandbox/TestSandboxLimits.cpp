// What a customer can make the stand-in bank hold, through HTTPS as the app calls it: texts of a bank's lengths
// counted in characters and without control characters, in the body, the query and the path alike, a count for
// every kind of record kept and a bound on the bytes of a customer's conversations, and floods of
// waiting and over-long requests after which the server holds no more and still answers.
#include "SandboxHttpsBank.h"
#include "sandbox/DepositRoutes.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxServer.h"
#include "support/DemoCustomers.h"
#include "support/TestRegistry.h"

#include <QJsonArray>
#include <QNetworkReply>
#include <QTest>

#include <string>
#include <vector>

namespace TestSandboxLimitsScope {

using namespace DemoCustomers;
// U+1F600, two UTF-16 units.
const QString emoji = QString::fromUcs4(U"\U0001F600");

using Answer = SandboxHttps::Answer;

// Tests act through HTTPS routes and then read the bank's own objects to see what was kept, since
// both run in this process and m_stand hands out live references. The helpers count, fill and add
// share one vocabulary of kinds. In each of them the last branch stands for operations waiting for
// signatures, so a new kind needs its own branch in all three, or it is treated as one of those.
class TestSandboxLimits : public QObject
{
    Q_OBJECT

    SandboxHttpsBank m_stand;

    // A body the bank accepts as it stands. Tests replace one field or add one, so a refusal can
    // only come from that field.
    static QJsonObject beneficiary(const QString &name = QStringLiteral("Rui Tembe"))
    {
        return {{QStringLiteral("name"), name},
                {QStringLiteral("email"), QStringLiteral("rui@example.co.mz")},
                {QStringLiteral("phoneNumber"), QStringLiteral("+258 84 111 2233")},
                {QStringLiteral("genericDestination"), QStringLiteral("00012345678902")}};
    }

    // The type starts as 3, which the scheduled transfer in add keeps. Other callers overwrite it
    // with insert, which replaces the value of a key already there: 1 for Maria's transfers, 2 for
    // those from the company's account.
    static QJsonObject transfer(const QString &account, const QString &destination, const QString &amount)
    {
        return {{QStringLiteral("type"), 3},
                {QStringLiteral("originAccount"), account},
                {QStringLiteral("genericDestination"), destination},
                {QStringLiteral("amount"), amount}};
    }

    // The first message travels nested under "message", while a later message to the same
    // conversation sends its "text" at the top level of the body.
    static QJsonObject conversation(const QString &subject, const QString &text)
    {
        return {{QStringLiteral("subject"), subject},
                {QStringLiteral("typeId"), QStringLiteral("1")},
                {QStringLiteral("message"), QJsonObject{{QStringLiteral("text"), text}}}};
    }

    // A company group's first account, from which Joao's operations wait for signatures.
    QString companyAccount()
    {
        // Dereferences the group and takes its first account unchecked, so the bank's starting
        // data must give Joao a group G2001 with at least one account.
        return m_stand.bank().ledger().group(joao, QStringLiteral("G2001"))->accounts.first().id;
    }

    // The executed operations of Maria's group that are not her favourites.
    QStringList unfavoredOperations()
    {
        // Worked out afresh at each call. Once a favourite has been taken, its operation drops out
        // of the list, and the next call to add cites a different one.
        QStringList ids;
        for (const SandboxOperation &operation :
             m_stand.bank().ledger().group(maria, QStringLiteral("G1001"))->operations) {
            if (!m_stand.bank().transfers().isFavorite(maria, operation.id))
                ids.append(operation.id);
        }
        return ids;
    }

    // How many records of the kind the bank keeps for the customer of the test.
    qsizetype count(const QString &kind)
    {
        // Fetched before the kind is looked at, so Maria's group G1001 must exist even for kinds
        // that never read it.
        SandboxAccessGroup &group = *m_stand.bank().ledger().group(maria, QStringLiteral("G1001"));
        if (kind == u"beneficiaries")
            return m_stand.bank().transfers().beneficiaries.of(maria).size();
        if (kind == u"favourites")
            return m_stand.bank().transfers().favorites.of(maria).size();
        if (kind == u"conversations")
            return m_stand.bank().messages().conversations(maria).size();
        // Only the first conversation is measured. It is also the one fill lengthens and add posts
        // to, so the three must go on choosing the same one.
        if (kind == u"messages")
            return m_stand.bank().messages().conversations(maria).first().value(u"messages").toArray().size();
        // Scheduled transfers are counted by group id, not by customer, and fill stores them under
        // that same id.
        if (kind == u"scheduled transfers")
            return m_stand.bank().transfers().scheduledOf(QStringLiteral("G1001"));
        // The bank keeps the meetings in one list with a username on each, so Maria's have to be
        // picked out.
        if (kind == u"meetings")
            return std::count_if(m_stand.bank().profiles().meetings().cbegin(),
                                 m_stand.bank().profiles().meetings().cend(),
                                 [](const SandboxMeeting &meeting) { return meeting.username == maria; });
        // A deposit is an account of the group for which the bank also holds terms. Without the
        // test for terms, her ordinary accounts would be counted too.
        if (kind == u"deposits")
            return std::count_if(group.accounts.cbegin(), group.accounts.cend(), [this](const SandboxAccount &a) {
                return m_stand.bank().deposits().terms(a.id) != nullptr;
            });
        if (kind == u"top-up requests")
            return m_stand.bank().cards().requestsOf(maria);
        // The day is the UTC date of the bank's clock, not of the machine's. fill stamps its
        // operations with the same UTC time, so they fall on the day counted here.
        if (kind == u"operations of a day") {
            const QDate today = m_stand.bank().sessions().now().toUTC().date();
            return std::count_if(group.operations.cbegin(), group.operations.cend(),
                                 [&](const SandboxOperation &operation) { return operation.date.date() == today; });
        }
        // The company's operations belong to Joao's group, so this count is the same whichever
        // session is in use.
        return m_stand.bank().ledger().group(joao, QStringLiteral("G2001"))->pendingOperations.size();
    }

    // Makes the bank keep records of the kind until it holds `until`, without going through the routes.
    void fill(const QString &kind, qsizetype until)
    {
        // Writes straight into the bank's lists, through references. No route runs, so no limit is
        // checked and no balance moves.
        SandboxAccessGroup &group = *m_stand.bank().ledger().group(maria, QStringLiteral("G1001"));
        const QDateTime now = m_stand.bank().sessions().now().toUTC();
        // Starts from what the bank already holds, so starting data is topped up, not added to.
        // With 2 beneficiaries present and `until` 99, i runs from 2 to 98 and adds 97. If the
        // bank holds enough already, nothing is added. The index also makes each new id differ
        // from the others.
        for (qsizetype i = count(kind); i < until; ++i) {
            const QString id = QStringLiteral("X%1").arg(i);
            if (kind == u"beneficiaries") {
                SandboxBeneficiary kept;
                kept.id = id;
                m_stand.bank().transfers().beneficiaries.of(maria).append(kept);
            } else if (kind == u"favourites") {
                SandboxFavorite kept;
                kept.id = id;
                kept.operationView = {{QStringLiteral("id"), id}};
                m_stand.bank().transfers().favorites.of(maria).append(kept);
            } else if (kind == u"conversations") {
                m_stand.bank().messages().conversations(maria).append({{QStringLiteral("id"), id}});
            } else if (kind == u"messages") {
                // QJsonObject::value returns a copy of the array, so the longer array has to be
                // inserted back. Appending to the copy alone would leave the conversation as it
                // was.
                QJsonObject &first = m_stand.bank().messages().conversations(maria).first();
                QJsonArray messages = first.value(u"messages").toArray();
                messages.append(QJsonObject{{QStringLiteral("id"), id}});
                first.insert(QStringLiteral("messages"), messages);
            } else if (kind == u"scheduled transfers") {
                SandboxTransfer kept;
                kept.id = id;
                kept.state = SandboxTransfer::scheduled;
                m_stand.bank().transfers().transfers.of(QStringLiteral("G1001")).append(kept);
            } else if (kind == u"meetings") {
                m_stand.bank().profiles().meetings().append({maria, QString(), QString()});
            } else if (kind == u"deposits") {
                // Both halves are needed: the account in the group and the terms under the same
                // id. count passes over an account that has no terms.
                SandboxAccount deposit;
                deposit.id = id;
                group.accounts.append(deposit);
                m_stand.bank().deposits().add(id, {{QStringLiteral("numberOfDays"), 90}});
            } else if (kind == u"top-up requests") {
                // Requests of all owners share one list, so the owner must be set for this one to
                // be Maria's.
                SandboxLirraRequest kept;
                kept.id = id;
                kept.owner = maria;
                m_stand.bank().cards().requests().append(kept);
            } else if (kind == u"operations of a day") {
                // Dated with the bank's present time in UTC, so that it belongs to the day count
                // looks at.
                group.operations.prepend({id, QStringLiteral("A1001"), QStringLiteral("TRANSFER"), QString(), QString(),
                                          Decimal(1), QStringLiteral("MZN"), now});
            } else {
                // Goes to Joao's group, from the company's account, and is dated two days before
                // the bank's present day.
                m_stand.bank()
                    .ledger()
                    .group(joao, QStringLiteral("G2001"))
                    ->pendingOperations.append({id, companyAccount(), QStringLiteral("TRANSFER"), QString(), QString(),
                                                Decimal(1), QStringLiteral("MZN"), now.addDays(-2)});
            }
        }
    }

    // One more record of the kind through its route, as the app asks for it; attempt numbers the attempts.
    Answer add(const QString &kind, int attempt)
    {
        if (kind == u"beneficiaries")
            return m_stand.call("POST", QStringLiteral("transfers/beneficiaries"), beneficiary());
        // The operation must be one not yet a favourite, and the alias carries the attempt's
        // number, so a second attempt repeats neither the operation nor the alias of the first.
        // With no operation left, value(0) gives an empty id instead of failing an assertion.
        if (kind == u"favourites")
            return m_stand.call("POST", QStringLiteral("favorites"),
                                {{QStringLiteral("operationId"), unfavoredOperations().value(0)},
                                 {QStringLiteral("alias"), QStringLiteral("Renda %1").arg(attempt)}});
        if (kind == u"conversations")
            return m_stand.call("POST", QStringLiteral("conversations"),
                                conversation(QStringLiteral("Olá"), u"Bom dia"_qs));
        // The id is read from the bank at each call, so the message lands in the conversation that
        // count measures.
        if (kind == u"messages")
            return m_stand.call(
                "POST",
                QStringLiteral("conversations/%1/messages")
                    .arg(m_stand.bank().messages().conversations(maria).first().value(u"id").toString()),
                {{QStringLiteral("text"), QStringLiteral("Mais uma")}});
        if (kind == u"scheduled transfers") {
            // The begin date is three days after the bank's own clock, which tests can stop, so it
            // is in the future for the bank whatever the machine's date.
            QJsonObject body = transfer(QStringLiteral("A1001"), QStringLiteral("00012345678902"), u"10"_qs);
            body.insert(QStringLiteral("beginDate"),
                        SandboxLedger::dateText(m_stand.bank().sessions().now().addDays(3)));
            return m_stand.call("POST", QStringLiteral("transfers"), body);
        }
        // This route takes its values in the query, so the call has no body.
        if (kind == u"meetings")
            return m_stand.call("POST",
                                QStringLiteral("customer/interactions/meeting?meetingDate=2027-01-10&observations=x"));
        if (kind == u"deposits")
            return m_stand.call("POST", QStringLiteral("terms/createDp"),
                                {{QStringLiteral("accountId"), QStringLiteral("A1001")},
                                 {QStringLiteral("amount"), QStringLiteral("10000.5")},
                                 {QStringLiteral("duration"), 90},
                                 {QStringLiteral("productCode"), QStringLiteral("DPC")},
                                 {QStringLiteral("subProductCode"), QStringLiteral("DPC90")}});
        if (kind == u"top-up requests")
            return m_stand.call("POST", QStringLiteral("lirra"),
                                {{QStringLiteral("lirraCardNumber"), QStringLiteral("C1003")},
                                 {QStringLiteral("originAccountId"), QStringLiteral("A1001")},
                                 {QStringLiteral("reason"), QStringLiteral("ONLINE_SHOPPING")},
                                 {QStringLiteral("amount"), QStringLiteral("100.00")}});
        // Shared by the last two kinds. Type 1 serves the operations of a day; the company's
        // transfer below replaces the type, the origin and the destination.
        QJsonObject body = transfer(QStringLiteral("A1001"), QStringLiteral("00012345678902"), u"10"_qs);
        body.insert(QStringLiteral("type"), 1);
        if (kind == u"operations of a day")
            return m_stand.call("POST", QStringLiteral("transfers"), body);
        // Only Joao can create the company's operation, so the call runs in a new session of his.
        // useSession returns the session it replaces, and that one must be put back before
        // returning, or the rest of the test would go on as Joao.
        const QString mariaSession = m_stand.useSession(m_stand.bank().openSession(joao).token);
        body.insert(QStringLiteral("originAccount"), companyAccount());
        // The money goes to Maria's account, named by its nib, which is read from the ledger so
        // that it follows the starting data.
        body.insert(QStringLiteral("genericDestination"), m_stand.bank().ledger().account(maria, u"A1001"_qs)->nib);
        body.insert(QStringLiteral("type"), 2);
        const Answer answer = m_stand.call("POST", QStringLiteral("transfers"), body);
        m_stand.useSession(mariaSession);
        return answer;
    }

private Q_SLOTS:
    // One server serves the whole class. If it cannot listen, Qt Test runs none of the test
    // functions.
    void initTestCase() { QVERIFY(m_stand.listen()); }

    // Qt Test calls this before each data row, not just each function. Rows fill the bank to its
    // limits and switch sessions, so each must start from a reset bank with Maria as the customer.
    // The journal is emptied too, which lets the flood test measure its own requests.
    void init()
    {
        m_stand.reset(maria);
        m_stand.server().clearJournal();
    }

    // Every field of a body has a length, named ones a bank's, any other the default; characters are code
    // points, so that an emoji counts once.
    void textsHaveBankLengths_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::newRow("name of 70") << "name" << QString(70, u'n') << true;
        QTest::newRow("name of 71") << "name" << QString(71, u'n') << false;
        // 70 emoji are 140 UTF-16 units, so a check on QString::size() would refuse this name.
        // With the row of 71, it pins the limit to code points.
        QTest::newRow("name of 70 emoji") << "name" << emoji.repeated(70) << true;
        QTest::newRow("name of 71 emoji") << "name" << emoji.repeated(71) << false;
        // "@example.com" is 12 characters, so 242 letters before it make 254 and 243 make 255.
        QTest::newRow("e-mail of 254") << "email" << QString(242, u'e') + QStringLiteral("@example.com") << true;
        QTest::newRow("e-mail of 255") << "email" << QString(243, u'e') + QStringLiteral("@example.com") << false;
        // Spaces and the plus sign count: 4 + 1 + 2 + 1 + 3 + 1 + 4 + 1 + 3 = 20.
        QTest::newRow("phone number of 20") << "phoneNumber"
                                            << "+258 84 111 2233 445" << true;
        QTest::newRow("phone number of 21") << "phoneNumber"
                                            << "+258 84 111 2233 4455" << false;
        // The bank has no limit of its own for "nickname", so it shows the default of 255, which
        // holds even for a field the standard body lacks.
        QTest::newRow("another field of 255") << "nickname" << QString(255, u'x') << true;
        QTest::newRow("another field of 256") << "nickname" << QString(256, u'x') << false;
        // Far over the limit, yet the answer must be the same field message as for 256 characters,
        // not a refusal of the request as a whole.
        QTest::newRow("another field of 240 KB") << "nickname" << QString(240 * 1024, u'x') << false;
    }

    void textsHaveBankLengths()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, taken);
        QJsonObject body = beneficiary();
        body.insert(field, text);
        const qsizetype before = count(u"beneficiaries"_qs);
        const Answer answer = m_stand.call("POST", QStringLiteral("transfers/beneficiaries"), body);
        QCOMPARE(answer.status, taken ? 200 : 400);
        // taken adds 1 or 0, so one comparison covers both cases: an accepted body keeps one
        // record and a refused one keeps none.
        QCOMPARE(count(u"beneficiaries"_qs), before + taken);
        if (!taken) {
            QCOMPARE(answer.code(), QStringLiteral("invalid_request"));
            // The text names the field as the body spells it and gives its limit, so a change to a
            // limit must be made in this table as well as in the rows above.
            QCOMPARE(answer.body.value(u"message").toString(),
                     QStringLiteral("O campo %1 não pode passar de %2 caracteres.")
                         .arg(field)
                         .arg(field == u"name"              ? 70
                                  : field == u"email"       ? 254
                                  : field == u"phoneNumber" ? 20
                                                            : 255));
        }
    }

    // The description of a transfer is remittance information: 140 characters, emoji or not.
    void transferDescriptionCountsCharacters_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("status");
        // 140 emoji are 280 UTF-16 units and 560 bytes of UTF-8. The row of accented letters, two
        // bytes each, likewise rules out a count in bytes.
        QTest::newRow("140 emoji") << emoji.repeated(140) << 200;
        QTest::newRow("141 emoji") << emoji.repeated(141) << 400;
        QTest::newRow("140 letters") << QString(140, u'á') << 200;
    }

    void transferDescriptionCountsCharacters()
    {
        QFETCH(QString, description);
        QJsonObject body = transfer(QStringLiteral("A1001"), QStringLiteral("00012345678902"), u"10"_qs);
        body.insert(QStringLiteral("type"), 1);
        body.insert(QStringLiteral("description"), description);
        // QTEST compares with the row's "status" column by name, so the column needs no QFETCH.
        QTEST(m_stand.call("POST", QStringLiteral("transfers"), body).status, "status");
    }

    // Free texts hold no NUL, control characters or direction overrides; a message's text may run over lines.
    void controlCharactersAreRefused_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        const QString plain = QStringLiteral("Cartão");
        QTest::newRow("plain, accents and emoji") << plain << QStringLiteral("Olá, obrigado ") + emoji << true;
        // The same line feed that is refused in a subject below is accepted here, as are the
        // carriage return and the tab.
        QTest::newRow("lines and a tab in the text") << plain << "Bom dia,\r\n\tobrigado." << true;
        // The NUL is joined on as a QChar because a plain char literal, as in the next row, would
        // be read only up to its first NUL and the character would never be sent.
        QTest::newRow("NUL") << QStringLiteral("Car") + QChar(0) + QStringLiteral("tão") << "x" << false;
        QTest::newRow("bell") << "Car\atão"
                              << "x" << false;
        QTest::newRow("escape in the text") << plain << "x\x1b[2J" << false;
        QTest::newRow("delete") << "Car\x7ftão"
                                << "x" << false;
        // Also added as a QChar: the single byte 0x85 in a char literal is not valid UTF-8 and
        // would not become U+0085.
        QTest::newRow("C1 next line") << QStringLiteral("Car") + QChar(0x85) + QStringLiteral("tão") << "x" << false;
        QTest::newRow("line break in the subject") << "Car\ntão"
                                                   << "x" << false;
        QTest::newRow("right-to-left override")
            << QStringLiteral("Car") + QChar(0x202e) + QStringLiteral("tão") << "x" << false;
        QTest::newRow("left-to-right embedding")
            << QStringLiteral("Car") + QChar(0x202a) + QStringLiteral("tão") << "x" << false;
        // Isolates are refused even in a message's text, unlike the right-to-left mark, which the
        // last row shows being taken there.
        QTest::newRow("isolate in the text") << plain << QStringLiteral("x") + QChar(0x2066) << false;
        QTest::newRow("pop isolate in the text") << plain << QStringLiteral("x") + QChar(0x2069) << false;
        // On one line, invisible marks and other breaks are refused; a message's text keeps what emoji and
        // right-to-left scripts need.
        const auto withChar = [](char32_t c) {
            // Built in UTF-32 because one of the characters, U+10FFFF, lies beyond what a single
            // QChar can hold. fromUcs4 turns it into a surrogate pair.
            const std::u32string text = U"Car" + std::u32string(1, c) + U"tão";
            return QString::fromUcs4(text.data(), qsizetype(text.size()));
        };
        // The zero-width joiner and the right-to-left mark are refused here, in a subject, but
        // accepted in the text by the last row. That contrast is the difference between the two
        // rules.
        const QList<QPair<const char *, char32_t>> oneLineRefused{
            {"line separator", 0x2028},          {"paragraph separator", 0x2029}, {"zero-width space", 0x200b},
            {"zero-width joiner", 0x200d},       {"right-to-left mark", 0x200f},  {"Arabic letter mark", 0x061c},
            {"byte-order mark", 0xfeff},         {"noncharacter U+FDD0", 0xfdd0}, {"noncharacter U+FFFE", 0xfffe},
            {"noncharacter U+10FFFF", 0x10ffff},
        };
        for (const auto &[name, c] : oneLineRefused)
            QTest::addRow("%s in the subject", name) << withChar(c) << "x" << false;
        // Noncharacters have no use in any script, so the looser rule for a message's text refuses
        // them too.
        QTest::newRow("noncharacter in the text") << plain << withChar(0xffff) << false;
        // Three people joined by two U+200D make one family emoji; the mark U+200F follows after a
        // space. Refusing joiners in texts would break such emoji.
        QTest::newRow("family emoji and a right-to-left mark in the text")
            << plain << QString::fromUcs4(U"\U0001F468\u200D\U0001F469\u200D\U0001F467 \u200F") << true;
    }

    void controlCharactersAreRefused()
    {
        QFETCH(QString, subject);
        QFETCH(QString, text);
        QFETCH(bool, taken);
        const qsizetype before = count(u"conversations"_qs);
        const Answer answer = m_stand.call("POST", QStringLiteral("conversations"), conversation(subject, text));
        QCOMPARE(answer.status, taken ? 200 : 400);
        QCOMPARE(count(u"conversations"_qs), before + taken);
        // Only the end of the message is compared, so one check serves refusals of the subject and
        // of the text.
        if (!taken)
            QVERIFY2(answer.body.value(u"message").toString().endsWith(u"tem caracteres que não são aceites."),
                     qPrintable(answer.body.value(u"message").toString()));
    }

    // A surrogate that pairs with none, which only a JSON escape can send, is no character: refused in any
    // field; a pair is one character.
    void loneSurrogatesAreRefused_data()
    {
        // The columns are bytes holding JSON escapes as typed, a backslash, a u and four digits,
        // and not the characters they stand for. The pair d83d de00 decodes to U+1F600: 0x10000 +
        // (0x3d << 10) + 0x200.
        QTest::addColumn<QByteArray>("subject");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("taken");
        QTest::newRow("a pair in the subject") << QByteArray("Car\\ud83d\\ude00") << QByteArray("x") << true;
        QTest::newRow("a high one in the subject") << QByteArray("Car\\ud83d") << QByteArray("x") << false;
        QTest::newRow("a low one in the text") << QByteArray("Car") << QByteArray("\\ude00x") << false;
        QTest::newRow("two high ones in the text") << QByteArray("Car") << QByteArray("\\ud83d\\ud83d") << false;
    }
    void loneSurrogatesAreRefused()
    {
        QFETCH(QByteArray, subject);
        QFETCH(QByteArray, text);
        QFETCH(bool, taken);
        const qsizetype before = count(u"conversations"_qs);
        // m_stand.call takes a body as a JSON object, which would not carry a chosen escape. This
        // test therefore joins the body from bytes and sends it itself, with its own session's
        // token in the query.
        const QString token = m_stand.bank().openSession(maria).token;
        SandboxHttps https;
        const auto reply =
            https.send("POST", SandboxHttps::at(m_stand.server(), QStringLiteral("conversations?token=") + token),
                       R"({"subject":")" + subject + R"(","typeId":"1","message":{"text":")" + text + R"("}})",
                       "application/json");
        QCOMPARE(SandboxHttps::answerOf(reply.get()).status, taken ? 200 : 400);
        QCOMPARE(count(u"conversations"_qs), before + taken);
    }

    // The query's values have the same limits as the body's.
    void queryTextsAreBounded()
    {
        QCOMPARE(m_stand.call("GET", QStringLiteral("transfers?accountId=A1001")).status, 200);
        // 256 characters is one over the default of 255. The call before shows that the same query
        // is accepted with an ordinary value, so the refusal comes from the length.
        QCOMPARE(m_stand.call("GET", QStringLiteral("transfers?accountId=") + QString(256, u'A')).status, 400);
        QCOMPARE(m_stand.call("GET", QStringLiteral("transfers?accountId=A1001%00")).status, 400);
    }

    // A text in the path that a route keeps (a payment's reference) has the limits of the body's texts: refused
    // with 400 and never stored. One within them goes on to the route's own checks.
    void pathTextsAreBounded_data()
    {
        QTest::addColumn<QString>("reference"); // percent-encoded
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("refusal"); // how the refusal's text starts
        const QString textRule = QStringLiteral("O campo reference ");
        QTest::newRow("plain") << "300123456" << 200 << QString();
        // %00 and %0A are decoded before the check, so the rule applies to the characters and not
        // to their harmless-looking encoded form.
        QTest::newRow("NUL and a line break") << "3001%00%0A23456" << 400 << textRule;
        // E2 80 AE is U+202E in UTF-8, the override that free texts in a body refuse.
        QTest::newRow("right-to-left override") << "3001%E2%80%AE23456" << 400 << textRule;
        QTest::newRow("5000 characters") << QString(5000, u'3') << 400 << textRule;
        // 255 characters pass the text rule, so the refusal is the route's own: no such reference
        // for the entity. This row proves that the limit is inclusive and that the route is
        // reached.
        QTest::newRow("the longest a field takes")
            << QString(255, u'3') << 400 << QStringLiteral("A referência não existe para esta entidade.");
    }
    void pathTextsAreBounded()
    {
        QFETCH(QString, reference);
        QFETCH(int, status);
        QFETCH(QString, refusal);
        // A reference to the bank's own list, so its size after the call shows what the call
        // added.
        const QList<SandboxPayment> &payments = m_stand.bank().ledger().group(maria, u"G1001"_qs)->payments;
        const qsizetype before = payments.size();
        // Keep this to a single arg(). A second one chained to it would take the %80 of a
        // percent-encoded reference for a place marker and corrupt the path.
        const Answer answer = m_stand.call("POST", u"payments/emis/reference/%1/entity/20001/pay"_qs.arg(reference),
                                           {{QStringLiteral("operatorId"), QStringLiteral("OP-FIPAG-FACTURA")},
                                            {QStringLiteral("originAccount"), QStringLiteral("A1001")},
                                            {QStringLiteral("amount"), QStringLiteral("980.00")}});
        QVERIFY2(answer.status == status, qPrintable(answer.message()));
        QCOMPARE(payments.size(), before + (status == 200));
        QVERIFY2(answer.message().startsWith(refusal), qPrintable(answer.message()));
    }

    // A customer's conversations keep at most so many bytes of text, whatever their counts allow: the message
    // or conversation that would pass it is refused and kept nowhere; one that fits is taken.
    void conversationTextsAreBoundedInBytes()
    {
        // An old conversation that leaves room for two more messages of 4000 emoji (16,000 bytes each), not three.
        QList<QJsonObject> &conversations = m_stand.bank().messages().conversations(maria);
        // One page is 4000 emoji of 4 bytes, 16,000 bytes, so room is 33,000: two pages leave
        // 1,000 bytes, too few for a third.
        const QString page = emoji.repeated(4000);
        const qsizetype room = 2 * page.toUtf8().size() + 1000;
        QJsonArray filler;
        // Fills up to the limit less the room, in pieces of 64 KiB with the remainder last;
        // 150,000 bytes would give 65,536, 65,536 and 18,928. The letter x is one byte in UTF-8,
        // so lengths equal bytes. Text Maria already has is subtracted first.
        for (qsizetype left = SandboxLimits::maxConversationBytes - room - m_stand.bank().messages().textBytes(maria);
             left > 0; left -= 64 * 1024)
            filler.append(QJsonObject{{QStringLiteral("text"), QString(std::min<qsizetype>(left, 64 * 1024), u'x')}});
        conversations.append({{QStringLiteral("id"), QStringLiteral("X1")}, {QStringLiteral("messages"), filler}});
        // The rest of the test depends on this exact figure. It also shows that only texts are
        // counted: the id given to the added conversation adds nothing.
        QCOMPARE(m_stand.bank().messages().textBytes(maria), SandboxLimits::maxConversationBytes - room);
        const QString path =
            QStringLiteral("conversations/%1/messages").arg(conversations.first().value(u"id").toString());
        // Posted to the first conversation while the filler sits in the last, so the bound is
        // shown to cover all of a customer's conversations together.
        for (int taken = 0; taken < 2; ++taken)
            QCOMPARE(m_stand.call("POST", path, {{QStringLiteral("text"), page}}).status, 200);
        const qsizetype kept = m_stand.bank().messages().textBytes(maria);
        QVERIFY(kept <= SandboxLimits::maxConversationBytes);

        const QString message = QStringLiteral("As suas conversas já guardam todo o texto que o banco mantém (2 MB). "
                                               "Apague alguma antes de escrever mais.");
        // Both requests are sent, in this order, while the list is built, before either answer is
        // checked. A new message and a new conversation must meet the same bound with the same
        // words.
        for (const Answer &refused :
             {m_stand.call("POST", path, {{QStringLiteral("text"), page}}),
              m_stand.call("POST", QStringLiteral("conversations"), conversation(QStringLiteral("Outra"), page))}) {
            QCOMPARE(refused.status, 400);
            QCOMPARE(refused.code(), QStringLiteral("limit_reached"));
            QCOMPARE(refused.message(), message);
        }
        QCOMPARE(m_stand.bank().messages().textBytes(maria), kept);
        // A refusal does not close the conversation: these 9 bytes still fit in what the two pages
        // left.
        QCOMPARE(m_stand.call("POST", path, {{QStringLiteral("text"), QStringLiteral("Obrigado.")}}).status, 200);
    }

    // Each kind of record is counted: the bank takes records up to its limit and refuses the next with a
    // message that says so, keeping nothing of it.
    void everyStoredRecordIsCounted_data()
    {
        QTest::addColumn<QString>("kind");
        // Qt Test insists that a streamed value has the column's exact type, so a limit added here
        // must be a qsizetype like the others.
        QTest::addColumn<qsizetype>("limit");
        QTest::addColumn<QString>("message");
        // The expected messages spell their numbers out, so changing a constant in SandboxLimits
        // means changing its message here too.
        QTest::newRow("beneficiaries") << "beneficiaries" << SandboxLimits::maxBeneficiaries
                                       << "Já tem 100 beneficiários, o máximo. Elimine algum antes de adicionar outro.";
        QTest::newRow("favourites") << "favourites" << SandboxLimits::maxFavorites
                                    << "Já tem 50 favoritos, o máximo. Elimine algum antes de adicionar outro.";
        QTest::newRow("conversations") << "conversations" << SandboxLimits::maxConversations
                                       << "Já tem 100 conversas, o máximo. Apague alguma antes de criar outra.";
        QTest::newRow("messages") << "messages" << SandboxLimits::maxMessages
                                  << "Esta conversa já tem 200 mensagens, o máximo. Continue numa nova conversa.";
        QTest::newRow("scheduled transfers") << "scheduled transfers" << SandboxLimits::maxScheduled
                                             << "Já tem 50 transferências agendadas, o máximo que o banco aceita.";
        QTest::newRow("meetings") << "meetings" << SandboxLimits::maxMeetings
                                  << "Já tem 10 reuniões marcadas, o máximo.";
        QTest::newRow("deposits") << "deposits" << SandboxLimits::maxDeposits
                                  << "Já tem 20 depósitos a prazo, o máximo.";
        QTest::newRow("top-up requests") << "top-up requests" << SandboxLimits::maxTopUpRequests
                                         << "Já tem 100 pedidos de carregamento, o máximo que o banco guarda.";
        QTest::newRow("operations of a day") << "operations of a day" << SandboxLimits::maxOperationsPerDay
                                             << "Atingiu o limite de 500 operações por dia. Volte a tentar amanhã.";
        QTest::newRow("operations waiting for signatures")
            << "operations waiting for signatures" << SandboxLimits::maxPendingOperations
            << "Já há 100 operações à espera de assinaturas, o máximo. Assine ou rejeite alguma antes de criar outra.";
    }

    void everyStoredRecordIsCounted()
    {
        QFETCH(QString, kind);
        QFETCH(qsizetype, limit);
        QFETCH(QString, message);
        // Fills to one below the limit, so that just two requests show both sides of it. For
        // beneficiaries, 99 are put in directly, the request for the 100th is accepted and the one
        // for the 101st is refused. The operations of a day would otherwise need 500 requests.
        fill(kind, limit - 1);
        const Answer last = add(kind, 1);
        QVERIFY2(last.status == 200, qPrintable(QString::number(last.status) + u' ' + last.code()));
        QCOMPARE(count(kind), limit);

        const Answer refused = add(kind, 2);
        QCOMPARE(refused.status, 400);
        QCOMPARE(refused.code(), QStringLiteral("limit_reached"));
        QCOMPARE(refused.body.value(u"message").toString(), message);
        // The same count as before the refused request, so nothing of it was stored.
        QCOMPARE(count(kind), limit);
    }

    // Deleting what was made leaves nothing of it behind: a company's pending operation and what its last
    // signature would run, a device and the nonces it used.
    void deletedRecordsLeaveNothingBehind()
    {
        // Taken before the loop because the company may already have operations waiting; the test
        // asks only that the number return to this.
        const qsizetype pending = count(u"operations waiting for signatures"_qs);
        const QString mariaSession = m_stand.useSession(m_stand.bank().openSession(joao).token);
        QJsonObject body =
            transfer(companyAccount(), m_stand.bank().ledger().account(maria, u"A1001"_qs)->nib, u"10"_qs);
        body.insert(QStringLiteral("type"), 2);
        for (int i = 0; i < 50; ++i) {
            const Answer created = m_stand.call("POST", QStringLiteral("transfers"), body);
            // This code shows that the transfer was left waiting for a signature and not executed.
            // Otherwise there would be no pending operation to delete.
            QCOMPARE(created.code(), QStringLiteral("signed_operation_created"));
            const QString id = created.data().value(u"operationId").toString();
            QCOMPARE(m_stand.call("DELETE", QStringLiteral("operations?id=") + id).status, 200);
        }
        QCOMPARE(count(u"operations waiting for signatures"_qs), pending);
        // Compared with zero, unlike the pending operations, so the reset bank must hold no such
        // debits to begin with.
        QCOMPARE(m_stand.bank().pendingDebits(), 0);

        // Devices are associated with Maria's password, so her session has to be back before the
        // second half.
        m_stand.useSession(mariaSession);
        for (int i = 0; i < 50; ++i) {
            // The identifier and the nonce change with i, so 50 different nonces are used. Were
            // they kept after a device is gone, the count at the end would be 50.
            const Answer associated = m_stand.call("POST", QStringLiteral("authentication/associateDevice"),
                                                   {{QStringLiteral("password"), mariaPassword},
                                                    {QStringLiteral("pin"), QStringLiteral("1234")},
                                                    {QStringLiteral("deviceIdentifier"), QStringLiteral("d%1").arg(i)},
                                                    {QStringLiteral("nonce"), i}});
            QCOMPARE(associated.status, 200);
            // The token the association returned is what identifies the device to remove.
            QCOMPARE(m_stand
                         .call("POST", QStringLiteral("authentication/disassociateDevice"),
                               {{QStringLiteral("deviceToken"), associated.data().value(u"rememberMeToken")}})
                         .status,
                     200);
        }
        QVERIFY(m_stand.bank().devices().isEmpty());
        QCOMPARE(m_stand.bank().usedNonces(), 0);
    }

    // A message cites each attachment once, and only so many: a message cannot make the bank keep, or a
    // conversation answer with, one document over and over.
    void citationsAreBoundedAndOnce_data()
    {
        QTest::addColumn<QStringList>("cited");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("kept");
        const QString first = QStringLiteral("AT1001");
        const QString second = QStringLiteral("AT1002");
        QTest::newRow("two") << QStringList{first, second} << 200 << QStringList{first, second};
        // Repeats are dropped and the order of first citing stays: four citations leave two
        // documents.
        QTest::newRow("one cited three times")
            << QStringList{first, second, first, first} << 200 << QStringList{first, second};
        // All the citations name one document, and would come down to one without repeats. The
        // refusal shows that the cap applies to the citations as sent, before repeats are dropped.
        QTest::newRow("over the cap") << QStringList(SandboxLimits::maxCitations + 1, first) << 400 << QStringList();
        QTest::newRow("10,000 times") << QStringList(10000, first) << 400 << QStringList();
        // The document belongs to another customer, so citing it is refused like an invalid
        // request and no message is kept.
        QTest::newRow("another customer's") << QStringList{QStringLiteral("AT2001")} << 400 << QStringList();
    }

    void citationsAreBoundedAndOnce()
    {
        QFETCH(QStringList, cited);
        QFETCH(int, status);
        QFETCH(QStringList, kept);
        QJsonArray attachments;
        for (const QString &id : std::as_const(cited))
            attachments.append(QJsonObject{{QStringLiteral("id"), id}});
        const qsizetype before = count(u"messages"_qs);
        const QString conversation = m_stand.bank().messages().conversations(maria).first().value(u"id").toString();
        const Answer answer = m_stand.call(
            "POST", QStringLiteral("conversations/%1/messages").arg(conversation),
            {{QStringLiteral("text"), QStringLiteral("Segue")}, {QStringLiteral("attachments"), attachments}});
        QCOMPARE(answer.status, status);
        QCOMPARE(count(u"messages"_qs), before + (status == 200));
        // A refused message has no attachments to compare, so the row ends here.
        if (status != 200)
            return;
        QStringList ids;
        for (const QJsonValue &attachment : answer.data().value(u"attachments").toArray())
            ids.append(attachment[u"id"].toString());
        QCOMPARE(ids, kept);
    }

    // Logging in again and again holds no more sessions than a customer uses: each login ends the one idle
    // longest, and the newest sessions go on working. A call in a session so ended is told why, for the last few
    // ended. The clock stands still, so every session is idle since the same instant: the one opened first goes.
    void sessionsPerCustomerAreBounded()
    {
        m_stand.bank().sessions().stopClock(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
        QStringList tokens;
        // The number of logins must exceed the session limit by at least two, so that the first
        // token and the most recently ended one are different sessions.
        for (int i = 0; i < 20; ++i) {
            const Answer login = m_stand.logIn(maria, mariaPassword);
            QCOMPARE(login.status, 200);
            tokens.append(login.body[u"data"][u"session"][u"token"].toString());
        }
        QCOMPARE(m_stand.bank().sessions().openSessions(maria), SandboxLimits::maxSessionsPerCustomer);
        // The first session ended so many logins ago that the bank no longer remembers why, and
        // the answer is the one for an unknown token.
        m_stand.useSession(tokens.first());
        QCOMPARE(m_stand.call("GET", QStringLiteral("accounts")).code(), QStringLiteral("invalid_token_for_channel"));
        // The newest of the ended sessions. Were the limit 5, tokens 15 to 19 would be open and
        // this would be 20 - 1 - 5 = 14, the last one pushed out.
        m_stand.useSession(tokens.at(tokens.size() - 1 - SandboxLimits::maxSessionsPerCustomer));
        const Answer replaced = m_stand.call("GET", QStringLiteral("accounts"));
        QCOMPARE(replaced.status, 401);
        QCOMPARE(replaced.code(), QStringLiteral("session_replaced"));
        QCOMPARE(replaced.message(),
                 QStringLiteral("A sua sessão terminou porque foi iniciada uma nova sessão com o seu utilizador."));
        m_stand.useSession(tokens.last());
        QCOMPARE(m_stand.call("GET", QStringLiteral("accounts")).status, 200);
    }

    // A flood of the largest requests a customer can send, waiting for a challenge or over-long, sent at once:
    // the bank keeps at most its bounds of them and goes on answering.
    void floodLeavesTheBankBoundedAndAnswering()
    {
        // Transfers above the challenge threshold, each with the longest description: each waits for its SMS
        // code, and only the newest few stay.
        QJsonObject challenged = transfer(QStringLiteral("A1001"), QStringLiteral("00012345678902"), u"60000"_qs);
        challenged.insert(QStringLiteral("type"), 1);
        challenged.insert(QStringLiteral("description"), QString(140, u'd'));
        // All the requests are started before any answer is awaited, so they are under way
        // together. Using call here would send them one after another.
        std::vector<SandboxHttps::Reply> replies;
        for (int i = 0; i < 40; ++i)
            replies.push_back(m_stand.start("POST", QStringLiteral("transfers"), challenged));
        QStringList challenges;
        for (const SandboxHttps::Reply &reply : replies) {
            const Answer answer = SandboxHttps::answerOf(reply.get(), 20000);
            // Every transfer is answered with a challenge, even those whose challenge is dropped
            // later. The bound works by letting older ones go, not by refusing new ones.
            QCOMPARE(answer.code(), QStringLiteral("challenge_required"));
            challenges.append(answer.challengeId());
        }
        QCOMPARE(m_stand.bank().challenges().waiting(maria), SandboxLimits::maxWaitingChallenges);

        // Bodies just within the byte limit whose texts are over theirs: none is kept.
        replies.clear();
        const qsizetype beneficiaries = count(u"beneficiaries"_qs);
        // Each name is 204,800 letters against a limit of 70, so each request is refused with 400
        // and the count of beneficiaries stays as it was.
        for (int i = 0; i < 40; ++i)
            replies.push_back(m_stand.start("POST", QStringLiteral("transfers/beneficiaries"),
                                            beneficiary(QString(200 * 1024, u'n'))));
        for (const SandboxHttps::Reply &reply : replies)
            QCOMPARE(SandboxHttps::answerOf(reply.get(), 20000).status, 400);
        QCOMPARE(count(u"beneficiaries"_qs), beneficiaries);
        // The journal is bounded in bytes, so 40 bodies of some 200 KB each must not make it grow
        // past its limit.
        QVERIFY(m_stand.server().journalBytes() <= SandboxLimits::journalByteLimit);

        // The bank still answers, and a challenge it kept still works while one it let go is gone.
        QCOMPARE(m_stand.call("GET", QStringLiteral("accounts")).status, 200);
        // source refers to the bank's live account, so its balance changes when the transfer runs.
        // The line below copies the balance beforehand for comparison.
        const SandboxAccount &source = *m_stand.bank().ledger().account(maria, u"A1001"_qs);
        const Decimal balance = source.balance;
        const auto answer = [this](const QString &id) {
            return m_stand.call("POST", QStringLiteral("challenge"),
                                {{QStringLiteral("challengeId"), id},
                                 {QStringLiteral("challengeResponse"), m_stand.bank().customer(maria)->smsCode}});
        };
        // The requests ran in parallel: which challenges stayed is the bank's order of arrival, not the sending's.
        QStringList kept;
        // A challenge the bank let go has no expected answer, and a null one tells the two groups
        // apart. The 40 sent must outnumber the limit, or gone would be empty and constFirst below
        // would have nothing to return.
        QStringList gone;
        for (const QString &id : std::as_const(challenges))
            (m_stand.bank().challenges().expectedAnswer(id).isNull() ? gone : kept).append(id);
        QCOMPARE(kept.size(), SandboxLimits::maxWaitingChallenges);
        QCOMPARE(answer(gone.constFirst()).code(), QStringLiteral("challenge_not_found"));
        QCOMPARE(answer(kept.constFirst()).status, 200);
        // Answering the kept challenge runs its transfer exactly once and for 60,000, with no
        // effect from the one that was gone. Comparing texts lets a failure print both amounts.
        QCOMPARE(source.balance.toString(), (balance - Decimal(60000)).toString());
        // The answered challenge no longer waits, and the failed answer to the one that was gone
        // removed none of the others.
        QCOMPARE(m_stand.bank().challenges().waiting(maria), SandboxLimits::maxWaitingChallenges - 1);
    }
};

// A Q_OBJECT class declared in a .cpp needs its .moc file included at the end. moc names the class
// with its namespace, so that include stands after the closing brace.
NORVIK_TEST_MAIN(TestSandboxLimits)
} // namespace TestSandboxLimitsScope
#include "TestSandboxLimits.moc"
