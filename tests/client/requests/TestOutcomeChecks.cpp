#include "CatalogueRows.h"
#include "client/core/ErrorCodes.h"
#include "client/core/OutcomeResolution.h"
#include "client/core/Quillon.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/cards/CardLirraTopUpResponseWrapper.h"
#include "client/models/deposits/AccountProduct.h"
#include "client/models/messages/MessageWrapper.h"
#include "client/models/operations/PendingOperationResponse.h"
#include "client/models/operations/PendingOperationWrapper.h"
#include "client/requests/cards/CardCancelService.h"
#include "client/requests/cards/CardLirraUploadDocumentService.h"
#include "client/requests/cards/CardTopUpLirraService.h"
#include "client/requests/cards/CardTopUpLirraSubmitService.h"
#include "client/requests/deposits/CreateDPAccountService.h"
#include "client/requests/deposits/MobilizeDepositService.h"
#include "client/requests/deposits/PortfolioDepositsService.h"
#include "client/requests/deposits/ReinforceDepositService.h"
#include "client/requests/messages/ConversationCreateMessageService.h"
#include "client/requests/messages/ConversationMessagesService.h"
#include "client/requests/payments/IBPaymentPayService.h"
#include "client/requests/transfers/TransferCreateService.h"
#include "client/requests/transfers/TransferListService.h"
#include "platform/Decimal.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxFault.h"
#include "sandbox/SandboxServer.h"
#include "support/CallOutcome.h"
#include "support/ClientWaits.h"
#include "support/DemoCustomers.h"
#include "support/PinnedTimeZone.h"
#include "support/RecordingScreen.h"
#include "support/SandboxFixture.h"
#include "support/SandboxTestCase.h"
#include "support/TestRegistry.h"

#include <QImage>
#include <QJsonObject>
#include <QTest>

#include <algorithm>

namespace TestOutcomeChecksScope {

const QString checking = QStringLiteral("A1001"); // Maria's current account
const QString conversation = QStringLiteral("CV1001");
const QString earlierText = QStringLiteral("O pagamento da EDM foi cobrado duas vezes.");

// A prepaid-card document of the type, uploaded; its file identifier.
QString uploaded(const QString &fileType)
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const std::optional<QJsonObject> reply = RestService::dictionary(
        callThrough(std::make_shared<CardLirraUploadDocumentService>(image, fileType)).result());
    return reply ? (*reply)[QStringLiteral("data")][QStringLiteral("lirraFileView")][QStringLiteral("id")].toString()
                 : QString();
}

// A top-up request of Maria's prepaid card, created and left a draft; its identifier.
QString draftTopUp()
{
    const auto created =
        callThrough(std::make_shared<CardTopUpLirraService>(
                        QStringLiteral("C1003"), checking, Decimal(300), QStringLiteral("TRAVEL"), QString(),
                        QStringList{uploaded(QStringLiteral("TICKET")), uploaded(QStringLiteral("BOOKING"))}))
            .model<CardLirraTopUpResponseWrapper>();
    return created ? created->operationId : QString();
}

// An intra-bank transfer of 10,00 from Maria's current account to Tecnomar, with the description.
std::shared_ptr<RestService> transferToTecnomar(const QString &description)
{
    return std::make_shared<TransferCreateService>(
        TransferCreateService::Transfer{.type = 1,
                                        .originAccount = checking,
                                        .genericDestination = QStringLiteral("00045678901234"),
                                        .description = description,
                                        .currency = QStringLiteral("MZN"),
                                        .amount = Decimal(10)});
}

// A company's transfer of 2500,00 to a supplier, to the payee given (none for a null text).
std::shared_ptr<RestService> companyTransfer(const QString &payee)
{
    return std::make_shared<TransferCreateService>(
        TransferCreateService::Transfer{.type = 1,
                                        .originAccount = QStringLiteral("A2001"),
                                        .genericDestination = QStringLiteral("00012345678901"),
                                        .description = QStringLiteral("Fornecedor"),
                                        .currency = QStringLiteral("MZN"),
                                        .amount = Decimal(2500),
                                        .beneficiaryName = payee});
}

