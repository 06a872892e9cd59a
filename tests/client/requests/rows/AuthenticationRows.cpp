/*
 * Adds the login, device, password and challenge requests to the same kind of table: session
 * state, request maker, method and path, query, body. Rows whose arguments are known in advance
 * use make. Those that need a token or device identifier wrap the construction in a lambda, so
 * that the value is read when the request is made and not while the rows are being added. Names
 * with a dollar sign in the expected texts mark such run-time values.
 */
#include "../CatalogueRows.h"

#include "client/challenges/ResendChallengeService.h"
#include "client/core/ChallengeResponseService.h"
#include "client/requests/authentication/AssociateDeviceService.h"
#include "client/requests/authentication/DeleteRememberMeService.h"
#include "client/requests/authentication/DisassociateDeviceService.h"
#include "client/requests/authentication/LoginForMigrationService.h"
#include "client/requests/authentication/LoginService.h"
#include "client/requests/authentication/LoginWithPINService.h"
#include "client/requests/authentication/LogoutService.h"
#include "client/requests/authentication/ModifyPasswordService.h"
#include "client/requests/authentication/ValidatePasswordSessionService.h"
#include "client/requests/authentication/ValidateSessionService.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "client/session/TokenManager.h"
#include "support/DemoCustomers.h"
#include "support/SandboxFixture.h"

void CatalogueRows::addAuthenticationRows()
{
    using namespace DemoCustomers;
    // Builds the answer to a challenge on top of the request that caused it. The parent matters
    // because the answer is sent in the parent's body format, form or JSON; the two rows at the
    // end cover both.
    const auto answering = [](std::shared_ptr<RestService> parent, const QString &answer) {
        return make<ChallengeResponseService>(parent, QStringLiteral("c-1"), answer);
    };

    QTest::newRow("LoginService") << int(NoSession) << make<LoginService>(maria, mariaPassword) << "POST authentication"
                                  << open << "form password=Norvik2024&username=maria.santos";
    // Passing a device identifier is what adds both deviceId and rememberMe=true to the plain
    // login form. The fields are expected in alphabetical order.
    QTest::newRow("LoginService remembering the device")
        << int(NoSession) << MakeRequest([]() -> std::shared_ptr<RestService> {
               return std::make_shared<LoginService>(maria, mariaPassword, TokenManager::deviceId());
           })
        << "POST authentication" << open
        << "form deviceId=$deviceId&password=Norvik2024&rememberMe=true&username=maria.santos";
    // The DeviceToken constructor selects another path and a JSON body. No user name is sent,
    // since the token takes its place, and the PIN travels in the password field.
    QTest::newRow("LoginService with the device token")
        << int(RememberedDevice) << MakeRequest([]() -> std::shared_ptr<RestService> {
               return std::make_shared<LoginService>(
                   LoginService::DeviceToken{TokenManager::token(), TokenManager::deviceId()}, mariaPin);
           })
        << "POST authentication/rememberMeLogin" << open
        << R"(json {"deviceId":"$deviceId","password":"246810","token":"$device"})";
    // The nonce is expected without quotes, as a JSON number, while the identifiers around it are
    // strings. The device identifier comes from vendorIdentifier() here, not from deviceId() as in
    // the rows above.
    QTest::newRow("LoginWithPINService")
        << int(RememberedDevice) << MakeRequest([]() -> std::shared_ptr<RestService> {
               return std::make_shared<LoginWithPINService>(mariaPin, TokenManager::token(),
                                                            TokenManager::vendorIdentifier());
           })
        << "POST authentication/loginWithPIN" << open
        << R"(json {"deviceIdentifier":"$vendor","deviceToken":"$device","nonce":$nonce,"pin":"246810"})";
    QTest::newRow("LoginForMigrationService")
        << int(NoSession) << make<LoginForMigrationService>(joao, joaoPassword) << "POST migration/login" << open
        << R"(json {"password":"Empresa2024","username":"joao.machava"})";
    // Needs a session as well as the user name and password, and sends the new PIN together with
    // them. The two raw strings are joined by the compiler into one expected body.
    QTest::newRow("AssociateDeviceService")
        << int(LoggedIn) << MakeRequest([]() -> std::shared_ptr<RestService> {
               return std::make_shared<AssociateDeviceService>(maria, mariaPassword, QStringLiteral("112233"),
                                                               TokenManager::vendorIdentifier(), 7);
           })
        << "POST authentication/associateDevice" << withToken
        << R"(json {"deviceIdentifier":"$vendor","nonce":$nonce,"password":"Norvik2024","pin":"112233",)"
           R"("username":"maria.santos"})";
    // The device token goes into the form body, and the query carries no session token.
    QTest::newRow("DeleteRememberMeService")
        << int(RememberedDevice) << MakeRequest([]() -> std::shared_ptr<RestService> {
               return std::make_shared<DeleteRememberMeService>(TokenManager::token());
           })
        << "POST authentication/invalidateRememberMeLogin" << open << "form token=$device";
    QTest::newRow("DisassociateDeviceService")
        << int(RememberedDevice) << MakeRequest([]() -> std::shared_ptr<RestService> {
               return std::make_shared<DisassociateDeviceService>(TokenManager::token());
           })
        << "POST authentication/disassociateDevice" << withToken << R"(json {"deviceToken":"$device"})";
    // The token is read inside the lambda because it exists only once the LoggedIn state has been
    // set up.
    QTest::newRow("LogoutService") << int(LoggedIn) << MakeRequest([]() -> std::shared_ptr<RestService> {
        return std::make_shared<LogoutService>(SandboxFixture::sessionToken());
    }) << "DELETE authentication" << withToken
                                   << "";
    // The word form alone expects a form body without fields, which is not the same as the empty
    // text used for no body.
    QTest::newRow("ValidateSessionService")
        << int(LoggedIn) << make<ValidateSessionService>() << "POST authentication/validate" << withToken << "form";
    QTest::newRow("ValidatePasswordSessionService")
        << int(LoggedIn) << make<ValidatePasswordSessionService>(mariaPassword)
        << "POST authentication/validatePassword" << withToken << R"(json {"password":"Norvik2024"})";
    // The constructor takes the new password first and the current one second. Both are strings,
    // so swapping them would still compile; the expected body catches it.
    QTest::newRow("ModifyPasswordService")
        << int(LoggedIn) << make<ModifyPasswordService>(QStringLiteral("Nova2025"), mariaPassword)
        << "POST authentication/modifyPassword" << withToken
        << R"(json {"newPassword":"Nova2025","oldPassword":"Norvik2024"})";
    QTest::newRow("ResendChallengeService") << int(LoggedIn) << make<ResendChallengeService>(QStringLiteral("c-1"))
                                            << "POST challenge/reSend" << withToken << R"(json {"challengeId":"c-1"})";
    // The login is a form request, so its challenge answer is a form too, though the answer itself
    // goes to the challenge path with the session token.
    QTest::newRow("ChallengeResponseService for a form request")
        << int(LoggedIn) << answering(std::make_shared<LoginService>(maria, mariaPassword), mariaPin)
        << "POST challenge" << withToken << "form challengeId=c-1&challengeResponse=246810";
    // An empty answer is still sent as an empty string; the key must not disappear from the body.
    QTest::newRow("ChallengeResponseService for a JSON request")
        << int(LoggedIn)
        << answering(std::make_shared<ValidatePasswordSessionService>(mariaPassword), QStringLiteral(""))
        << "POST challenge" << withToken << R"(json {"challengeId":"c-1","challengeResponse":""})";
}
