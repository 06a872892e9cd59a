// Transfers end to end over pinned HTTPS: created, refused, scheduled, waiting for signatures, challenged;
// listed by page; their details, categories and motives.
#include "sandbox/SandboxBank.h"
#include "support/CallOutcome.h"
#include "support/ChallengeAnswerer.h"
#include "support/RecordingScreen.h"
#include "support/SandboxFixture.h"
#include "support/SandboxTestCase.h"
#include "support/TestRegistry.h"

#include "client/core/ChallengeWrapper.h"
#include "client/models/accounts/GenericDetailLineWrapper.h"
#include "client/models/accounts/GenericDetailWrapper.h"
#include "client/models/accounts/GenericLineGroupsWrapper.h"
#include "client/models/transfers/CategoriesWrapper.h"
#include "client/models/transfers/MotivesWrapper.h"
#include "client/models/transfers/TransferWrapper.h"
#include "client/requests/transfers/CategoryListService.h"
#include "client/requests/transfers/MotivesListService.h"
#include "client/requests/transfers/TransferCreateService.h"
#include "client/requests/transfers/TransferDetailService.h"
#include "client/requests/transfers/TransferListService.h"
#include "client/session/SessionCalls.h"
#include "support/DemoCustomers.h"

#include <QTest>

namespace TestTransferRequestsScope {

using namespace DemoCustomers;
// The number of Maria's savings account, which the ledger holds under the id A1002. An order names
// its origin by ledger id but its destination by account number, so both forms appear in these
// tests.
const QString ownSavings = QStringLiteral("00012345678902");
// The number of account A2001, held by the customer joao. A transfer to it stays within the bank,
// so its credit can be checked in his ledger too.
const QString companyAccount = QStringLiteral("00045678901234");
// The refused rows change only its last digit, from 8 to 9, to break the check digits. With MZ59
// in front it also serves as the valid IBAN.
const QString validNib = QStringLiteral("000300001234567890118");

// Maria's transfer of an amount from her current account.
TransferCreateService::Transfer fromCurrentAccount(qint64 type, const QString &destination, const char *amount)
{
    // The tests use type 1 within the bank, 2 towards another bank and 3 for a scheduled transfer.
    // The order is returned by value and begins today, so a test can replace the origin or the
    // start date before sending it. A type 3 order needs a later date, because today is refused.
    return {.type = type,
            .originAccount = QStringLiteral("A1001"),
            .genericDestination = destination,
            .description = QStringLiteral("Renda de Maio"),
            .currency = QStringLiteral("MZN"),
            .amount = Decimal::fromString(QString::fromLatin1(amount)),
            .beginDate = BaseWrapper::dateToString(QDateTime::currentDateTime()),
            .descriptionDestination = QStringLiteral("Renda de Maio")};
}

// Digs the server's message out of the error's response body. A body that is not a JSON object
// gives an empty string, so the caller's comparison fails with a visible difference instead of
// reading an empty optional.
QString messageOf(const CallOutcome &outcome)
{
    const std::optional<QJsonObject> body = RestService::dictionary(outcome.error().responseObject());
    return body ? body->value(QStringLiteral("message")).toString() : QString();
}

// Each test sends requests through the client services and checks the parsed reply; those that
// move or refuse money also look into the sandbox bank itself. The expected figures start from the
// same opening state: A1001 with a balance of 125430.50 and 120430.50 available, A1002 with
// 350000.00, A2001 with 2450918.75. A new test must therefore not count on money moved by another
// one.
class TestTransferRequests : public SandboxTestCase
{
    Q_OBJECT

    ChallengeAnswerer *m_challenges = nullptr;

    // The group must exist for this user, because the result is dereferenced without a check. The
    // caller gets a reference, so a value needed from before a request has to be copied first, as
    // companyTransferWaitsForSignatures() does with the pending count.
    SandboxAccessGroup &group(const QString &username, const QString &groupId)
    {
        return *m_sandbox->bank().ledger().group(username, groupId);
    }
    // Same precondition as group(): the account has to be one this user can reach in the ledger.
    // It takes the ledger id, such as A1001, not the account number.
    SandboxAccount &account(const QString &username, const QString &accountId)
    {
        return *m_sandbox->bank().ledger().account(username, accountId);
    }

