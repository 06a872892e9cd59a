#include "client/session/SessionManager.h"
#include "client/session/TokenManager.h"
#include "support/CallOutcome.h"
#include "support/SandboxFixture.h"

#include "client/challenges/ChallengeResponseService.h"
#include "client/challenges/ResendChallengeService.h"
#include "client/requests/accounts/AccountListService.h"
#include "client/requests/authentication/AssociateDeviceService.h"
#include "client/requests/authentication/DeleteRememberMeService.h"
#include "client/requests/authentication/DisassociateDeviceService.h"
#include "client/requests/authentication/LoginForMigrationService.h"
#include "client/requests/authentication/LoginService.h"
#include "client/requests/authentication/LoginWithPINService.h"
#include "client/requests/authentication/LogoutService.h"
#include "client/requests/authentication/ValidatePasswordSessionService.h"
#include "client/requests/authentication/ValidateSessionService.h"
#include "client/requests/menu/GetMenuService.h"

#include <QTest>

using MakeRequest = std::function<std::shared_ptr<RestService>()>;
Q_DECLARE_METATYPE(MakeRequest)

namespace {

const QString maria = QStringLiteral("maria.santos");
const QString mariaPassword = QStringLiteral("Norvik2024");
const QString mariaPin = QStringLiteral("246810");

// What a row needs before its request is made: nothing, Maria's session, or her session after a login that
// remembered the device.
enum Setup { NoSession, LoggedIn, RememberedDevice };

// A row's request, made with these arguments once the row's setup is done.
template <class Request, class... Arguments>
MakeRequest make(Arguments... arguments)
{
    return [=]() -> std::shared_ptr<RestService> { return std::make_shared<Request>(arguments...); };
}

// "key=value&key=value" of the decoded pairs, in the order received.
QString pairsOf(const SandboxFields &fields)
{
    QStringList pairs;
    for (const auto &[key, value] : fields.pairs)
        pairs.append(key + u'=' + value);
    return pairs.join(u'&');
}

// The body as "form <pairs>", "json <text>", or "" without one.
QString bodyOf(const SandboxRequest &request)
{
    const QByteArray type = request.header("Content-Type");
    if (type == "application/json")
        return QStringLiteral("json ") + QString::fromUtf8(request.body);
    if (type == "application/x-www-form-urlencoded")
        return (QStringLiteral("form ") + pairsOf(request.form)).trimmed();
    return QString::fromUtf8(request.body);
}

// One row per request class and constructor: the setup, the request, "METHOD path", the query and the body.
void addCatalogueRows()
{
    const QString open = QStringLiteral("appVersion=$version&clientApp=iOS");
    const QString withToken = open + QStringLiteral("&token=$session");
    const auto answering = [](std::shared_ptr<RestService> parent, const QString &answer) {
        return make<ChallengeResponseService>(parent, QStringLiteral("c-1"), answer);
    };

    QTest::newRow("LoginService") << int(NoSession) << make<LoginService>(maria, mariaPassword) << "POST authentication"
                                  << open << "form password=Norvik2024&username=maria.santos";
    QTest::newRow("LoginService remembering the device")
        << int(NoSession) << make<LoginService>(maria, mariaPassword, true) << "POST authentication" << open
        << "form deviceId=$deviceId&password=Norvik2024&rememberMe=true&username=maria.santos";
    QTest::newRow("LoginService with the device token")
        << int(RememberedDevice) << MakeRequest([]() -> std::shared_ptr<RestService> {
               return std::make_shared<LoginService>(LoginService::DeviceToken{TokenManager::token()}, mariaPin);
           })
        << "POST authentication/rememberMeLogin" << open
        << R"(json {"deviceId":"$deviceId","password":"246810","token":"$device"})";
    QTest::newRow("LoginWithPINService")
        << int(RememberedDevice) << make<LoginWithPINService>(mariaPin) << "POST authentication/loginWithPIN" << open
        << R"(json {"deviceIdentifier":"$vendor","deviceToken":"$device","nonce":$nonce,"pin":"246810"})";
    QTest::newRow("LoginForMigrationService")
        << int(NoSession)
        << make<LoginForMigrationService>(QStringLiteral("joao.machava"), QStringLiteral("Empresa2024"))
        << "POST migration/login" << open << R"(json {"password":"Empresa2024","username":"joao.machava"})";
    QTest::newRow("AssociateDeviceService")
        << int(LoggedIn) << make<AssociateDeviceService>(maria, mariaPassword, QStringLiteral("112233"))
        << "POST authentication/associateDevice" << withToken
        << R"(json {"deviceIdentifier":"$vendor","nonce":$nonce,"password":"Norvik2024","pin":"112233",)"
           R"("username":"maria.santos"})";
    QTest::newRow("DeleteRememberMeService")
        << int(RememberedDevice) << make<DeleteRememberMeService>() << "POST authentication/invalidateRememberMeLogin"
        << open << "form token=$device";
    QTest::newRow("DisassociateDeviceService")
        << int(RememberedDevice) << make<DisassociateDeviceService>() << "POST authentication/disassociateDevice"
        << withToken << R"(json {"deviceToken":"$device"})";
    QTest::newRow("LogoutService") << int(LoggedIn) << make<LogoutService>() << "DELETE authentication" << withToken
                                   << "";
    QTest::newRow("ValidateSessionService")
        << int(LoggedIn) << make<ValidateSessionService>() << "POST authentication/validate" << withToken << "form";
    QTest::newRow("ValidatePasswordSessionService")
        << int(LoggedIn) << make<ValidatePasswordSessionService>(mariaPassword)
        << "POST authentication/validatePassword" << withToken << R"(json {"password":"Norvik2024"})";
    QTest::newRow("ResendChallengeService") << int(LoggedIn) << make<ResendChallengeService>(QStringLiteral("c-1"))
                                            << "POST challenge/reSend" << withToken << R"(json {"challengeId":"c-1"})";
    QTest::newRow("ChallengeResponseService for a form request")
        << int(LoggedIn) << answering(std::make_shared<LoginService>(maria, mariaPassword), mariaPin)
        << "POST challenge" << withToken << "form challengeId=c-1&challengeResponse=246810";
    QTest::newRow("ChallengeResponseService for a JSON request")
        << int(LoggedIn)
        << answering(std::make_shared<ValidatePasswordSessionService>(mariaPassword), QStringLiteral(""))
        << "POST challenge" << withToken << R"(json {"challengeId":"c-1","challengeResponse":""})";
    QTest::newRow("AccountListService") << int(LoggedIn) << make<AccountListService>() << "GET accounts" << withToken
                                        << "";
    QTest::newRow("AccountListService with a filter")
        << int(LoggedIn) << make<AccountListService>(QStringLiteral("liabilities")) << "GET accounts"
        << open + QStringLiteral("&filter=liabilities&token=$session") << "";
    QTest::newRow("AccountListService showing all")
        << int(LoggedIn) << make<AccountListService>(QStringLiteral("assets"), true) << "GET accounts"
        << open + QStringLiteral("&filter=assets&showAll=true&token=$session") << "";
    QTest::newRow("GetMenuService") << int(LoggedIn) << make<GetMenuService>() << "GET menu" << withToken << "";
}

} // namespace

// Every request class as the stand-in bank receives it: method and path, query, and body. Values that differ
// per run are written as "$version", "$session" (the session token), "$device" (the remembered device's token),
// "$deviceId", "$vendor" (the vendor identifier) and "$nonce" (the request's own).
class TestRequestCatalogue : public QObject
{
    Q_OBJECT

    std::unique_ptr<SandboxFixture> m_sandbox;

    static bool logIn(bool rememberMe)
    {
        CallOutcome outcome;
        std::make_shared<LoginService>(maria, mariaPassword, rememberMe)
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

        addCatalogueRows();
    }
    void requestOnTheWire()
    {
        QFETCH(int, setup);
        QFETCH(MakeRequest, make);
        QFETCH(QString, request);
        QFETCH(QString, query);
        QFETCH(QString, body);
        if (setup != NoSession)
            QVERIFY(logIn(setup == RememberedDevice));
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

QTEST_MAIN(TestRequestCatalogue)
#include "TestRequestCatalogue.moc"
