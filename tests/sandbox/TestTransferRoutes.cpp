// The stand-in's transfers side where the app's requests cannot reach: the NIB and IBAN rules and the demo
// numbers, a "type" sent as text, amounts in loose forms, scheduled orders and their checks, beneficiary bodies
// missing a field, pictures without a session, and reset() after changes.
#include "SandboxHttpsBank.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxNib.h"
#include "support/DemoCustomers.h"
#include "support/TestRegistry.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QUrl>

namespace TestTransferRoutesScope {

using namespace DemoCustomers;

using Answer = SandboxHttps::Answer;

// Drives the sandbox bank over HTTPS and checks each outcome twice where it can: in the answer
// (status, code, message, body) and in the bank's own state, read directly through m_stand.bank().
// One m_stand serves all the tests, so init() puts it back before each test and each data row, and
// a test may change balances, payees or the session freely. Many tests hold a live reference into
// the bank next to a copied earlier value, make the call, and compare the two. Transfer bodies
// start from transfer() or scheduled(), valid as they stand, and a test replaces the one field it
// is about.
class TestTransferRoutes : public QObject
{
    Q_OBJECT

    SandboxHttpsBank m_stand;

    // The type is a QJsonValue, not an int, so that a row can send text or nothing at all in its
    // place. The remaining fields make a transfer the bank accepts, so a refusal comes from the
    // field a test has replaced.
    static QJsonObject transfer(const QJsonValue &type)
    {
        return {{QStringLiteral("type"), type},
                {QStringLiteral("originAccount"), QStringLiteral("A1001")},
                {QStringLiteral("genericDestination"), QStringLiteral("00012345678902")},
                {QStringLiteral("amount"), QStringLiteral("10")}};
    }

private Q_SLOTS:
    // The server must listen before any call is made. When this check fails, Qt Test runs none of
    // the test functions.
    void initTestCase() { QVERIFY(m_stand.listen()); }

    // Runs before each data row too, not only before each function. It also leaves the stand
    // logged in as maria: several tests post at once, without opening a session, and expect 200.
    // This undoes what an earlier test left behind, such as locked challenges or a cleared
    // session.
    void init() { m_stand.reset(maria); }

    void nibRule_data()
    {
        QTest::addColumn<QString>("destination");
        // The NIB expected back from nibOf(), without the country letters and check digits of an
        // IBAN. Empty means the destination holds no valid NIB.
        QTest::addColumn<QString>("nib");
        // The 21 digits, taken as one number, leave 1 when divided by 97. The next row ends in 67
        // instead of 68, leaves 0 and is refused.
        QTest::newRow("worked example") << "123456789012345678968"
                                        << "123456789012345678968";
        QTest::newRow("wrong check digits") << "123456789012345678967"
                                            << "";
        // For MZ, 59 goes with any valid NIB: the IBAN check moves the country and its digits to
        // the end, M as 22 and Z as 35, and a NIB that leaves 1 gives 1223500, which leaves 39 by
        // 97, and 98 - 39 = 59.
        QTest::newRow("IBAN") << "MZ59123456789012345678968"
                              << "123456789012345678968";
        QTest::newRow("IBAN of a wrong NIB") << "MZ59123456789012345678967"
                                             << "";
        // The NIB inside is the valid one of the worked example, so only the IBAN's own check can
        // refuse this row.
        QTest::newRow("IBAN with wrong check digits") << "MZ58123456789012345678968"
                                                      << "";
        QTest::newRow("IBAN of another country's check digits") << "PT59123456789012345678968"
                                                                << "";
        QTest::newRow("IBAN without its letters") << "0059123456789012345678968"
                                                  << "";
        QTest::newRow("20 digits") << "12345678901234567896"
                                   << "";
        // The Arabic-Indic digits spell 123, so the value is that of the worked example. A rule
        // built on QChar::isDigit() would let them through; only the ASCII digits may count.
        QTest::newRow("other digits than 0 to 9") << QString::fromUtf8("١٢٣456789012345678968") << "";
        // Another country's IBAN holds no NIB of this country, whatever its digits look like.
        QTest::newRow("Portuguese IBAN") << "PT50000800004567890124193"
                                         << "";
        // 88 is the right check number for GB before these digits, and the 21 digits pass the
        // NIB's own check, so a rule that looked at check digits alone would take this for a NIB.
        QTest::newRow("British IBAN of the same digits") << "GB88000800004567890124193"
                                                         << "";
    }
    void nibRule()
    {
        QFETCH(QString, destination);
        QTEST(SandboxNib::nibOf(destination), "nib");
    }

