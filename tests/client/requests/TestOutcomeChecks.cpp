#include "CatalogueRows.h"
#include "client/core/ErrorCodes.h"
#include "client/core/OutcomeResolution.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/cards/CardLirraTopUpResponseWrapper.h"
#include "client/models/deposits/AccountProduct.h"
#include "client/models/messages/MessageWrapper.h"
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
#include "platform/Decimal.h"
#include "sandbox/SandboxFault.h"
#include "sandbox/SandboxServer.h"
#include "support/AppFixture.h"
#include "support/CallOutcome.h"
#include "support/SandboxFixture.h"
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

// A top-up request of Maria's prepaid card for travel, of the amount, with a ticket uploaded for it.
MakeRequest topUp(int amount)
{
    return [amount]() -> std::shared_ptr<RestService> {
        return std::make_shared<CardTopUpLirraService>(QStringLiteral("C1003"), checking, Decimal(amount),
                                                       QStringLiteral("TRAVEL"), QStringLiteral("Férias"),
                                                       QStringList{uploaded(QStringLiteral("TICKET"))});
    };
}

// The same, once another was made a moment before it: of the same amount, or of another.
MakeRequest topUpAfter(int earlierAmount, int amount)
{
    return [earlierAmount, amount]() -> std::shared_ptr<RestService> {
        if (callThrough(topUp(earlierAmount)()).successes() != 1)
            return nullptr;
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

// An opening, made after an identical one when asked.
MakeRequest openingAfter(bool identicalOneFirst)
{
    return [identicalOneFirst]() -> std::shared_ptr<RestService> {
        if (identicalOneFirst && !callThrough(opening()).model<BankAccountWrapper>())
            return nullptr;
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
// declares, read by its rule. Where the load cannot tell this change's effect apart, the answer is that it could
// not be confirmed, never a guess.
class TestOutcomeChecks : public QObject
{
    Q_OBJECT

    std::unique_ptr<SandboxFixture> m_sandbox;

private Q_SLOTS:
    void initTestCase() { m_sandbox = std::make_unique<SandboxFixture>(); }

    void init()
    {
        m_sandbox->reset();
        QVERIFY(SandboxFixture::logIn(CatalogueRows::maria, CatalogueRows::mariaPassword));
    }

    void cleanupTestCase() { m_sandbox.reset(); }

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
            << int(OutcomeResolution::Unconfirmed);
        QTest::newRow("top-up request made") << topUp(300) << true << int(OutcomeResolution::Done);
        QTest::newRow("top-up request not made") << topUp(300) << false << int(OutcomeResolution::NotDone);
        QTest::newRow("top-up request not made, one of another amount made a moment before")
            << topUpAfter(200, 300) << false << int(OutcomeResolution::NotDone);
        QTest::newRow("top-up request not made, a like one made a moment before")
            << topUpAfter(300, 300) << false << int(OutcomeResolution::Unconfirmed);
        QTest::newRow("top-up request made, a like one made a moment before")
            << topUpAfter(300, 300) << true << int(OutcomeResolution::Unconfirmed);
        QTest::newRow("deposit reinforced")
            << reinforcement(QStringLiteral("0")) << true << int(OutcomeResolution::Done);
        QTest::newRow("deposit not reinforced")
            << reinforcement(QStringLiteral("0")) << false << int(OutcomeResolution::NotDone);
        QTest::newRow("deposit whose balance was not the one sent")
            << reinforcement(QStringLiteral("1")) << false << int(OutcomeResolution::Unconfirmed);
        QTest::newRow("deposit mobilised") << mobilisation(QStringLiteral("0")) << true << int(OutcomeResolution::Done);
        QTest::newRow("deposit not mobilised")
            << mobilisation(QStringLiteral("0")) << false << int(OutcomeResolution::NotDone);
        QTest::newRow("deposit whose balance was not the one known")
            << mobilisation(QStringLiteral("1")) << true << int(OutcomeResolution::Unconfirmed);
        QTest::newRow("deposit opened") << openingAfter(false) << true << int(OutcomeResolution::Done);
        QTest::newRow("deposit not opened") << openingAfter(false) << false << int(OutcomeResolution::NotDone);
        // The one opened just before is of the same terms: nothing tells which of them the bank holds.
        QTest::newRow("deposit opened after an identical one")
            << openingAfter(true) << true << int(OutcomeResolution::Unconfirmed);
        QTest::newRow("deposit not opened after an identical one")
            << openingAfter(true) << false << int(OutcomeResolution::Unconfirmed);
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
        if (made)
            QCOMPARE(callThrough(change).successes(), 1);
        const CallOutcome loaded = callThrough(change->resolution()->load());
        QCOMPARE(loaded.successes(), 1);
        const std::optional<bool> done = change->resolution()->isDone(loaded.result());
        QCOMPARE(int(!done       ? OutcomeResolution::Unconfirmed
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
        QVERIFY(AppFixture::waitFor([answers] { return !answers->isEmpty(); }));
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
            {"opening", {openingAfter(false), QStringLiteral("terms/createDp")}},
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
};

NORVIK_TEST_MAIN(TestOutcomeChecks)
} // namespace TestOutcomeChecksScope
#include "TestOutcomeChecks.moc"
