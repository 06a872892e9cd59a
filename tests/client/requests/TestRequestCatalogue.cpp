#include "CatalogueRows.h"
#include "client/requests/authentication/LoginService.h"
#include "client/session/SessionManager.h"
#include "client/session/TokenManager.h"
#include "support/CallOutcome.h"
#include "support/SandboxFixture.h"
#include "support/TestRegistry.h"

#include <QImage>
#include <QTest>

namespace TestRequestCatalogueScope {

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

// Every request class as the stand-in bank receives it: method and path, query, and body (CatalogueRows.h).
class TestRequestCatalogue : public QObject
{
    Q_OBJECT

    std::unique_ptr<SandboxFixture> m_sandbox;

    static bool logIn(Setup setup)
    {
        const bool company = setup == CompanyLoggedIn;
        CallOutcome outcome;
        std::make_shared<LoginService>(company ? joao : maria, company ? joaoPassword : mariaPassword,
                                       setup == RememberedDevice)
            ->executeResponse(outcome.responseSuccess(), outcome.responseFailure(), nullptr);
        return outcome.wait() && outcome.successes() == 1;
    }

    static QString expand(QString text, const RestService &request)
    {
        const QList<QPair<QString, QString>> values{
            {QStringLiteral("$version"), QStringLiteral(NORVIK_VERSION)},
            {QStringLiteral("$session"), SessionManager::sharedSession()->authToken()},
            {QStringLiteral("$deviceId"), TokenManager::deviceId()},
            {QStringLiteral("$device"), TokenManager::token()},
            {QStringLiteral("$vendor"), TokenManager::vendorIdentifier()},
            {QStringLiteral("$nonce"), request.bodyParameters().value(QStringLiteral("nonce")).toString()}};
        for (const auto &[name, value] : values)
            text.replace(name, value);
        return text;
    }

private Q_SLOTS:
    void initTestCase() { m_sandbox = std::make_unique<SandboxFixture>(); }

    void init() { m_sandbox->reset(); }

    void cleanupTestCase() { m_sandbox.reset(); }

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
        service->execute(outcome.success(), outcome.failure());
        QVERIFY(outcome.wait());

        const QList<SandboxRequest> journal = m_sandbox->server().journal();
        QCOMPARE(journal.size(), 1);
        const SandboxRequest &received = journal.first();
        QCOMPARE(QString::fromLatin1(received.method) + u' ' + received.path, request);
        QCOMPARE(pairsOf(received.query), expand(query, *service));
        QCOMPARE(bodyOf(received), expand(body, *service));
    }
};

NORVIK_TEST_MAIN(TestRequestCatalogue)
} // namespace TestRequestCatalogueScope
#include "TestRequestCatalogue.moc"