    // Every account number the demo shows passes the checks the bank and the app make of a destination.
    void everyDemoNibAndIbanIsValid()
    {
        for (const SandboxAccessGroup &group : m_stand.bank().ledger().groups()) {
            for (const SandboxAccount &account : group.accounts) {
                // The message names the account, since the loop would otherwise not tell which one
                // of the ledger failed.
                QVERIFY2(SandboxNib::isNib(account.nib), qPrintable(account.id + u' ' + account.nib));
                // Comparing with account.nib, rather than only asking for a non-empty result, also
                // catches an IBAN that is valid but belongs to another account.
                QVERIFY2(SandboxNib::nibOf(account.iban) == account.nib, qPrintable(account.id + u' ' + account.iban));
            }
        }
    }

    void transferTypeMustBeAJsonNumber_data()
    {
        QTest::addColumn<QJsonValue>("type");
        QTest::addColumn<int>("status");
        QTest::newRow("number") << QJsonValue(1) << 200;
        QTest::newRow("text") << QJsonValue(QStringLiteral("1")) << 400;
        QTest::newRow("four") << QJsonValue(4) << 400;
        // Inserting an Undefined value into a QJsonObject leaves the key out, so this row sends a
        // body with no "type" at all, not one set to null.
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << 400;
    }
    void transferTypeMustBeAJsonNumber()
    {
        QFETCH(QJsonValue, type);
        const Answer answer = m_stand.call("POST", QStringLiteral("transfers"), transfer(type));
        QTEST(answer.status, "status");
        // Checks both directions at once: an accepted transfer carries an amount object, a refused
        // one must not. A missing "data" reads as an empty object here, so the refused rows
        // compare false with false.
        QCOMPARE(answer.body.value(u"data").toObject().value(u"amount").isObject(), answer.status == 200);
    }

