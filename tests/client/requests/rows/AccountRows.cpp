#include "../CatalogueRows.h"

#include "client/requests/accounts/AccountListService.h"

void CatalogueRows::addAccountRows()
{
    QTest::newRow("AccountListService") << int(LoggedIn) << make<AccountListService>() << "GET accounts" << withToken
                                        << "";
    QTest::newRow("AccountListService with a filter")
        << int(LoggedIn) << make<AccountListService>(QStringLiteral("liabilities")) << "GET accounts"
        << open + QStringLiteral("&filter=liabilities&token=$session") << "";
    QTest::newRow("AccountListService showing all")
        << int(LoggedIn) << make<AccountListService>(QStringLiteral("assets"), true) << "GET accounts"
        << open + QStringLiteral("&filter=assets&showAll=true&token=$session") << "";
}