// A company's payment of 2500,00 of an electricity bill.
std::shared_ptr<RestService> companyPayment()
{
    return std::make_shared<IBPaymentPayService>(QStringLiteral("OP-EDM-FACTURA"), QStringLiteral("10001"),
                                                 QStringLiteral("123456789"), QStringLiteral("A2001"), Decimal(2500));
}

// The same transfer, with another description, once one of the first description was made a moment before.
MakeRequest transferAfter(const QString &earlierDescription, const QString &description)
{
    return [earlierDescription, description]() -> std::shared_ptr<RestService> {
        if (callThrough(transferToTecnomar(earlierDescription)).successes() != 1)
            return nullptr;
        return transferToTecnomar(description);
    };
}

// A top-up request of Maria's prepaid card for travel, of the amount, with a ticket uploaded for it.
MakeRequest topUp(int amount)
{
    return [amount]() -> std::shared_ptr<RestService> {
        return std::make_shared<CardTopUpLirraService>(QStringLiteral("C1003"), checking, Decimal(amount),
                                                       QStringLiteral("TRAVEL"), QStringLiteral("Férias"),
                                                       QStringList{uploaded(QStringLiteral("TICKET"))});
    };
}

// The same, once another was made a minute before it by the bank's clock: of the same amount, or of another.
MakeRequest topUpAfter(SandboxBank &bank, int earlierAmount, int amount)
{
    return [&bank, earlierAmount, amount]() -> std::shared_ptr<RestService> {
        if (callThrough(topUp(earlierAmount)()).successes() != 1)
            return nullptr;
        bank.sessions().advanceClock(60);
        return topUp(amount)();
    };
}

// A reinforcement of a new deposit of Maria's, sent with a balance off the deposit's by the given amount.
const QString dpc = QStringLiteral("DPC");
const QString dpcr = QStringLiteral("DPCR");

// An opening of a deposit of Maria's, of the same terms each time.
std::shared_ptr<RestService> opening()
{
    return std::make_shared<CreateDPAccountService>(checking, Decimal(20000), 120, dpc, dpcr);
}

// An opening, made a minute after an identical one (by the bank's clock) when one is given.
MakeRequest openingAfter(SandboxBank *bank)
{
    return [bank]() -> std::shared_ptr<RestService> {
        if (bank) {
            if (!callThrough(opening()).model<BankAccountWrapper>())
                return nullptr;
            bank->sessions().advanceClock(60);
        }
        return opening();
    };
}

// A new deposit of Maria's: its identifier and the balance the portfolio shows.
std::pair<QString, Decimal> newDeposit()
{
    const auto deposit = callThrough(opening()).model<BankAccountWrapper>();
    if (!deposit)
        return {QString(), Decimal::nan()};
    for (const auto &held : listOf<AccountProduct>(callThrough(std::make_shared<PortfolioDepositsService>()))) {
        if (held->accountId == deposit->accountId)
            return {deposit->accountId, held->balance};
    }
    return {deposit->accountId, Decimal::nan()};
}

// A reinforcement of a new deposit, sent with a balance off the deposit's by the given amount.
MakeRequest reinforcement(const QString &offBy)
{
    return [offBy]() -> std::shared_ptr<RestService> {
        const auto [depositId, balance] = newDeposit();
        return std::make_shared<ReinforceDepositService>(checking, Decimal(2500), depositId,
                                                         balance - Decimal::fromString(offBy), dpc, dpcr,
                                                         QStringLiteral("MZN"), 120);
    };
}

// A mobilisation out of a new deposit, knowing a balance off the deposit's by the given amount.
MakeRequest mobilisation(const QString &offBy)
{
    return [offBy]() -> std::shared_ptr<RestService> {
        const auto [depositId, balance] = newDeposit();
        return std::make_shared<MobilizeDepositService>(depositId, checking, Decimal(5000),
                                                        balance - Decimal::fromString(offBy));
    };
}