    void amountIsReadStrictly_data()
    {
        QTest::addColumn<QJsonValue>("amount");
        QTest::addColumn<bool>("accepted");
        // Wraps a literal as a JSON string, the only form in which an amount is accepted; the last
        // two rows send real JSON numbers and are refused although 10 and 10.25 are fine as text.
        const auto text = [](const char *value) { return QJsonValue(QString::fromUtf8(value)); };
        QTest::newRow("whole") << text("10") << true;
        QTest::newRow("cents") << text("10.25") << true;
        QTest::newRow("cents after a comma") << text("10,25") << true;
        QTest::newRow("below one") << text("0.5") << true;
        QTest::newRow("trailing letters") << text("100abc") << false;
        QTest::newRow("exponent") << text("1e30") << false;
        QTest::newRow("capital exponent") << text("1E2") << false;
        // A comma is a decimal separator, as "10,25" shows, so this would be one with three
        // decimals and not a thousand. Refusing it keeps the two readings from being confused.
        QTest::newRow("grouping") << text("1,000") << false;
        QTest::newRow("empty") << text("") << false;
        QTest::newRow("space") << text(" ") << false;
        QTest::newRow("leading space") << text(" 12") << false;
        // Built without text(): that helper takes a C string, which ends at the first NUL, so the
        // character under test would be lost and the row would send a plain "12".
        QTest::newRow("trailing NUL") << QJsonValue(QStringLiteral("12") + QChar(0)) << false;
        QTest::newRow("plus sign") << text("+12") << false;
        QTest::newRow("two signs") << text("+-1") << false;
        QTest::newRow("separator without decimals") << text("12.") << false;
        QTest::newRow("decimals without units") << text(".5") << false;
        QTest::newRow("two separators") << text("1.2.3") << false;
        QTest::newRow("below a cent") << text("0.001") << false;
        QTest::newRow("three decimals") << text("10.500") << false;
        QTest::newRow("zero") << text("0") << false;
        QTest::newRow("negative") << text("-10") << false;
        // Refused with the same invalid_request as the malformed amounts, so the size of the
        // number is part of the reading of the amount.
        QTest::newRow("thirteen digits") << text("1000000000000") << false;
        QTest::newRow("twenty-three digits") << text("99999999999999999999999.99") << false;
        QTest::newRow("JSON number") << QJsonValue(10) << false;
        QTest::newRow("JSON number with cents") << QJsonValue(10.25) << false;
    }
    void amountIsReadStrictly()
    {
        QFETCH(QJsonValue, amount);
        QFETCH(bool, accepted);
        // The session is opened here rather than taken from init() because reading the account
        // from the bank needs the session object, while the call over HTTPS needs its token. Both
        // then speak for the same login.
        const SandboxSession session = m_stand.bank().openSession(maria);
        m_stand.useSession(session.token);
        // A copy of the balance, taken before the call, since the account itself changes when the
        // transfer runs.
        const Decimal before = m_stand.bank().account(session, QStringLiteral("A1001"))->balance;
        QJsonObject body = transfer(1);
        body.insert(QStringLiteral("amount"), amount);
        const Answer answer = m_stand.call("POST", QStringLiteral("transfers"), body);
        QCOMPARE(answer.status, accepted ? 200 : 400);
        const Decimal after = m_stand.bank().account(session, QStringLiteral("A1001"))->balance;
        if (accepted) {
            // Only the direction is checked, because the accepted rows send different amounts,
            // from 0.5 to 10.25.
            QVERIFY(after < before);
            return;
        }
        QCOMPARE(answer.code(), QStringLiteral("invalid_request"));
        // A refused amount must leave the account untouched: an error status alone would not show
        // that no money moved.
        QCOMPARE(after.toString(), before.toString());
    }

    // A transfer ordered for a later day, to a NIB of another bank.
    QJsonObject scheduled(const QString &account, const QString &amount)
    {
        // The day is counted from the bank's clock, not the process's, so it stays later than the
        // bank's today even when a test sets that clock. Type 3 needs a later day.
        return {{QStringLiteral("type"), 3},
                {QStringLiteral("originAccount"), account},
                {QStringLiteral("genericDestination"), QStringLiteral("123456789012345678968")},
                {QStringLiteral("amount"), amount},
                {QStringLiteral("beginDate"), SandboxLedger::dateText(m_stand.bank().sessions().now().addDays(3))}};
    }

    // Counts only the group's transfers still in the scheduled state, so one that was carried out
    // at once does not raise it. Tests compare it before and after a call. Neither this nor
    // scheduled() runs as a test although both stand among the slots: Qt Test runs only slots that
    // return void and take no arguments.
    qsizetype scheduledCount(const QString &groupId)
    {
        const auto &transfers = m_stand.bank().transfers().transfers.of(groupId);
        return std::count_if(transfers.cbegin(), transfers.cend(), [](const SandboxTransfer &transfer) {
            return transfer.state == SandboxTransfer::scheduled;
        });
    }

