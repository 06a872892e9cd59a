#include "CatalogueRows.h"
#include "RequestClasses.h"
#include "client/core/ErrorCodes.h"
#include "client/requests/authentication/LoginService.h"
#include "client/session/OpenChanges.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "client/session/TokenManager.h"
#include "platform/NVLocalized.h"
#include "sandbox/SandboxFault.h"
#include "sandbox/SandboxServer.h"
#include "support/CallOutcome.h"
#include "support/DemoCustomers.h"
#include "support/SandboxFixture.h"
#include "support/SandboxTestCase.h"
#include "support/TestRegistry.h"

#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>

namespace TestRequestCatalogueScope {

using namespace DemoCustomers;

using namespace CatalogueRows;

// "key=value&key=value" of the decoded pairs, in the order received.
QString pairsOf(const SandboxFields &fields)
{
    QStringList pairs;
    for (const auto &[key, value] : fields.pairs)
        pairs.append(key + u'=' + value);
    return pairs.join(u'&');
}

// Each part of a multipart body as "<name> <file name> <type> <picture size>".
QString partsOf(const SandboxRequest &request)
{
    QStringList parts;
    for (const SandboxPart &part : request.parts) {
        const QSize size = QImage::fromData(part.data).size();
        parts.append(QStringLiteral("%1 %2 %3 %4x%5")
                         .arg(part.name, part.fileName, QString::fromLatin1(part.contentType))
                         .arg(size.width())
                         .arg(size.height()));
    }
    return parts.join(u"; ");
}

// The body as "form <pairs>", "json <text>", "multipart <parts>", or "" without one.
QString bodyOf(const SandboxRequest &request)
{
    const QByteArray type = request.header("Content-Type");
    if (type.startsWith("multipart/form-data"))
        return QStringLiteral("multipart ") + partsOf(request);
    if (type == "application/json")
        return QStringLiteral("json ") + QString::fromUtf8(request.body);
    if (type == "application/x-www-form-urlencoded")
        return (QStringLiteral("form ") + pairsOf(request.form)).trimmed();
    return QString::fromUtf8(request.body);
}

// The requests that move money or change what the customer holds, which the bank may have executed when their
// answer does not arrive.
const QSet<QString> unsafeToRepeat{
    // money
    QStringLiteral("TransferCreateService"), QStringLiteral("EmisPayService"), QStringLiteral("EmisRefillPayService"),
    QStringLiteral("EmisSpecialPayService"), QStringLiteral("EmisVoucherPayService"),
    QStringLiteral("IBMChoicePayService"), QStringLiteral("IBPaymentPayService"),
    QStringLiteral("IBRechargePayService"), QStringLiteral("MinFinPayService"), QStringLiteral("SAINSSPayService"),
    QStringLiteral("SAJUEPayService"), QStringLiteral("OperationSignService"), QStringLiteral("CardTopUpFlexService"),
    QStringLiteral("CardTopUpLirraService"), QStringLiteral("CardTopUpLirraSubmitService"),
    QStringLiteral("CreateDPAccountService"), QStringLiteral("MobilizeDepositService"),
    QStringLiteral("ReinforceDepositService"), QStringLiteral("ForexRequestService"),
    QStringLiteral("IssueBankCheckService"), QStringLiteral("SendMailBankCheckService"),
    // records the customer cannot see undone
    QStringLiteral("OperationUnsignService"), QStringLiteral("DeletePendingOperationsService"),
    QStringLiteral("CardCancelService"), QStringLiteral("AddBeneficiaryService"),
    QStringLiteral("DeleteFavoriteService"), QStringLiteral("EditBeneficiaryService"),
    QStringLiteral("AddFavoriteService"), QStringLiteral("ConversationCreateMessageService"),
    QStringLiteral("ConversationCreateService"), QStringLiteral("DeleteBeneficiaryService"),
    QStringLiteral("CardRequestService"), QStringLiteral("ScheduleManagerService"),
    QStringLiteral("CardLirraUploadDocumentService"),
    // the customer's own records
    QStringLiteral("ModifyPasswordService"), QStringLiteral("ChangePasswordService"),
    QStringLiteral("EditProfileService"), QStringLiteral("EditAccountService"),
    QStringLiteral("FinishMigrationService"), QStringLiteral("AccountGroupChangeService")};

// The changes unsafe to repeat whose effect no read of the bank tells apart: each is told as unknown in words of its
// own, which claim nothing and say where the customer can learn it.
const QSet<QString> noReadTells{
    // No screen sends it; the profile's status says only whether the bank waits for a password of the customer's
    // own, which a change of a password already his leaves as it was.
    QStringLiteral("ChangePasswordService"),
    // No read lists meetings.
    QStringLiteral("ScheduleManagerService"),
    // The card's movements show a credit by its amount and dates alone: nothing in one names the account or the
    // note of a top-up, so another credit of the amount looks the same; nor is a top-up said to show there at once.
    QStringLiteral("CardTopUpFlexService"),
    // The card list holds the cards the bank has issued, none dated by the request for it: it cannot tell a card
    // asked for now from one asked for earlier, nor that one not there was not asked for.
    QStringLiteral("CardRequestService"),
    // The top-up requests list a document once a request holds it; no read lists the documents uploaded before.
    QStringLiteral("CardLirraUploadDocumentService"),
    // No read lists currency or cheque-book orders: the operations history gives an operation's type, state and
    // dates only, never its currency, amount, account, quantity or branch, so it cannot tell this order from
    // another one.
    QStringLiteral("ForexRequestService"), QStringLiteral("IssueBankCheckService"),
    QStringLiteral("SendMailBankCheckService")};

// The row's class: the tag's leading word.
QString rowClass()
{
    const QString tag = QString::fromUtf8(QTest::currentDataTag());
    return tag.left(tag.indexOf(QRegularExpression(QStringLiteral("[^A-Za-z]"))));
}

// Every request class as the stand-in bank receives it: method and path, query, and body (CatalogueRows.h).
class TestRequestCatalogue : public SandboxTestCase
{
    Q_OBJECT