// A message to Maria's first conversation, sent knowing the messages the bank holds now.
MakeRequest message(const QString &text)
{
    return [text]() -> std::shared_ptr<RestService> {
        QStringList known;
        for (const auto &held :
             listOf<MessageWrapper>(callThrough(std::make_shared<ConversationMessagesService>(conversation))))
            known.append(held->messageId);
        return std::make_shared<ConversationCreateMessageService>(conversation, text, QString(), QVariantList(), known);
    };
}

// Each change's check of a lost answer against the stand-in bank's answers, the change made or not: the load it
// declares, read by its rule. Where the load cannot tell this change's effect apart, the answer is that nobody can
// tell, never a guess.
class TestOutcomeChecks : public SandboxTestCase
{
    Q_OBJECT

protected:
    void initCase() override
    {
        // The bank writes its dates in UTC; the device is where the customer is.
        pinTimeZone("Africa/Maputo");
    }
    void initTest() override { QVERIFY(SandboxFixture::logIn(DemoCustomers::maria, DemoCustomers::mariaPassword)); }

private Q_SLOTS:
    void eachCheckReadsWhatTheBankHolds_data()
    {
        QTest::addColumn<MakeRequest>("prepare");
        QTest::addColumn<bool>("made");
        QTest::addColumn<int>("answer");
        const auto cancel = CatalogueRows::make<CardCancelService>(QStringLiteral("C1001"), QStringLiteral("Perda"));
        QTest::newRow("card cancelled") << cancel << true << int(OutcomeResolution::Done);
        QTest::newRow("card not cancelled") << cancel << false << int(OutcomeResolution::NotDone);
        const MakeRequest submit = [] { return std::make_shared<CardTopUpLirraSubmitService>(draftTopUp()); };
        QTest::newRow("top-up request submitted") << submit << true << int(OutcomeResolution::Done);
        QTest::newRow("top-up request still a draft") << submit << false << int(OutcomeResolution::NotDone);
        QTest::newRow("top-up request the bank does not list")
            << CatalogueRows::make<CardTopUpLirraSubmitService>(QStringLiteral("LR9999")) << false
            << int(OutcomeResolution::CannotTell);
        QTest::newRow("top-up request made") << topUp(300) << true << int(OutcomeResolution::Done);
        QTest::newRow("top-up request not made") << topUp(300) << false << int(OutcomeResolution::NotDone);
        QTest::newRow("top-up request not made, one of another amount made a minute before")
            << topUpAfter(m_sandbox->bank(), 200, 300) << false << int(OutcomeResolution::NotDone);
        // By the bank's clock, the like one was made before this one was sent: an earlier one.
        QTest::newRow("top-up request not made, a like one made a minute before")
            << topUpAfter(m_sandbox->bank(), 300, 300) << false << int(OutcomeResolution::NotDone);
        QTest::newRow("top-up request made, a like one made a minute before")
            << topUpAfter(m_sandbox->bank(), 300, 300) << true << int(OutcomeResolution::Done);
        QTest::newRow("deposit reinforced")
            << reinforcement(QStringLiteral("0")) << true << int(OutcomeResolution::Done);
        QTest::newRow("deposit not reinforced")
            << reinforcement(QStringLiteral("0")) << false << int(OutcomeResolution::NotDone);
        QTest::newRow("deposit whose balance was not the one sent")
            << reinforcement(QStringLiteral("1")) << false << int(OutcomeResolution::CannotTell);
        QTest::newRow("deposit mobilised") << mobilisation(QStringLiteral("0")) << true << int(OutcomeResolution::Done);
        QTest::newRow("deposit not mobilised")
            << mobilisation(QStringLiteral("0")) << false << int(OutcomeResolution::NotDone);
        QTest::newRow("deposit whose balance was not the one known")
            << mobilisation(QStringLiteral("1")) << true << int(OutcomeResolution::CannotTell);
        QTest::newRow("deposit opened") << openingAfter(nullptr) << true << int(OutcomeResolution::Done);
        QTest::newRow("deposit not opened") << openingAfter(nullptr) << false << int(OutcomeResolution::NotDone);
        // The one opened a minute before is of the same terms: by the bank's clock, it is an earlier one.
        QTest::newRow("deposit opened a minute after an identical one")
            << openingAfter(&m_sandbox->bank()) << true << int(OutcomeResolution::Done);
        QTest::newRow("deposit not opened, an identical one opened a minute before")
            << openingAfter(&m_sandbox->bank()) << false << int(OutcomeResolution::NotDone);
        // The bank's record of a transfer carries its description: one of another is another transfer.
        QTest::newRow("transfer not made, one of another description made a moment before")
            << transferAfter(QStringLiteral("Renda"), QStringLiteral("Luz")) << false
            << int(OutcomeResolution::NotDone);
        QTest::newRow("transfer made, one of another description made a moment before")
            << transferAfter(QStringLiteral("Renda"), QStringLiteral("Luz")) << true << int(OutcomeResolution::Done);
        QTest::newRow("message sent") << message(QStringLiteral("Bom dia")) << true << int(OutcomeResolution::Done);
        QTest::newRow("message not sent")
            << message(QStringLiteral("Bom dia")) << false << int(OutcomeResolution::NotDone);
        QTest::newRow("message not sent, an earlier one of its text held")
            << message(earlierText) << false << int(OutcomeResolution::NotDone);
        QTest::newRow("message sent, an earlier one of its text held")
            << message(earlierText) << true << int(OutcomeResolution::Done);
    }
    void eachCheckReadsWhatTheBankHolds()
    {
        QFETCH(MakeRequest, prepare);
        QFETCH(bool, made);
        QFETCH(int, answer);
        const std::shared_ptr<RestService> change = prepare();
        QVERIFY(change && change->resolution());
        const QDateTime sentAt = QDateTime::currentDateTime();
        if (made)
            QCOMPARE(callThrough(change).successes(), 1);
        const BankClock &bank = Quillon::sharedClient()->bankClock();
        const CallOutcome loaded = callThrough(change->resolution()->load({sentAt, bank.bankTime(sentAt)}));
        QCOMPARE(loaded.successes(), 1);
        const std::optional<bool> done =
            change->resolution()->isDone(loaded.result(),
                                         {.at = sentAt,
                                          .bankAt = bank.bankTime(sentAt),
                                          .bankCheckedAt = bank.bankTime(QDateTime::currentDateTime()),
                                          .identity = change->identity()});
        QCOMPARE(int(!done       ? OutcomeResolution::CannotTell
                         : *done ? OutcomeResolution::Done
                                 : OutcomeResolution::NotDone),
                 answer);
    }