    // An order for a later day has the checks of an immediate transfer: above 50.000,00 the SMS challenge
    // comes first. Only the balance waits for the day it runs: 60.000,00 from an account of 8.200,00 is ordered.
    void scheduledTransferIsChallengedButNotBalanceChecked()
    {
        // A reference into the ledger, so the balance and movements read at the end are those
        // after the order, while the counts taken next are copies from before it.
        const SandboxAccount &salary = *m_stand.bank().ledger().account(maria, QStringLiteral("A1006"));
        const qsizetype before = scheduledCount(QStringLiteral("G1001"));
        const qsizetype movements = salary.movements.size();
        const Answer challenged = m_stand.call("POST", QStringLiteral("transfers"), scheduled(salary.id, u"60000"_qs));
        QCOMPARE(challenged.code(), QStringLiteral("challenge_required"));
        // The challenge alone records nothing; the order enters the list only once the code has
        // been answered.
        QCOMPARE(scheduledCount(QStringLiteral("G1001")), before);

        const Answer ordered = m_stand.answerChallenge(challenged);
        QCOMPARE(ordered.status, 200);
        QCOMPARE(ordered.body[u"data"][u"state"].toString(), SandboxTransfer::scheduled);
        QCOMPARE(scheduledCount(QStringLiteral("G1001")), before + 1);
        // Still the whole 8200: ordering 60000 neither fails for lack of money nor sets any aside.
        QCOMPARE(salary.balance.toString(), QStringLiteral("8200"));
        QCOMPARE(salary.movements.size(), movements);
    }

    // Guessing the SMS code over new logins gives no more tries: the third wrong answer locks the customer's
    // challenges, and a new login's transfer gets no code to answer.
    void smsCodeGuessesCountAcrossLogins()
    {
        const SandboxAccount &checking = *m_stand.bank().ledger().account(maria, QStringLiteral("A1001"));
        const Decimal before = checking.balance;
        // Answers the challenge with a code of the test's choice, where m_stand.answerChallenge()
        // would complete it.
        const auto guess = [this](const Answer &challenged, const QString &code) {
            return m_stand.call("POST", QStringLiteral("challenge"),
                                {{QStringLiteral("challengeId"), challenged.challengeId()},
                                 {QStringLiteral("challengeResponse"), code}});
        };
        // 60000 is above the 50.000,00 from which a transfer is challenged; the 10 of transfer()
        // would run at once and give no code to guess.
        QJsonObject body = transfer(1);
        body.insert(QStringLiteral("amount"), QStringLiteral("60000"));
        for (int login = 0; login < 2; ++login) {
            m_stand.useSession(m_stand.bank().openSession(maria).token);
            const Answer challenged = m_stand.call("POST", QStringLiteral("transfers"), body);
            QCOMPARE(challenged.code(), QStringLiteral("challenge_required"));
            // The count runs across the two logins: the first login guesses wrong twice, here and
            // just below, and the second login's first guess is the third in all, which brings the
            // lock.
            QCOMPARE(guess(challenged, u"000000"_qs).code(),
                     login == 0 ? QStringLiteral("wrong_challenge") : QStringLiteral("max_tries_wrong_challenge"));
            // The same challenge is answered again, so a single wrong code does not close it.
            if (login == 0)
                QCOMPARE(guess(challenged, u"000000"_qs).code(), QStringLiteral("wrong_challenge"));
        }
        m_stand.useSession(m_stand.bank().openSession(maria).token);
        // A third login, with a fresh token, is refused at the transfer itself and not at the
        // code. The lock therefore belongs to the customer, and logging in again does not lift it.
        const Answer locked = m_stand.call("POST", QStringLiteral("transfers"), body);
        QCOMPARE(locked.status, 403);
        QCOMPARE(locked.code(), QStringLiteral("max_tries_wrong_challenge"));
        QVERIFY2(locked.body.value(u"message").toString().contains(u"bloqueadas"), locked.bytes.constData());
        QCOMPARE(checking.balance.toString(), before.toString());
    }

    void scheduledAmountIsReadStrictly_data()
    {
        QTest::addColumn<QString>("amount");
        // The balance is not checked when an order is scheduled, so the reading of the amount is
        // what has to stop this one.
        QTest::newRow("beyond any balance") << "99999999999999999999999.99";
        QTest::newRow("zero") << "0";
        QTest::newRow("separator without decimals") << "12.";
    }
    void scheduledAmountIsReadStrictly()
    {
        QFETCH(QString, amount);
        const Answer answer =
            m_stand.call("POST", QStringLiteral("transfers"), scheduled(QStringLiteral("A1006"), amount));
        QCOMPARE(answer.status, 400);
        QCOMPARE(answer.code(), QStringLiteral("invalid_request"));
        // An amount this large would otherwise call for the SMS code. No challenge in the answer
        // shows that the amount is read first.
        QVERIFY(!answer.body.contains(u"challenge"));
    }