    // Reduces a listed page to its ids in server order, so one comparison checks content, order
    // and length together. The cast is unchecked, so pass only outcomes of TransferListService.
    static QStringList transferIds(const CallOutcome &outcome)
    {
        QStringList ids;
        for (const WrapperPtr &model : outcome.result().value<WrapperList>())
            ids.append(std::static_pointer_cast<TransferWrapper>(model)->transferId);
        return ids;
    }

protected:
    void initCase() override
    {
        auto challenges = std::make_unique<ChallengeAnswerer>();
        // The raw pointer is taken before the move, since the unique_ptr is null afterwards.
        // SessionCalls owns the answerer from then on; m_challenges only observes it and must not
        // be deleted here.
        m_challenges = challenges.get();
        SessionCalls::shared()->installChallengePresenter(std::move(challenges));
    }
    // Tests therefore begin as Maria. One that needs another customer logs in again in its own
    // body.
    void initTest() override { QVERIFY(SandboxFixture::logIn(maria, mariaPassword)); }

private Q_SLOTS:
    void intraBankTransferIsDebitedAndRecorded()
    {
        const CallOutcome outcome =
            callThrough(std::make_shared<TransferCreateService>(fromCurrentAccount(1, companyAccount, "150.50")));
        QCOMPARE(outcome.successes(), 1);
        const auto transfer = outcome.model<TransferWrapper>();
        QVERIFY(transfer);
        QCOMPARE(transfer->responseCode(), QStringLiteral("ok"));
        QCOMPARE(transfer->responseMessage(), QStringLiteral("Transferência realizada com sucesso."));
        // The order named its origin by the id A1001; the reply gives the account number instead.
        QCOMPARE(transfer->originAccount, QStringLiteral("00012345678901"));
        QCOMPARE(transfer->destinationAccount, companyAccount);
        QCOMPARE(transfer->amount, QStringLiteral("150.50"));
        QCOMPARE(transfer->currency, QStringLiteral("MZN"));
        QCOMPARE(transfer->transferDescription, QStringLiteral("Renda de Maio"));
        QVERIFY(transfer->operationDate.isValid());
        QVERIFY(transfer->favoritable);

        const SandboxAccount &source = account(maria, QStringLiteral("A1001"));
        QCOMPARE(source.balance, Decimal::fromString(u"125280.00"));
        // The available balance starts 5000.00 below the balance, and the debit lowers both by the
        // same amount: 120430.50 - 150.50 = 120280.00.
        QCOMPARE(source.availableBalance, Decimal::fromString(u"120280.00"));
        // Debits are stored as negative amounts, and the newest movement comes first.
        QCOMPARE(source.movements.first().amount, Decimal::fromString(u"-150.50"));
        QCOMPARE(source.movements.first().description, QStringLiteral("Renda de Maio"));
        // A movement keeps the balance reached after it, so the newest one has to agree with the
        // account.
        QCOMPARE(source.movements.first().balance, source.balance);
        // The reply's operationId links the transfer to the operation recorded for the group,
        // which is also put at the front.
        QCOMPARE(group(maria, QStringLiteral("G1001")).operations.first().id, transfer->operationId);
        // A transfer within the bank reaches the other customer's account.
        QCOMPARE(account(joao, QStringLiteral("A2001")).balance, Decimal::fromString(u"2451069.25"));
        // The same amount appears with a positive sign on the receiving side: 2450918.75 + 150.50
        // = 2451069.25.
        QCOMPARE(account(joao, QStringLiteral("A2001")).movements.first().amount, Decimal::fromString(u"150.50"));
    }

    // Both sides belong to Maria here, so the money must leave one account and arrive in the
    // other: 125430.50 - 1000 = 124430.50 and 350000.00 + 1000 = 351000.00.
    void transferToAnOwnAccountCreditsIt()
    {
        const CallOutcome outcome =
            callThrough(std::make_shared<TransferCreateService>(fromCurrentAccount(1, ownSavings, "1000")));
        QCOMPARE(outcome.successes(), 1);
        const SandboxAccount &savings = account(maria, QStringLiteral("A1002"));
        QCOMPARE(savings.balance, Decimal::fromString(u"351000.00"));
        QCOMPARE(savings.availableBalance, Decimal::fromString(u"351000.00"));
        QCOMPARE(savings.movements.first().amount, Decimal(1000));
        QCOMPARE(account(maria, QStringLiteral("A1001")).balance, Decimal::fromString(u"124430.50"));
    }