    // A top-up request whose answer was lost is learned from the bank's top-up requests: made when the bank made it
    // and its reply was lost, not made when the request never reached it, and could not be confirmed when that
    // read is lost too. Nothing is sent again.
    void aLostTopUpRequestIsLearnedFromTheBanksRequests_data()
    {
        QTest::addColumn<SandboxFault>("fault");
        QTest::addColumn<bool>("checkLostToo");
        QTest::addColumn<int>("answer");
        QTest::newRow("the bank made it, its reply lost")
            << SandboxFault{.dropReply = true} << false << int(OutcomeResolution::Done);
        QTest::newRow("the request never reached the bank")
            << SandboxFault{.dropConnection = true} << false << int(OutcomeResolution::NotDone);
        QTest::newRow("the bank made it, the check lost too")
            << SandboxFault{.dropReply = true} << true << int(OutcomeResolution::Unconfirmed);
    }
    void aLostTopUpRequestIsLearnedFromTheBanksRequests()
    {
        QFETCH(SandboxFault, fault);
        QFETCH(bool, checkLostToo);
        QFETCH(int, answer);
        const std::shared_ptr<RestService> change = topUp(300)();
        m_sandbox->server().clearJournal();
        m_sandbox->server().setFault("POST", QStringLiteral("lirra"), fault);
        if (checkLostToo)
            m_sandbox->server().setFault("GET", QStringLiteral("lirra/requests"), {.dropConnection = true});
        auto answers = std::make_shared<QList<OutcomeResolution::Answer>>();
        CallPolicy policy;
        policy.resolved = [answers](OutcomeResolution::Answer heard, const QVariant &) { answers->append(heard); };
        const CallOutcome sent = callThrough(change, nullptr, policy);
        QCOMPARE(sent.failures(), 1);
        QVERIFY(ClientWaits::waitFor([answers] { return !answers->isEmpty(); }));
        QCOMPARE(*answers, QList<OutcomeResolution::Answer>{OutcomeResolution::Answer(answer)});
        const QList<SandboxRequest> journal = m_sandbox->server().journal();
        QCOMPARE(std::count_if(journal.cbegin(), journal.cend(),
                               [](const SandboxRequest &request) {
                                   return request.method == "POST" && request.path == u"lirra";
                               }),
                 1);
    }