    // An order runs on a day from tomorrow to a year after it; a later one is refused before any challenge.
    void scheduledDateLiesWithinAYear_data()
    {
        QTest::addColumn<int>("daysAhead");
        QTest::addColumn<bool>("taken");
        // Today in the bank's zone, because the limit is counted in the bank's days and the
        // process may already be on another date.
        const QDate today = QDateTime::currentDateTime().toTimeZone(SandboxSessions::zone()).date();
        QTest::newRow("tomorrow") << 1 << true;
        // With today 2026-12-16, tomorrow is the 17th and a year after it 2027-12-17, which is 366
        // days ahead and still taken; the next row's 367 is refused.
        QTest::newRow("a year after tomorrow") << int(today.daysTo(today.addDays(1).addYears(1))) << true;
        QTest::newRow("a day later") << int(today.daysTo(today.addDays(1).addYears(1))) + 1 << false;
        QTest::newRow("9999-12-31") << int(today.daysTo(QDate(9999, 12, 31))) << false;
    }
    void scheduledDateLiesWithinAYear()
    {
        QFETCH(int, daysAhead);
        QFETCH(bool, taken);
        const QDateTime now = QDateTime::currentDateTime();
        // Gives the bank the same instant from which the date below is worked out, so both sides
        // count from one "today".
        m_stand.bank().sessions().setClock(now);
        const qsizetype before = scheduledCount(QStringLiteral("G1001"));
        QJsonObject body = scheduled(QStringLiteral("A1006"), u"100"_qs);
        // The bank's wall clock, as the app writes it: its day is the bank's.
        const QDateTime bankTime = now.toTimeZone(SandboxSessions::zone());
        // The wall clock is labelled UTC without being converted. At 00:30 in Maputo on the 17th a
        // real conversion would give 22:30 on the 16th and the order would land a day early.
        body.insert(QStringLiteral("beginDate"),
                    SandboxLedger::dateText(QDateTime(bankTime.date().addDays(daysAhead), bankTime.time(), Qt::UTC)));
        const Answer answer = m_stand.call("POST", QStringLiteral("transfers"), body);
        QCOMPARE(answer.status, taken ? 200 : 400);
        // The bool adds 1 when the order is taken and 0 when it is refused.
        QCOMPARE(scheduledCount(QStringLiteral("G1001")), before + taken);
        if (!taken)
            QCOMPARE(answer.body.value(u"message").toString(),
                     QStringLiteral("Uma transferência só pode ser agendada até um ano depois de amanhã."));
    }

    // A company's order waits for its signatures as an immediate transfer does, and once signed is recorded as
    // scheduled without moving money.
    void companysScheduledTransferNeedsSignatures()
    {
        const SandboxSession session = m_stand.bank().openSession(joao);
        m_stand.useSession(session.token);
        // A reference to the bank's own group, so its pending operations can be read again after
        // each step.
        SandboxAccessGroup &tecnomar = *m_stand.bank().accessGroup(session);
        const qsizetype pending = tecnomar.pendingOperations.size();
        const qsizetype ordered = scheduledCount(tecnomar.id);
        // Two steps in one: 900000 is above the limit, so the post comes back as a challenge, and
        // answering it gives the answer checked below. The challenge comes before the signatures.
        const Answer answer = m_stand.answerChallenge(
            m_stand.call("POST", QStringLiteral("transfers"), scheduled(QStringLiteral("A2002"), u"900000"_qs)));
        QCOMPARE(answer.code(), QStringLiteral("signed_operation_created"));
        QCOMPARE(tecnomar.pendingOperations.size(), pending + 1);
        // While the order waits for signatures it is a pending operation only and must not yet
        // count as scheduled.
        QCOMPARE(scheduledCount(tecnomar.id), ordered);

        // A result that tests false means success here, as the count that rises on the next line
        // confirms.
        QVERIFY(!m_stand.bank().executePending(session, answer.body[u"data"][u"operationId"].toString()));
        QCOMPARE(scheduledCount(tecnomar.id), ordered + 1);
        // The account holds 30000, far less than the 900000 ordered, and keeps all of it: signing
        // does not bring the balance check forward.
        QCOMPARE(SandboxLedger::account(tecnomar, QStringLiteral("A2002"))->balance.toString(),
                 QStringLiteral("30000"));
    }

