/*
 * Adds the rows for exchange rates, currency requests, the branch list and bank checks. The
 * exchange table and validation put their arguments in the query, while the currency and check
 * requests post them as JSON. Most variants show what happens to a missing value: it may be
 * dropped or sent as an empty string, depending on the request.
 */
#include "../CatalogueRows.h"

#include "client/requests/exchange/BranchListService.h"
#include "client/requests/exchange/ForexRequestService.h"
#include "client/requests/exchange/ForexTableService.h"
#include "client/requests/exchange/ForexValidateService.h"
#include "client/requests/exchange/IssueBankCheckService.h"
#include "client/requests/exchange/ListBankCheckTypesService.h"
#include "client/requests/exchange/SendMailBankCheckService.h"

#include <QDateTime>

void CatalogueRows::addExchangeRows()
{
    const QString mzn = QStringLiteral("MZN");
    const QString usd = QStringLiteral("USD");
    // The shared start of the exchange table queries; quotationDate and token sort after currency,
    // so the rows can simply append them.
    const QString table = open + QStringLiteral("&currency=MZN");
    const QString account = QStringLiteral("A1001");
    const QString type = QStringLiteral("1");
    const QString branch = QStringLiteral("0101");
    const QString two = QStringLiteral("2");

    QTest::newRow("ForexTableService") << int(LoggedIn) << make<ForexTableService>(mzn) << "GET exchange/table"
                                       << table + QStringLiteral("&token=$session") << "";
    // The clock reading is sent as it stands, with a Z and three millisecond digits: 10:12:30 and
    // 45 ms becomes 10:12:30.045Z. As the local time is not shifted, the expected text is the same
    // in any time zone.
    QTest::newRow("ForexTableService on a date")
        << int(LoggedIn)
        << make<ForexTableService>(mzn, QVariant(QDateTime(QDate(2024, 5, 9), QTime(10, 12, 30, 45), Qt::LocalTime)))
        << "GET exchange/table" << table + QStringLiteral("&quotationDate=2024-05-09T10:12:30.045Z&token=$session")
        << "";
    // A date given as text is passed on without parsing or reformatting.
    QTest::newRow("ForexTableService on a date as text")
        << int(LoggedIn) << make<ForexTableService>(mzn, QVariant(QStringLiteral("09/05/2024"))) << "GET exchange/table"
        << table + QStringLiteral("&quotationDate=09/05/2024&token=$session") << "";
    // A QVariant that holds neither a date nor text yields no quotationDate, even when its digits
    // look like a date.
    QTest::newRow("ForexTableService on a number as date")
        << int(LoggedIn) << make<ForexTableService>(mzn, QVariant(20240509)) << "GET exchange/table"
        << table + QStringLiteral("&token=$session") << "";
    // The value stays text, so its decimal comma is kept. It is also a parameter that sorts after
    // token, which is why token is not last here.
    QTest::newRow("ForexValidateService")
        << int(LoggedIn) << make<ForexValidateService>(mzn, usd, QStringLiteral("100,50")) << "GET exchange/validate"
        << open + QStringLiteral("&currencyDestination=USD&currencyOrigin=MZN&token=$session&value=100,50") << "";
    QTest::newRow("ForexRequestService")
        << int(LoggedIn) << make<ForexRequestService>(mzn, usd, QStringLiteral("100"), branch)
        << "POST exchange/request" << withToken
        << R"(json {"branchId":"0101","destinationCurrency":"USD","originCurrency":"MZN","value":"100"})";
    // A null branch removes branchId from the body instead of sending it empty.
    QTest::newRow("ForexRequestService without a branch")
        << int(LoggedIn) << make<ForexRequestService>(mzn, usd, QStringLiteral("100"), QString())
        << "POST exchange/request" << withToken
        << R"(json {"destinationCurrency":"USD","originCurrency":"MZN","value":"100"})";
    QTest::newRow("BranchListService") << int(LoggedIn) << make<BranchListService>() << "GET branches" << withToken
                                       << "";
    // The page size is the first argument and the page number the second, the opposite of their
    // order in the query.
    QTest::newRow("BranchListService by page")
        << int(LoggedIn) << make<BranchListService>(5, 2) << "GET branches"
        << open + QStringLiteral("&pageNumber=2&pageSize=5&token=$session") << "";
    // Zero means "not given" for paging, so only pageSize=5 is sent.
    QTest::newRow("BranchListService by page, zeros left out")
        << int(LoggedIn) << make<BranchListService>(5, 0) << "GET branches"
        << open + QStringLiteral("&pageSize=5&token=$session") << "";
    QTest::newRow("ListBankCheckTypesService")
        << int(LoggedIn) << make<ListBankCheckTypesService>() << "GET checks/types" << withToken << "";
    QTest::newRow("SendMailBankCheckService")
        << int(LoggedIn)
        << make<SendMailBankCheckService>(account, type, branch, two, QStringLiteral("Entregar à tarde"), mzn)
        << "POST checks/issue/sendmail" << withToken
        << R"(json {"account":"A1001","branch":"0101","chequeType":"1","currency":"MZN",)"
           R"("instructions":"Entregar à tarde","quantity":"2"})";
    // This request keeps the instructions key and sends "" for a null string.
    QTest::newRow("SendMailBankCheckService without instructions")
        << int(LoggedIn) << make<SendMailBankCheckService>(account, type, branch, two, QString(), mzn)
        << "POST checks/issue/sendmail" << withToken
        << R"(json {"account":"A1001","branch":"0101","chequeType":"1","currency":"MZN","instructions":"",)"
           R"("quantity":"2"})";
    // The field names differ from the mail request for the same arguments: accountId, branchCode
    // and checkType instead of account, branch and chequeType.
    QTest::newRow("IssueBankCheckService")
        << int(LoggedIn) << make<IssueBankCheckService>(account, type, branch, two, QStringLiteral("Urgente"))
        << "POST checks/issue" << withToken
        << R"(json {"accountId":"A1001","branchCode":"0101","checkType":"1","instructions":"Urgente","quantity":"2"})";
    // Here null instructions are dropped, in contrast to the mail request above.
    QTest::newRow("IssueBankCheckService without instructions")
        << int(LoggedIn) << make<IssueBankCheckService>(account, type, branch, two, QString()) << "POST checks/issue"
        << withToken << R"(json {"accountId":"A1001","branchCode":"0101","checkType":"1","quantity":"2"})";
}