    // A deposit's change whose answer is lost is checked in the portfolio: made when the bank made it and its reply
    // was lost, not made when the request never reached the bank, and could not be confirmed when the portfolio's
    // answer is lost too.
    void aLostAnswerIsCheckedInThePortfolio_data()
    {
        QTest::addColumn<MakeRequest>("prepare");
        QTest::addColumn<QString>("path");
        QTest::addColumn<SandboxFault>("fault");
        QTest::addColumn<bool>("checkLost");
        QTest::addColumn<int>("answer");
        const QList<std::pair<const char *, std::pair<MakeRequest, QString>>> changes{
            {"opening", {openingAfter(nullptr), QStringLiteral("terms/createDp")}},
            {"mobilisation", {mobilisation(QStringLiteral("0")), QStringLiteral("terms/mobdp")}}};
        for (const auto &[name, change] : changes) {
            const auto &[prepare, path] = change;
            QTest::addRow("%s made, its reply lost", name)
                << prepare << path << SandboxFault{.dropReply = true} << false << int(OutcomeResolution::Done);
            QTest::addRow("%s never reaching the bank", name)
                << prepare << path << SandboxFault{.dropConnection = true} << false << int(OutcomeResolution::NotDone);
            QTest::addRow("%s made, the check lost too", name)
                << prepare << path << SandboxFault{.dropReply = true} << true << int(OutcomeResolution::Unconfirmed);
        }
    }
    void aLostAnswerIsCheckedInThePortfolio()
    {
        QFETCH(MakeRequest, prepare);
        QFETCH(QString, path);
        QFETCH(SandboxFault, fault);
        QFETCH(bool, checkLost);
        QFETCH(int, answer);
        const std::shared_ptr<RestService> change = prepare();
        QVERIFY(change);
        SandboxServer &server = m_sandbox->server();
        server.setFault("POST", path, fault);
        if (checkLost)
            server.setFault("GET", QStringLiteral("terms/portfolio"), {.dropConnection = true});
        auto answers = std::make_shared<QList<int>>();
        CallPolicy policy;
        policy.resolved = [answers](OutcomeResolution::Answer heard, const QVariant &) { answers->append(heard); };
        const CallOutcome outcome = callThrough(change, nullptr, policy);
        QCOMPARE(outcome.failures(), 1);
        QVERIFY(ErrorCodes::outcomeUnknown.matches(outcome.error()));
        QCOMPARE(*answers, QList<int>{answer});
    }