    void inBankTransferCreditsAnotherCustomersAccount()
    {
        SandboxAccount &tecnomar = *m_stand.bank().ledger().account(joao, QStringLiteral("A2001"));
        const Decimal before = tecnomar.balance;
        QJsonObject body = transfer(1);
        // The bank's own account number as destination makes this a transfer within the bank,
        // which has to credit the other customer's account as well as debit the sender's.
        body.insert(QStringLiteral("genericDestination"), tecnomar.accountNumber);
        body.insert(QStringLiteral("amount"), QStringLiteral("75.50"));
        QCOMPARE(m_stand.call("POST", QStringLiteral("transfers"), body).status, 200);
        // Decimal's toString() drops the trailing zero, giving "75.5", while amountText() on the
        // next line writes the two decimals of a displayed amount, "75.50".
        QCOMPARE((tecnomar.balance - before).toString(), QStringLiteral("75.5"));
        // The new movement is expected at the front of the list, so first() is the credit just
        // made.
        QCOMPARE(SandboxLedger::amountText(tecnomar.movements.first().amount), QStringLiteral("75.50"));
    }

    // A statement is named as issued: renaming its account neither renames nor loses it.
    void renamedAccountsStatementDownloads()
    {
        // Asks the server anew on each call, so the lists before and after the renaming can be
        // compared. It reads the extracts of the first holder only.
        const auto fileNames = [this] {
            QStringList names;
            const QJsonArray holders =
                m_stand.call("GET", QStringLiteral("extracts")).body[u"data"][u"customerExtracts"].toArray();
            for (const QJsonValue &extract : holders.first()[u"extracts"].toArray())
                names.append(extract[u"fileName"].toString());
            return names;
        };
        const QStringList before = fileNames();
        QVERIFY(!before.isEmpty());
        QCOMPARE(m_stand
                     .call("PUT", QStringLiteral("accounts/A1001"),
                           {{QStringLiteral("description"), QStringLiteral("Dia a dia")}})
                     .status,
                 200);
        QCOMPARE(fileNames(), before);
        // The name becomes part of the path, so characters such as spaces or slashes have to be
        // percent-encoded. The result is plain ASCII, which is why fromLatin1 loses nothing.
        const Answer document = m_stand.call("GET",
                                             QStringLiteral("extracts/CLI-G1001/")
                                                 + QString::fromLatin1(QUrl::toPercentEncoding(before.first())));
        QCOMPARE(document.status, 200);
        QVERIFY(document.bytes.startsWith("%PDF-"));
    }

    void beneficiaryBodyNeedsEveryField()
    {
        const QJsonObject full{{QStringLiteral("name"), QStringLiteral("Rui")},
                               {QStringLiteral("email"), QString()},
                               {QStringLiteral("phoneNumber"), QString()},
                               {QStringLiteral("genericDestination"), QStringLiteral("00012345678902")}};
        // Goes through the keys of the full body, so a field added there is tested for absence
        // without further change.
        for (const QString &key : full.keys()) {
            QJsonObject partial = full;
            partial.remove(key);
            const Answer answer = m_stand.call("POST", QStringLiteral("transfers/beneficiaries"), partial);
            QCOMPARE(answer.status, 400);
            QCOMPARE(answer.code(), QStringLiteral("invalid_request"));
        }
        // The full body has an empty email and phone number and is accepted: a field may be empty,
        // but its key must be there.
        QCOMPARE(m_stand.call("POST", QStringLiteral("transfers/beneficiaries"), full).status, 200);
    }