    // Qt Test runs interBankTransferToANibOrIban() once for each row here, pairing the two by the
    // _data suffix. The column names and types must match those in QFETCH and QTEST.
    void interBankTransferToANibOrIban_data()
    {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("nib");
        QTest::addColumn<QString>("iban");
        QTest::newRow("NIB") << validNib << validNib << "";
        // Blanks are dropped for the nib field only; destinationAccount is still expected exactly
        // as typed.
        QTest::newRow("NIB with blanks") << "0003 0000 1234 5678 9011 8" << validNib << "";
        // An IBAN fills both fields, because the NIB is what remains after the country code and
        // its two check digits. The other rows expect an empty iban.
        QTest::newRow("IBAN") << "MZ59" + validNib << validNib << "MZ59" + validNib;
    }
    void interBankTransferToANibOrIban()
    {
        QFETCH(QString, destination);
        const CallOutcome outcome =
            callThrough(std::make_shared<TransferCreateService>(fromCurrentAccount(2, destination, "10")));
        QCOMPARE(outcome.successes(), 1);
        const auto transfer = outcome.model<TransferWrapper>();
        QVERIFY(transfer);
        QTEST(transfer->nib, "nib");
        QTEST(transfer->iban, "iban");
        QCOMPARE(transfer->destinationAccount, destination);
        QCOMPARE(account(maria, QStringLiteral("A1001")).balance, Decimal::fromString(u"125420.50"));
    }

    // Each row should break just one rule, so that the code and message prove which check refused
    // it. laterDays moves the start date away from today, which matters for the scheduled rows.
    void refusedTransferChangesNothing_data()
    {
        QTest::addColumn<qint64>("type");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("laterDays");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");

        const QString invalid = QStringLiteral("invalid_request");
        QTest::newRow("inter-bank, NIB with wrong check digits")
            << qint64(2) << "000300001234567890119"
            << "10" << 0 << invalid << "O NIB ou IBAN de destino não é válido.";
        QTest::newRow("inter-bank, IBAN of a wrong NIB")
            << qint64(2) << "MZ59000300001234567890119"
            << "10" << 0 << invalid << "O NIB ou IBAN de destino não é válido.";
        QTest::newRow("inter-bank, an account number")
            << qint64(2) << ownSavings << "10" << 0 << invalid << "O NIB ou IBAN de destino não é válido.";
        QTest::newRow("intra-bank, unknown account")
            << qint64(1) << "00099999999999"
            << "10" << 0 << invalid << "A conta de destino não existe neste banco.";
        // A valid NIB is not enough for type 1. It gets its own message, which points to the
        // inter-bank transfer, rather than the one for an unknown account.
        QTest::newRow("intra-bank, another bank's NIB")
            << qint64(1) << validNib << "10" << 0 << invalid
            << "O destino não é uma conta deste banco: para outro banco, faça uma transferência interbancária.";
        QTest::newRow("intra-bank, the source itself")
            << qint64(1) << "00012345678901"
            << "10" << 0 << invalid << "A conta de destino tem de ser diferente da conta de origem.";
        // With laterDays at 0 the start date is today, which does not count as a future date.
        QTest::newRow("scheduled, today") << qint64(3) << validNib << "10" << 0 << invalid
                                          << "Uma transferência agendada precisa de uma data de início futura.";
        // Five days ahead satisfies the date rule, so the destination is what gets refused. A
        // scheduled transfer accepts either an account of this bank or a NIB or IBAN, hence the
        // different wording.
        QTest::newRow("scheduled, nowhere")
            << qint64(3) << "Maputo"
            << "10" << 5 << invalid << "O destino não é uma conta deste banco nem um NIB ou IBAN válido.";
        QTest::newRow("scheduled, nothing")
            << qint64(3) << validNib << "0" << 5 << invalid << "O montante tem de ser maior do que zero.";
        // One hundredth above the available 120430.50, yet below the balance of 125430.50. The row
        // fails if the check ever uses the balance instead of the available amount.
        QTest::newRow("more than the balance") << qint64(1) << ownSavings << "120430.51" << 0 << "insufficient_balance"
                                               << "Saldo insuficiente para realizar esta operação.";
    }
    void refusedTransferChangesNothing()
    {
        QFETCH(qint64, type);
        QFETCH(QString, destination);
        QFETCH(QString, amount);
        QFETCH(int, laterDays);
        // The pointer from qPrintable lives only until the end of this statement, which is enough
        // because the helper turns it into a Decimal during the call.
        TransferCreateService::Transfer order = fromCurrentAccount(type, destination, qPrintable(amount));
        order.beginDate = BaseWrapper::dateToString(QDateTime::currentDateTime().addDays(laterDays));
        // Both snapshots must be copies taken before the request. References would compare the
        // bank's state with itself and hide any change.
        const SandboxLedger before = m_sandbox->bank().ledger();
        const SandboxTransfers transfersBefore = m_sandbox->bank().transfers();

        const CallOutcome outcome = callThrough(std::make_shared<TransferCreateService>(order));
        QCOMPARE(outcome.failures(), 1);
        QTEST(outcome.serverCode(), "code");
        QTEST(messageOf(outcome), "message");
        QVERIFY(m_sandbox->bank().ledger() == before);
        QVERIFY(m_sandbox->bank().transfers() == transfersBefore);
    }