    // A transfer's check reads the bank's records on the bank's clock, whatever the device's: with the device's clock
    // minutes behind or ahead of the bank's (or more than a day ahead), and an identical transfer made two minutes
    // before this one by the bank's clock, this one is done when the bank made it and not done when it never reached
    // the bank.
    void aLostTransferIsReadOnTheBanksClock_data()
    {
        QTest::addColumn<int>("bankAheadSeconds");
        QTest::addColumn<bool>("bankActs");
        QTest::addColumn<QString>("told");
        for (const int seconds : {-300, -180, 180, 300, -25 * 60 * 60}) {
            QTest::addRow("the device %d min %s, made", qAbs(seconds) / 60, seconds > 0 ? "behind" : "ahead")
                << seconds << true << QStringLiteral("Outcome.Transfer.Done.Msg");
            QTest::addRow("the device %d min %s, never reached the bank", qAbs(seconds) / 60,
                          seconds > 0 ? "behind" : "ahead")
                << seconds << false << QStringLiteral("Outcome.Transfer.NotDone.Msg");
        }
    }
    void aLostTransferIsReadOnTheBanksClock()
    {
        QFETCH(int, bankAheadSeconds);
        QFETCH(bool, bankActs);
        QFETCH(QString, told);
        SandboxSessions &clock = m_sandbox->bank().sessions();
        clock.advanceClock(bankAheadSeconds - 120);
        QVERIFY(SandboxFixture::logIn(DemoCustomers::maria, DemoCustomers::mariaPassword));
        QCOMPARE(callThrough(transferToTecnomar(QStringLiteral("Renda"))).successes(), 1);
        clock.advanceClock(120);
        // The send is stamped by the bank's clock as the latest reply before it stated it.
        QCOMPARE(callThrough(std::make_shared<TransferListService>(checking, 0, QStringLiteral("10"), 0, QString(),
                                                                   QString(), QString()))
                     .successes(),
                 1);
        m_sandbox->server().setFault("POST", QStringLiteral("transfers"),
                                     bankActs ? SandboxFault{.dropReply = true} : SandboxFault{.dropConnection = true});
        RecordingScreen screen;
        const CallOutcome sent = callThrough(transferToTecnomar(QStringLiteral("Renda")), &screen);
        QCOMPARE(sent.failures(), 1);
        QVERIFY(ClientWaits::waitFor([&screen] { return !screen.resolutions.isEmpty(); }));
        QCOMPARE(screen.resolutions, QStringList{told});
    }

    // A company's transfer or payment whose reply is lost waits among the pending operations for its signatures,
    // where its account's transfers or the payments history never show it. The list names no destination nor
    // operator, so an operation like it there may be another: nobody can tell, in words that point at the approvals.
    // One that never reached the bank is in neither place.
    void aCompanysLostMoveIsLookedForAmongThePendingOperations_data()
    {
        QTest::addColumn<MakeRequest>("make");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("bankActs");
        QTest::addColumn<QString>("told");
        const MakeRequest transfer = [] { return companyTransfer(QString()); };
        const MakeRequest payment = companyPayment;
        const QString paid = QStringLiteral("payments/interbancos/references/123456789/entity/10001/pay");
        QTest::newRow("transfer made, its reply lost") << transfer << QStringLiteral("transfers") << true
                                                       << QStringLiteral("Outcome.Transfer.Pending.CannotTell.Msg");
        QTest::newRow("transfer never reaching the bank")
            << transfer << QStringLiteral("transfers") << false << QStringLiteral("Outcome.Transfer.NotDone.Msg");
        QTest::newRow("payment made, its reply lost")
            << payment << paid << true << QStringLiteral("Outcome.Payment.Pending.CannotTell.Msg");
        QTest::newRow("payment never reaching the bank")
            << payment << paid << false << QStringLiteral("Outcome.Payment.NotDone.Msg");
    }
    void aCompanysLostMoveIsLookedForAmongThePendingOperations()
    {
        QFETCH(MakeRequest, make);
        QFETCH(QString, path);
        QFETCH(bool, bankActs);
        QFETCH(QString, told);
        QVERIFY(SandboxFixture::logIn(DemoCustomers::joao, DemoCustomers::joaoPassword));
        const auto pending = [this] {
            return m_sandbox->bank()
                .ledger()
                .group(DemoCustomers::joao, QStringLiteral("G2001"))
                ->pendingOperations.size();
        };
        const qsizetype before = pending();
        m_sandbox->server().setFault("POST", path,
                                     bankActs ? SandboxFault{.dropReply = true} : SandboxFault{.dropConnection = true});
        RecordingScreen screen;
        const CallOutcome sent = callThrough(make(), &screen);
        QCOMPARE(sent.failures(), 1);
        QVERIFY(ClientWaits::waitFor([&screen] { return !screen.resolutions.isEmpty(); }));
        QCOMPARE(screen.resolutions, QStringList{told});
        QCOMPARE(pending(), before + (bankActs ? 1 : 0));
        const QList<SandboxRequest> journal = m_sandbox->server().journal();
        QCOMPARE(std::count_if(journal.cbegin(), journal.cend(),
                               [&path](const SandboxRequest &request) {
                                   return request.method == "POST" && request.path == path;
                               }),
                 1);
    }