    // A payee's destination is read as a transfer's: an account number of the bank by its format, a NIB or an
    // IBAN by its check digits, blanks ignored; adding and changing alike.
    void beneficiaryDestinationIsChecked_data()
    {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<bool>("taken");
        QTest::newRow("account of the bank") << "00012345678902" << true;
        QTest::newRow("NIB with blanks") << "0003 0000 1234 5678 9011 8" << true;
        QTest::newRow("IBAN") << "MZ59000100009876543210178" << true;
        QTest::newRow("five digits") << "12345" << false;
        QTest::newRow("NIB with wrong check digits") << "000300001234567890117" << false;
        QTest::newRow("IBAN with wrong check digits") << "MZ58000100009876543210178" << false;
        // Taken for a payee although nibOf() finds no NIB in it (see nibRule): a foreign IBAN is
        // judged by its own check digits. The British rows show the same with letters inside the
        // number.
        QTest::newRow("Portuguese IBAN") << "PT50000800004567890124193" << true;
        QTest::newRow("British IBAN") << "GB82 WEST 1234 5698 7654 32" << true;
        QTest::newRow("British IBAN with wrong check digits") << "GB82WEST12345698765433" << false;
        QTest::newRow("13 digits") << "0001234567890" << false;
        QTest::newRow("letters") << "conta da Ana" << false;
    }
    void beneficiaryDestinationIsChecked()
    {
        QFETCH(QString, destination);
        QFETCH(bool, taken);
        QJsonObject body{{QStringLiteral("name"), QStringLiteral("Ana")},
                         {QStringLiteral("email"), QString()},
                         {QStringLiteral("phoneNumber"), QString()},
                         {QStringLiteral("genericDestination"), destination}};
        // A live reference to the bank's list, so its size and first entry reflect each call made
        // below.
        const QList<SandboxBeneficiary> &kept = m_stand.bank().transfers().beneficiaries.of(maria);
        const qsizetype before = kept.size();
        const Answer added = m_stand.call("POST", QStringLiteral("transfers/beneficiaries"), body);
        QCOMPARE(added.status, taken ? 200 : 400);
        QCOMPARE(kept.size(), before + taken);

        const QString existing = kept.first().id;
        // Copied before the change, because kept.first() will show the new destination afterwards.
        const QString destinationBefore = kept.first().genericDestination;
        const Answer changed = m_stand.call("PUT", QStringLiteral("transfers/beneficiaries/") + existing, body);
        QCOMPARE(changed.status, taken ? 200 : 400);
        // The destination is stored as it was typed. Blanks are ignored by the check but kept in
        // the text, so the row "0003 0000 1234 5678 9011 8" comes back with its blanks.
        QCOMPARE(kept.first().genericDestination, taken ? destination : destinationBefore);
        if (!taken)
            QCOMPARE(
                changed.body.value(u"message").toString(),
                QStringLiteral("O destino do beneficiário não é uma conta deste banco nem um NIB ou IBAN válido."));
    }

    // Every demo payee's destination passes the check, so that editing one keeps it.
    void everyDemoBeneficiaryDestinationIsValid()
    {
        for (const QString &customer : {maria, joao, rui}) {
            for (const SandboxBeneficiary &beneficiary : m_stand.bank().transfers().beneficiaries.of(customer)) {
                const QString destination = QString(beneficiary.genericDestination).remove(u' ');
                // Narrower than the rule for payees above: a foreign IBAN gives no NIB, so a demo
                // payee with one would fail here although the bank would accept it.
                QVERIFY2(SandboxNib::isAccountNumber(destination) || !SandboxNib::nibOf(destination).isEmpty(),
                         qPrintable(beneficiary.genericDestination));
            }
        }
    }