    // Maria is logged in, while A2001 is reached through joao. The account is reported as not
    // found, not as forbidden.
    void anotherCustomersAccountIsNotFound()
    {
        TransferCreateService::Transfer order = fromCurrentAccount(1, ownSavings, "10");
        order.originAccount = QStringLiteral("A2001");
        const CallOutcome outcome = callThrough(std::make_shared<TransferCreateService>(order));
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.serverCode(), QStringLiteral("not_found"));
    }

    // Scheduling only stores the order. The groups must compare equal to the copy taken before, so
    // no balance, movement or operation has changed, and the order shows up in the bank's separate
    // list of transfers.
    void scheduledTransferIsRecordedNotRun()
    {
        TransferCreateService::Transfer order = fromCurrentAccount(3, validNib, "2500");
        const QDateTime begin = QDateTime::currentDateTime().addDays(5);
        order.beginDate = BaseWrapper::dateToString(begin);
        const QList<SandboxAccessGroup> before = m_sandbox->bank().ledger().groups();

        const CallOutcome outcome = callThrough(std::make_shared<TransferCreateService>(order));
        QCOMPARE(outcome.successes(), 1);
        const auto transfer = outcome.model<TransferWrapper>();
        QVERIFY(transfer);
        QCOMPARE(transfer->state, QStringLiteral("SCHEDULED"));
        // Nothing has been executed yet, so there is no operation to refer to; the transfer is
        // identified by transferId alone.
        QVERIFY(transfer->operationId.isEmpty());
        QVERIFY(!transfer->favoritable);
        // Only the calendar days are compared, so the time of day does not matter.
        QCOMPARE(transfer->operationDate.date(), begin.date());
        QVERIFY(m_sandbox->bank().ledger().groups() == before);
        // Transfers are kept by access group, newest first, so the new order is at the front for
        // G1001.
        const SandboxTransfer &recorded = m_sandbox->bank().transfers().transfers.of(QStringLiteral("G1001")).first();
        QCOMPARE(recorded.id, transfer->transferId);
        QCOMPARE(recorded.state, SandboxTransfer::scheduled);
    }

    // A transfer from the company's group is accepted but not executed: it becomes a pending
    // operation and no money moves until it is signed.
    void companyTransferWaitsForSignatures()
    {
        QVERIFY(SandboxFixture::logIn(joao, joaoPassword));
        TransferCreateService::Transfer order = fromCurrentAccount(2, validNib, "1000");
        order.originAccount = QStringLiteral("A2001");
        // The size is copied before the request, because the later check needs the old count to
        // see exactly one more.
        const qsizetype pending = group(joao, QStringLiteral("G2001")).pendingOperations.size();

        const CallOutcome outcome = callThrough(std::make_shared<TransferCreateService>(order));
        QCOMPARE(outcome.successes(), 1);
        const auto transfer = outcome.model<TransferWrapper>();
        QVERIFY(transfer);
        // The call counts as a success all the same, so only this response code tells a waiting
        // transfer from an executed one, whose code is ok.
        QCOMPARE(transfer->responseCode(), QStringLiteral("signed_operation_created"));
        const SandboxAccessGroup &tecnomar = group(joao, QStringLiteral("G2001"));
        QCOMPARE(tecnomar.pendingOperations.size(), pending + 1);
        QCOMPARE(tecnomar.pendingOperations.first().id, transfer->operationId);
        QCOMPARE(tecnomar.pendingOperations.first().amount, Decimal(1000));
        QCOMPARE(account(joao, QStringLiteral("A2001")).balance, Decimal::fromString(u"2450918.75"));
    }