    // A pending operation made since the send is read by the fields the move's request declares: one that differs
    // on any field the list states is another; one that agrees on them all may be the move, as the list never names
    // a transfer's destination nor a payment's operator.
    void aPendingOperationIsComparedOnTheMovesDeclaredFields_data()
    {
        QTest::addColumn<MakeRequest>("make");
        QTest::addColumn<QString>("operationType");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("payee");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("cannotTell");
        const MakeRequest transfer = [] { return companyTransfer(QStringLiteral("Tecnomar")); };
        const MakeRequest payment = companyPayment;
        const QString transferType = PendingOperationWrapper::transferOperationType;
        const QString paymentType = PendingOperationWrapper::paymentOperationType;
        QTest::newRow("the transfer's fields") << transfer << transferType << "2500.00"
                                               << "tecnomar"
                                               << "Fornecedor" << true;
        QTest::newRow("another payee") << transfer << transferType << "2500.00"
                                       << "Outro"
                                       << "Fornecedor" << false;
        QTest::newRow("another description") << transfer << transferType << "2500.00"
                                             << "Tecnomar"
                                             << "Renda" << false;
        QTest::newRow("another amount") << transfer << transferType << "2500.01"
                                        << "Tecnomar"
                                        << "Fornecedor" << false;
        QTest::newRow("the payment's fields") << payment << paymentType << "2500" << QString() << QString() << true;
        QTest::newRow("another payment amount") << payment << paymentType << "250" << QString() << QString() << false;
    }
    void aPendingOperationIsComparedOnTheMovesDeclaredFields()
    {
        QFETCH(MakeRequest, make);
        QFETCH(QString, operationType);
        QFETCH(QString, amount);
        QFETCH(QString, payee);
        QFETCH(QString, description);
        QFETCH(bool, cannotTell);
        const std::shared_ptr<RestService> move = make();
        QVERIFY(move->resolution() && move->resolution()->elsewhere);
        const QDateTime sentAt = QDateTime::currentDateTimeUtc().addSecs(-60);
        const OutcomeResolution::Sending sent{.at = sentAt,
                                              .bankAt = sentAt,
                                              .bankCheckedAt = sentAt.addSecs(60),
                                              .forCompany = true,
                                              .identity = move->identity()};
        auto operation = std::make_shared<PendingOperationWrapper>();
        operation->operationType = operationType;
        operation->sourceAccountId = QStringLiteral("A2001");
        operation->amount = amount;
        operation->beneficiaryName = payee;
        operation->operationDescription = description;
        // The list's dates are the bank's wall clock, read as UTC.
        const QDateTime created = sentAt.addSecs(10);
        operation->creationDate = QDateTime(created.date(), created.time());
        auto list = std::make_shared<PendingOperationResponse>();
        list->list = {operation};
        const std::optional<bool> done =
            move->resolution()->elsewhere->isDone(QVariant::fromValue<WrapperPtr>(list), sent);
        QCOMPARE(done, cannotTell ? std::nullopt : std::optional(false));
    }
};

NORVIK_TEST_MAIN(TestOutcomeChecks)
} // namespace TestOutcomeChecksScope
#include "TestOutcomeChecks.moc"
