/*
 * Adds the account requests to a data-driven test table. Each row gives, in this order, the
 * session state it needs, a maker for the request, the expected method and path, the expected
 * query and the expected body. An empty body text means that none is sent, while "json" introduces
 * a JSON body. The order of the streamed values must match the table's columns.
 */
#include "../CatalogueRows.h"

#include "client/requests/accounts/AccountBalanceService.h"
#include "client/requests/accounts/AccountDetailService.h"
#include "client/requests/accounts/AccountListService.h"
#include "client/requests/accounts/AccountVisibilityEditService.h"
#include "client/requests/accounts/EditAccountService.h"
#include "client/requests/accounts/SendInfoEmailService.h"
#include "client/requests/accounts/SendInfoSmsService.h"

#include <QJsonArray>
#include <QJsonObject>

void CatalogueRows::addAccountRows()
{
    QTest::newRow("AccountListService") << int(LoggedIn) << make<AccountListService>() << "GET accounts" << withToken
                                        << "";
    // Optional parameters come before the token in the query, so withToken cannot simply be
    // extended; such rows build the query from open and add the token themselves.
    QTest::newRow("AccountListService with a filter")
        << int(LoggedIn) << make<AccountListService>(QStringLiteral("liabilities")) << "GET accounts"
        << open + QStringLiteral("&filter=liabilities&token=$session") << "";
    QTest::newRow("AccountListService showing all")
        << int(LoggedIn) << make<AccountListService>(QStringLiteral("assets"), true) << "GET accounts"
        << open + QStringLiteral("&filter=assets&showAll=true&token=$session") << "";

    using Types = AccountBalanceService::Types;
    QTest::newRow("AccountBalanceService")
        << int(LoggedIn) << make<AccountBalanceService>() << "GET accounts/balances" << withToken << "";
    QTest::newRow("AccountBalanceService with a filter")
        << int(LoggedIn) << make<AccountBalanceService>(QStringLiteral("assets")) << "GET accounts/balances"
        << open + QStringLiteral("&filter=assets&token=$session") << "";
    // The order of the flags in the code does not decide the order in the query: DP for term
    // deposits is written first, then DO for demand deposits, each as its own filterTypes[] entry.
    QTest::newRow("AccountBalanceService of both types: DP, then DO")
        << int(LoggedIn) << make<AccountBalanceService>(Types{Types::DemandDeposits | Types::TermDeposits})
        << "GET accounts/balances" << open + QStringLiteral("&filterTypes[]=DP&filterTypes[]=DO&token=$session") << "";
    QTest::newRow("AccountBalanceService of demand deposits")
        << int(LoggedIn) << make<AccountBalanceService>(Types{Types::DemandDeposits}) << "GET accounts/balances"
        << open + QStringLiteral("&filterTypes[]=DO&token=$session") << "";
    // An empty set of types adds no filterTypes[] entry at all, rather than one without a value.
    QTest::newRow("AccountBalanceService of no type")
        << int(LoggedIn) << make<AccountBalanceService>(Types{0}) << "GET accounts/balances"
        << open + QStringLiteral("&token=$session") << "";

    QTest::newRow("AccountDetailService") << int(LoggedIn) << make<AccountDetailService>(QStringLiteral("A1001"))
                                          << "GET accounts/A1001/generic" << withToken << "";
    QTest::newRow("AccountDetailService, an identifier with a slash and dots")
        << int(LoggedIn) << make<AccountDetailService>(QStringLiteral("../A1/..")) << "GET accounts/../A1/../generic"
        << withToken << "";
    // An identifier made only of two dots has to be escaped. Left plain, accounts/../generic
    // contains a parent segment, and resolving the path would reduce it to generic.
    QTest::newRow("AccountDetailService, the identifier \"..\"")
        << int(LoggedIn) << make<AccountDetailService>(QStringLiteral("..")) << "GET accounts/%2E%2E/generic"
        << withToken << "";

    QTest::newRow("EditAccountService") << int(LoggedIn)
                                        << make<EditAccountService>(QStringLiteral("A1002"), QStringLiteral("Férias"))
                                        << "PUT accounts/A1002" << withToken << R"(json {"description":"Férias"})";
    // A single dot is also a special path segment: unescaped, accounts/. would resolve to the
    // account collection instead of one account.
    QTest::newRow("EditAccountService, the identifier \".\"")
        << int(LoggedIn) << make<EditAccountService>(QStringLiteral("."), QStringLiteral("x")) << "PUT accounts/%2E"
        << withToken << R"(json {"description":"x"})";

    // The given value is placed unchanged under accountVisibility, so the caller builds the whole
    // array.
    QTest::newRow("AccountVisibilityEditService")
        << int(LoggedIn)
        << make<AccountVisibilityEditService>(QJsonValue(QJsonArray{
               QJsonObject{{QStringLiteral("id"), QStringLiteral("A1007")}, {QStringLiteral("visible"), true}}}))
        << "PUT accounts/visible" << withToken << R"(json {"accountVisibility":[{"id":"A1007","visible":true}]})";
    // A default QJsonValue is null. The key is then left out, but an empty JSON object is still
    // sent as the body.
    QTest::newRow("AccountVisibilityEditService without a value")
        << int(LoggedIn) << make<AccountVisibilityEditService>(QJsonValue()) << "PUT accounts/visible" << withToken
        << "json {}";

    QTest::newRow("SendInfoEmailService")
        << int(LoggedIn) << make<SendInfoEmailService>(QStringLiteral("A1001"), QStringLiteral("maria@example.co.mz"))
        << "POST accounts/A1001/sendinfo/email" << withToken << R"(json {"email":"maria@example.co.mz"})";
    // The plus sign stays as it is, because the number travels in the JSON body and not in the
    // query.
    QTest::newRow("SendInfoSmsService") << int(
        LoggedIn) << make<SendInfoSmsService>(QStringLiteral("A1001"), QStringLiteral("+258841112233"))
                                        << "POST accounts/A1001/sendinfo/sms" << withToken
                                        << R"(json {"phoneNumber":"+258841112233"})";
}