    // The amount is high enough for the bank to ask for a challenge, so the test has two stages:
    // nothing may happen before the answer, and the original call must finish after it.
    void transferAboveTheThresholdRunsAfterTheChallenge()
    {
        RecordingScreen screen;
        CallOutcome outcome;
        // Started without waiting, because the call cannot finish until the test answers the
        // challenge. The screen is declared before the outcome and so outlives it.
        outcome.start(std::make_shared<TransferCreateService>(fromCurrentAccount(1, ownSavings, "60000")), &screen);
        // Runs the event loop until the challenge reaches the installed answerer; the lines below
        // dereference it.
        QTRY_VERIFY(m_challenges->challenge());
        QCOMPARE(m_challenges->challenge()->typeId, 2);
        // The caller must hear nothing yet: a challenge is neither a success nor a failure of the
        // transfer.
        QCOMPARE(outcome.calls(), 0);
        QCOMPARE(account(maria, QStringLiteral("A1001")).balance, Decimal::fromString(u"125430.50"));

        // The sandbox knows the right answer for each challenge id, so the test needs no fixed
        // code.
        m_challenges->answer(m_sandbox->bank().challenges().expectedAnswer(m_challenges->challenge()->challengeId));
        QVERIFY(outcome.wait());
        QCOMPARE(outcome.successes(), 1);
        QVERIFY(outcome.model<TransferWrapper>());
        // 125430.50 - 60000 = 65430.50, and the savings grow from 350000.00 to 410000.00, so the
        // transfer ran exactly once.
        QCOMPARE(account(maria, QStringLiteral("A1001")).balance, Decimal::fromString(u"65430.50"));
        QCOMPARE(account(maria, QStringLiteral("A1002")).balance, Decimal::fromString(u"410000.00"));
        QVERIFY(screen.errors.isEmpty());
    }

    void categoriesAndMotives()
    {
        const CallOutcome categories = callThrough(std::make_shared<CategoryListService>());
        QCOMPARE(categories.successes(), 1);
        const WrapperList list = categories.result().value<WrapperList>();
        QCOMPARE(list.size(), 4);
        const auto first = std::static_pointer_cast<CategoriesWrapper>(list.first());
        QCOMPARE(first->identifier, QStringLiteral("1"));
        QCOMPARE(first->categoryDescription, QStringLiteral("Família e amigos"));

        // Motives belong to a category, so the identifier just received is passed on. An unknown
        // category is an error, not an empty list.
        const CallOutcome motives = callThrough(std::make_shared<MotivesListService>(first->identifier));
        QCOMPARE(motives.successes(), 1);
        const WrapperList motiveList = motives.result().value<WrapperList>();
        QCOMPARE(motiveList.size(), 3);
        QCOMPARE(std::static_pointer_cast<MotivesWrapper>(motiveList.first())->motiveDescription,
                 QStringLiteral("Apoio familiar"));

        const CallOutcome unknown = callThrough(std::make_shared<MotivesListService>(QStringLiteral("99")));
        QCOMPARE(unknown.failures(), 1);
        QCOMPARE(unknown.serverCode(), QStringLiteral("not_found"));
    }

