/*
 * Adds the rows for the term deposit requests: rates, products, portfolio, opening, mobilising and
 * reinforcing a deposit, and the notifications and receipt that go with it. Several requests
 * appear twice, once complete and once with values left out, because the rules for missing values
 * differ from field to field. Amounts are expected as JSON strings without trailing zeros, while
 * day counts are JSON numbers.
 */
#include "../CatalogueRows.h"

#include "client/requests/deposits/CreateDPAccountService.h"
#include "client/requests/deposits/DepositsInterestRateService.h"
#include "client/requests/deposits/DepositsProductsService.h"
#include "client/requests/deposits/ListInterestRatesService.h"
#include "client/requests/deposits/MobilizeDepositService.h"
#include "client/requests/deposits/PortfolioDepositsService.h"
#include "client/requests/deposits/ReinforceDepositService.h"
#include "client/requests/deposits/ReinforceEmailNotification.h"
#include "client/requests/deposits/ReinforceGenerateReceipt.h"
#include "client/requests/deposits/ReinforceSMSNotification.h"
#include "platform/Decimal.h"

void CatalogueRows::addDepositRows()
{
    // Keeps the rows short: amounts are parsed from text, so decimals such as 1234567.89 never
    // pass through a binary floating-point literal.
    const auto amount = [](const char16_t *text) { return Decimal::fromString(text); };
    const QString account = QStringLiteral("A1001");
    const QString deposit = QStringLiteral("A1002");
    const QString mzn = QStringLiteral("MZN");

    QTest::newRow("ListInterestRatesService")
        << int(LoggedIn) << make<ListInterestRatesService>() << "GET terms/interestRates" << withToken << "";
    QTest::newRow("DepositsInterestRateService")
        << int(LoggedIn) << make<DepositsInterestRateService>(QStringLiteral("DPCR")) << "GET terms/interestRates"
        << open + QStringLiteral("&subProductCode=DPCR&token=$session") << "";
    // A null code leaves the parameter out, which makes the request identical to that of
    // ListInterestRatesService.
    QTest::newRow("DepositsInterestRateService without a sub-product")
        << int(LoggedIn) << make<DepositsInterestRateService>(QString()) << "GET terms/interestRates" << withToken
        << "";
    QTest::newRow("DepositsProductsService")
        << int(LoggedIn) << make<DepositsProductsService>() << "GET terms/products" << withToken << "";
    QTest::newRow("PortfolioDepositsService")
        << int(LoggedIn) << make<PortfolioDepositsService>() << "GET terms/portfolio" << withToken << "";
    // The amount 10000.50 is expected as the string "10000.5", the duration as the bare number 90.
    QTest::newRow("CreateDPAccountService")
        << int(LoggedIn)
        << make<CreateDPAccountService>(account, amount(u"10000.50"), 90, QStringLiteral("DPC"),
                                        QStringLiteral("DPC90"))
        << "POST terms/createDp" << withToken
        << R"(json {"accountId":"A1001","amount":"10000.5","duration":90,"productCode":"DPC","subProductCode":"DPC90"})";
    // The deposit is the first argument and becomes the origin; the money goes to the account,
    // A1001.
    QTest::newRow("MobilizeDepositService")
        << int(LoggedIn) << make<MobilizeDepositService>(deposit, account, amount(u"1500")) << "POST terms/mobdp"
        << withToken << R"(json {"amount":"1500","destinationAccountId":"A1001","originAccountId":"A1002"})";
    // The direction is the reverse of mobilising: the account is the origin and the deposit the
    // destination. The second amount is the balance, where 350000.00 shortens to "350000". Zero
    // days is a real value and must be sent, not treated as missing.
    QTest::newRow("ReinforceDepositService")
        << int(LoggedIn)
        << make<ReinforceDepositService>(account, amount(u"2500.75"), deposit, amount(u"350000.00"),
                                         QStringLiteral("DPC"), QStringLiteral("DPCR"), mzn, 0)
        << "POST terms/chargedp" << withToken
        << R"(json {"amount":"2500.75","balance":"350000","currency":"MZN","destinationAccountId":"A1002",)"
           R"("numberOfDays":0,"originAccountId":"A1001","productCode":"DPC","subProductCode":"DPCR"})";
    // Null identifiers and a NaN amount count as not given, and their three keys disappear from
    // the body. The balance, currency, days and product codes remain.
    QTest::newRow("ReinforceDepositService without the optional fields")
        << int(LoggedIn)
        << make<ReinforceDepositService>(QString(), Decimal::nan(), QString(), amount(u"1234567.89"),
                                         QStringLiteral("DPC"), QStringLiteral("DPCR"), mzn, 30)
        << "POST terms/chargedp" << withToken
        << R"(json {"balance":"1234567.89","currency":"MZN","numberOfDays":30,"productCode":"DPC",)"
           R"("subProductCode":"DPCR"})";
    QTest::newRow("ReinforceEmailNotification")
        << int(LoggedIn)
        << make<ReinforceEmailNotification>(deposit, QStringLiteral("maria@example.co.mz"), QStringLiteral("Reforço"))
        << "POST terms/A1002/notification/email" << withToken
        << R"(json {"email":"maria@example.co.mz","subject":"Reforço"})";
    // An empty subject is still sent as "", unlike an empty card cancellation reason, which is
    // dropped. The slash belongs to the deposit's own path segment.
    QTest::newRow("ReinforceEmailNotification, a \"/\" in the deposit")
        << int(LoggedIn) << make<ReinforceEmailNotification>(QStringLiteral("a/b"), QStringLiteral("m@x"), QString(""))
        << "POST terms/a/b/notification/email" << withToken << R"(json {"email":"m@x","subject":""})";
    // The leading plus of the number has to arrive unchanged in the JSON.
    QTest::newRow("ReinforceSMSNotification")
        << int(LoggedIn) << make<ReinforceSMSNotification>(deposit, QStringLiteral("+258841234567"))
        << "POST terms/A1002/notification/sms" << withToken << R"(json {"phoneNumber":"+258841234567"})";
    // Escaping both dots keeps the path under "terms"; a plain ".." would remove that segment.
    QTest::newRow("ReinforceSMSNotification, \"..\" as the deposit")
        << int(LoggedIn) << make<ReinforceSMSNotification>(QStringLiteral(".."), QStringLiteral("841234567"))
        << "POST terms/%2E%2E/notification/sms" << withToken << R"(json {"phoneNumber":"841234567"})";
    QTest::newRow("ReinforceGenerateReceipt")
        << int(LoggedIn) << make<ReinforceGenerateReceipt>(QStringLiteral("O000001")) << "GET terms/generateReceipt"
        << open + QStringLiteral("&operationID=O000001&token=$session") << "";
    // An empty operation is left out altogether, so the query does not end up with an operationID
    // that has no value.
    QTest::newRow("ReinforceGenerateReceipt without an operation")
        << int(LoggedIn) << make<ReinforceGenerateReceipt>(QString("")) << "GET terms/generateReceipt" << withToken
        << "";
}