    // The visibility the customer chooses is kept and shown by the account list, for his group's accounts only.
    void accountVisibilityIsKept_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("a1002Visible");
        QTest::newRow("hide one") << QByteArray(R"({"accountVisibility":[{"id":"A1002","visible":false}]})") << 200
                                  << false;
        // One account of another group refuses the whole request: A1002, listed first and the
        // customer's own, stays visible too. The list is applied entirely or not at all.
        QTest::newRow("another customer's account among them")
            << QByteArray(R"({"accountVisibility":[{"id":"A1002","visible":false},{"id":"A2001","visible":false}]})")
            << 404 << true;
        QTest::newRow("unknown account") << QByteArray(R"({"accountVisibility":[{"id":"A9999","visible":true}]})")
                                         << 404 << true;
        QTest::newRow("visible as text") << QByteArray(R"({"accountVisibility":[{"id":"A1002","visible":"no"}]})")
                                         << 400 << true;
        QTest::newRow("no list") << QByteArray("{}") << 400 << true;
    }
    void accountVisibilityIsKept()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(bool, a1002Visible);
        const Answer answer =
            m_stand.call("PUT", QStringLiteral("accounts/visible"), QJsonDocument::fromJson(body).object());
        QCOMPARE(answer.status, status);
        if (status == 200)
            QCOMPARE(answer.body.value(u"message").toString(), QStringLiteral("Preferências guardadas."));
        // Holds for each row, above all for the one that names this account: a customer cannot
        // hide an account of another group.
        QVERIFY(m_stand.bank().ledger().account(joao, QStringLiteral("A2001"))->visible);

        const auto listed = [this](const QString &query) {
            QStringList ids;
            for (const QJsonValue &account :
                 m_stand.call("GET", QStringLiteral("accounts") + query).body[u"data"][u"bankAccountView"].toArray())
                ids.append(account[u"id"].toString());
            return ids;
        };
        QCOMPARE(listed(QString()).contains(u"A1002"_qs), a1002Visible);
        // Hiding takes an account out of the plain list only. With showAll it is still listed, so
        // the customer can find it and show it again.
        QVERIFY(listed(QStringLiteral("?showAll=true")).contains(u"A1002"_qs));
    }

    void picturesLoadWithoutASession()
    {
        m_stand.useSession(QString());
        const Answer picture = m_stand.call("GET", QStringLiteral("avatars/ana-cossa.png"));
        QCOMPARE(picture.status, 200);
        // Decoding the bytes proves they are a picture: fromData() gives a null image of size 0 by
        // 0 for anything it cannot read.
        QCOMPARE(QImage::fromData(picture.bytes).size(), QSize(96, 96));
        QCOMPARE(m_stand.call("GET", QStringLiteral("avatars/ana-cossa.txt")).status, 404);
        // The counterpart that gives the test its meaning: with the same empty session a
        // customer's data is refused, so the picture's 200 does not come from a login left open.
        QCOMPARE(m_stand.call("GET", QStringLiteral("transfers/beneficiaries")).status, 401);
    }

    void resetGivesBackTheDemoTransfers()
    {
        // A full copy of the transfers side, not a reference, or it would change along with the
        // bank and the comparisons below would say nothing.
        const SandboxTransfers demo = m_stand.bank().transfers();
        QCOMPARE(m_stand.call("POST", QStringLiteral("transfers"), transfer(1)).status, 200);
        QCOMPARE(m_stand.call("DELETE", QStringLiteral("transfers/beneficiaries/B1001")).status, 200);
        QCOMPARE(m_stand.call("DELETE", QStringLiteral("favorites/F1001")).status, 200);
        // Makes sure that the comparison notices the three changes (a transfer, a payee and a
        // favourite). Without it the check after reset() could pass even if nothing had changed.
        QVERIFY(!(m_stand.bank().transfers() == demo));
        m_stand.bank().reset();
        QVERIFY(m_stand.bank().transfers() == demo);
        // Fixed numbers besides the comparison, so that two equally empty states cannot pass. They
        // follow the demo data and change with it.
        QCOMPARE(m_stand.bank().transfers().beneficiaries.of(maria).size(), 6);
        QCOMPARE(m_stand.bank().transfers().favorites.of(joao).size(), 3);
    }
};

NORVIK_TEST_MAIN(TestTransferRoutes)
} // namespace TestTransferRoutesScope
#include "TestTransferRoutes.moc"