    // Pages hold two transfers and the unfiltered list has eight, so page 4 is the last one and
    // page 5 is empty without being an error. Page 0 means that no number is given and yields the
    // first page; type 0 and an empty account id leave those filters off.
    void transferListByPage_data()
    {
        QTest::addColumn<QString>("accountId");
        QTest::addColumn<qint64>("type");
        QTest::addColumn<qint64>("page");
        QTest::addColumn<QStringList>("ids");
        const QString none;
        QTest::newRow("first page without a number") << none << qint64(0) << qint64(0) << QStringList{"S1001", "S1002"};
        QTest::newRow("second page") << none << qint64(0) << qint64(2) << QStringList{"S1003", "T1001"};
        QTest::newRow("last page") << none << qint64(0) << qint64(4) << QStringList{"T0902", "T0901"};
        QTest::newRow("past the end") << none << qint64(0) << qint64(5) << QStringList{};
        // The filter applies before paging: S1001 and S1003 drop out, and T1001 moves up from the
        // second page to the first.
        QTest::newRow("inter-bank only") << none << qint64(2) << qint64(0) << QStringList{"S1002", "T1001"};
        QTest::newRow("the savings account sent none") << "A1002" << qint64(0) << qint64(0) << QStringList{};
    }
    void transferListByPage()
    {
        QFETCH(QString, accountId);
        QFETCH(qint64, type);
        QFETCH(qint64, page);
        // The page size is passed as text and the page as a number. The last three arguments stay
        // empty, so there is no date range.
        const CallOutcome outcome = callThrough(std::make_shared<TransferListService>(
            accountId, type, QStringLiteral("2"), page, QString(), QString(), QString()));
        QCOMPARE(outcome.successes(), 1);
        QTEST(transferIds(outcome), "ids");
    }

    // Creates a transfer and finds it again through the list. The range from yesterday to tomorrow
    // leaves out the transfers already in the sandbox, so the list must hold exactly the new one.
    void newTransferHeadsTheList()
    {
        const CallOutcome created =
            callThrough(std::make_shared<TransferCreateService>(fromCurrentAccount(1, ownSavings, "10")));
        const auto transfer = created.model<TransferWrapper>();
        QVERIFY(transfer);
        const CallOutcome listed = callThrough(std::make_shared<TransferListService>(
            QStringLiteral("A1001"), 0, QString(), 0,
            BaseWrapper::dateToString(QDateTime::currentDateTime().addDays(-1)),
            BaseWrapper::dateToString(QDateTime::currentDateTime().addDays(1)), QString()));
        QCOMPARE(transferIds(listed), QStringList{transfer->transferId});
        const auto head = std::static_pointer_cast<TransferWrapper>(listed.result().value<WrapperList>().first());
        // The order said 10; the list gives the amount with two decimals.
        QCOMPARE(head->amount, QStringLiteral("10.00"));
        QCOMPARE(head->destinationAccount, ownSavings);
    }

    // Asking for an account of another customer fails, unlike Maria's own savings account, which
    // has sent nothing and gives an empty page.
    void anotherCustomersAccountListsNothing()
    {
        const CallOutcome outcome = callThrough(std::make_shared<TransferListService>(
            QStringLiteral("A2001"), 0, QString(), 0, QString(), QString(), QString()));
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.serverCode(), QStringLiteral("not_found"));
    }

    void transferDetail()
    {
        const CallOutcome outcome = callThrough(std::make_shared<TransferDetailService>(QStringLiteral("T1001")));
        QCOMPARE(outcome.successes(), 1);
        const auto detail = outcome.model<GenericDetailWrapper>();
        QVERIFY(detail);
        QCOMPARE(detail->lineGroups.size(), 1);
        const auto &lines = detail->lineGroups.first()->lines;
        // Checked before the lines are indexed: QCOMPARE leaves the test on a mismatch, so at(3)
        // is reached only when there are seven lines.
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines.first()->lineLabel, QStringLiteral("Conta de origem"));
        QCOMPARE(lines.first()->lineValue, QStringLiteral("00012345678901"));
        // Detail values arrive formatted for display, with a dot for thousands and a comma for
        // decimals, unlike the plain 150.50 of a TransferWrapper amount.
        QCOMPARE(lines.at(3)->lineValue, QStringLiteral("5.000,00 MZN"));
    }

    // A transfer that exists for someone else and one that does not exist must give the same
    // answer.
    void transferDetailOfAnotherCustomerIsNotFound_data()
    {
        QTest::addColumn<QString>("transferId");
        QTest::newRow("another customer's") << "T0921";
        QTest::newRow("unknown") << "T9999";
    }
    void transferDetailOfAnotherCustomerIsNotFound()
    {
        QFETCH(QString, transferId);
        const CallOutcome outcome = callThrough(std::make_shared<TransferDetailService>(transferId));
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.serverCode(), QStringLiteral("not_found"));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included below
// it, once the class is complete.
NORVIK_TEST_MAIN(TestTransferRequests)
} // namespace TestTransferRequestsScope
#include "TestTransferRequests.moc"