    QSet<QString> m_rowClasses; // the classes of the rows everyRequestClassHasItsRows has run

    // A check's load is a read, or a change harmless to repeat, with no resolution of its own.
    static void checkLoad(const OutcomeResolution &resolution)
    {
        QVERIFY(resolution.load && resolution.isDone);
        const std::shared_ptr<RestService> load = resolution.load({QDateTime::currentDateTime()});
        QVERIFY(load->serviceRequestType() == RestService::GET || load->repeatHarmless());
        QVERIFY(!load->resolution());
    }

    static bool logIn(Setup setup)
    {
        const bool company = setup == CompanyLoggedIn;
        CallOutcome outcome;
        const auto login =
            std::make_shared<LoginService>(company ? joao : maria, company ? joaoPassword : mariaPassword,
                                           setup == RememberedDevice ? TokenManager::deviceId() : QString());
        outcome.start(login);
        if (!outcome.wait() || outcome.successes() != 1)
            return false;
        SessionCalls::shared()->takeLogin(*login, outcome.result());
        return true;
    }

    static QString expand(QString text, const RestService &request)
    {
        const QList<QPair<QString, QString>> values{
            {QStringLiteral("$version"), QStringLiteral(NORVIK_VERSION)},
            {QStringLiteral("$session"), SandboxFixture::sessionToken()},
            {QStringLiteral("$deviceId"), TokenManager::deviceId()},
            {QStringLiteral("$device"), TokenManager::token()},
            {QStringLiteral("$vendor"), TokenManager::vendorIdentifier()},
            {QStringLiteral("$nonce"), request.bodyParameters().value(QStringLiteral("nonce")).toString()}};
        for (const auto &[name, value] : values)
            text.replace(name, value);
        return text;
    }

private Q_SLOTS:
    void requestOnTheWire_data()
    {
        QTest::addColumn<int>("setup");
        QTest::addColumn<MakeRequest>("make");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("body");

        addAuthenticationRows();
        addAccountRows();
        addMovementRows();
        addDashboardRows();
        addMenuRows();
        addCardRows();
        addPaymentRows();
        addOperationRows();
        addTransferRows();
        addDepositRows();
        addExchangeRows();
        addProfileRows();
        addMessageRows();
    }
    void requestOnTheWire()
    {
        QFETCH(int, setup);
        QFETCH(MakeRequest, make);
        QFETCH(QString, request);
        QFETCH(QString, query);
        QFETCH(QString, body);
        if (setup != NoSession)
            QVERIFY(logIn(Setup(setup)));
        m_sandbox->server().clearJournal();

        const std::shared_ptr<RestService> service = make();
        CallOutcome outcome;
        outcome.start(service);
        QVERIFY(outcome.wait());

        const QList<SandboxRequest> journal = m_sandbox->server().journal();
        QCOMPARE(journal.size(), 1);
        const SandboxRequest &received = journal.first();
        QCOMPARE(QString::fromLatin1(received.method) + u' ' + received.path, request);
        QCOMPARE(pairsOf(received.query), expand(query, *service));
        QCOMPARE(bodyOf(received), expand(body, *service));
    }

    // A request that changes something, whose connection drops once the bank has acted on it: sent once, and for
    // those that move money or change records its outcome is unknown.
    void anUnansweredChange_data() { requestOnTheWire_data(); }
    void anUnansweredChange()
    {
        QFETCH(int, setup);
        QFETCH(MakeRequest, make);
        QFETCH(QString, request);
        const QString method = request.section(u' ', 0, 0);
        if (method == u"GET")
            QSKIP("a read changes nothing");
        if (setup != NoSession)
            QVERIFY(logIn(Setup(setup)));
        m_sandbox->server().setFault(method.toLatin1(), request.section(u' ', 1), {.dropReply = true});
        m_sandbox->server().clearJournal();

        const CallOutcome outcome = callThrough(make());
        QVERIFY(outcome.calls() > 0);
        // Sent once; what follows is the check of what the bank holds, never the same change again.
        const QList<SandboxRequest> journal = m_sandbox->server().journal();
        QVERIFY(!journal.isEmpty());
        const SandboxRequest &sent = journal.first();
        QCOMPARE(std::count_if(journal.cbegin(), journal.cend(),
                               [&sent](const SandboxRequest &seen) {
                                   return seen.method == sent.method && seen.target == sent.target
                                       && seen.body == sent.body;
                               }),
                 1);
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(ErrorCodes::outcomeUnknown.matches(outcome.error()), unsafeToRepeat.contains(rowClass()));
        // A text of the request's own is in the string table.
        const QString key = outcome.error().userInfo().value(RestService::outcomeUnknownKeyName).toString();
        QVERIFY2(key.isEmpty() || NVLocalized(key) != key, qPrintable(key));
    }

    // A change says either that sending it again is harmless, or, being unsafe to repeat, how its lost answer is
    // learned: a load that is itself a read or harmless to repeat, and a text in the string table for each answer;
    // or, where no read tells, its own text for the unknown outcome.
    void everyChangeSaysHowItsLostAnswerIsLearned_data() { requestOnTheWire_data(); }
    void everyChangeSaysHowItsLostAnswerIsLearned()
    {
        QFETCH(MakeRequest, make);
        QFETCH(QString, request);
        if (request.startsWith(u"GET "))
            QSKIP("a read changes nothing");
        const std::shared_ptr<RestService> service = make();
        QCOMPARE(service->repeatHarmless(), !service->unsafeToRepeat());
        // A change the entry records names itself in the question before an identical one.
        if (OpenChanges::isRecorded(*service)) {
            for (const char *state : {"Open", "Done", "Checking", "Sending"}) {
                const QString key = service->changeTextKey(state);
                QVERIFY2(NVLocalized(key) != key, qPrintable(key));
            }
        }
        if (noReadTells.contains(rowClass())) {
            QVERIFY(!service->repeatHarmless() && !service->resolution());
            const QString key = service->outcomeUnknownKey();
            QVERIFY2(!key.isEmpty() && NVLocalized(key) != key, qPrintable(key));
            return;
        }
        QVERIFY(service->repeatHarmless() != service->resolution().has_value());
        if (!service->resolution())
            return;
        const OutcomeResolution &resolution = *service->resolution();
        checkLoad(resolution);
        QStringList keys{resolution.doneKey, resolution.notDoneKey, resolution.unconfirmedKey};
        if (!resolution.cannotTellKey.isNull())
            keys.append(resolution.cannotTellKey);
        // Where the move may wait instead, its not done is the first load's: the rest have its own texts.
        if (const std::shared_ptr<const OutcomeResolution> &elsewhere = resolution.elsewhere) {
            checkLoad(*elsewhere);
            QVERIFY(!elsewhere->elsewhere);
            keys += {elsewhere->doneKey, elsewhere->unconfirmedKey, elsewhere->cannotTellKey};
        }
        for (const QString &key : std::as_const(keys))
            QVERIFY2(!key.isEmpty() && NVLocalized(key) != key, qPrintable(key));
    }

    // A change the entry records asks before an identical one in its own words: the question for each state of the
    // first one, and its button.
    void everyRecordedChangeAsksInItsWords_data() { requestOnTheWire_data(); }
    void everyRecordedChangeAsksInItsWords()
    {
        QFETCH(MakeRequest, make);
        const std::shared_ptr<RestService> service = make();
        if (!OpenChanges::isRecorded(*service))
            QSKIP("no identical one is asked about");
        QList<const char *> states{"Open", "Done", "Sending", "Repeat"};
        if (service->resolution())
            states.append("Checking");
        for (const char *state : std::as_const(states)) {
            const QString key = service->changeTextKey(state);
            QVERIFY2(NVLocalized(key) != key, qPrintable(key));
        }
    }

    // Every request class of the client, as its headers declare them (RequestClasses.h, listed at build time), has
    // rows in this table, so that none escapes its checks, what it says of a lost answer included. A class is left
    // out only as the base of others, whose rows check what it gives them. The last row checks, once the table's
    // rows have run.
    void everyRequestClassHasItsRows_data()
    {
        requestOnTheWire_data();
        QTest::newRow("~ every class") << int(NoSession) << MakeRequest() << QString() << QString() << QString();
    }
    void everyRequestClassHasItsRows()
    {
        QFETCH(MakeRequest, make);
        if (make) {
            m_rowClasses.insert(rowClass());
            return;
        }
        QSet<QString> bases;
        for (const auto &[name, base] : requestClasses)
            bases.insert(base);
        QVERIFY(requestClasses.size() > 100);
        for (const auto &[name, base] : requestClasses)
            QVERIFY2(m_rowClasses.contains(name) || bases.contains(name),
                     qPrintable(name + QStringLiteral(" has no rows")));
    }
};

NORVIK_TEST_MAIN(TestRequestCatalogue)
} // namespace TestRequestCatalogueScope
#include "TestRequestCatalogue.moc"
