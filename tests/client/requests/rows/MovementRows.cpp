/*
 * Adds the rows for account movements, movement details and statements. Movements are paged with a
 * cursor of two values, taken from the previous page and merged with the caller's filters; the
 * rows fix which side wins when both hold the same key. The statement rows check that a holder or
 * file name with special characters stays one path segment. Both local helpers and the filter
 * constants serve the movement rows only.
 */
#include "../CatalogueRows.h"

#include "client/models/accounts/AccountMovementsWrapper.h"
#include "client/requests/accounts/AccountExtractService.h"
#include "client/requests/accounts/AccountMovementDetailsService.h"
#include "client/requests/accounts/AccountMovementsService.h"
#include "client/requests/accounts/ExtractDownloadService.h"
#include "client/requests/accounts/ListExtractsService.h"

namespace {

// Stands in for the previous page of results. Only the two cursor fields are set, and a null
// string marks a part that the page did not deliver.
AccountMovementsWrapper page(const QString &releaseDatePosition, const QString &orderNumberPosition)
{
    AccountMovementsWrapper previous;
    previous.releaseDatePosition = releaseDatePosition;
    previous.orderNumberPosition = orderNumberPosition;
    return previous;
}

} // namespace

void CatalogueRows::addMovementRows()
{
    const QString account = QStringLiteral("A1001");
    const QString release = QStringLiteral("2024-05-01T08:00:00.000Z");
    // Keys sort in a QVariantMap, so maxValue precedes minValue in the query even though it is
    // listed later. The transfer type is an int on purpose, to check that numbers are written as
    // text.
    const QVariantMap filters{{QStringLiteral("beginDate"), QStringLiteral("2024-04-01T00:00:00.000Z")},
                              {QStringLiteral("endDate"), QStringLiteral("2024-04-30T23:59:59.000Z")},
                              {QStringLiteral("minValue"), QStringLiteral("10.00")},
                              {QStringLiteral("maxValue"), QStringLiteral("5000.00")},
                              {QStringLiteral("movementTransferType"), 1}};
    // Spelled out in full because beginDate sorts between appVersion and clientApp, so it cannot
    // be appended to the common start. The cursor keys and token sort after movementTransferType
    // and can be added at the end.
    const QString filterQuery = QStringLiteral("appVersion=$version&beginDate=2024-04-01T00:00:00.000Z&clientApp=iOS"
                                               "&endDate=2024-04-30T23:59:59.000Z&maxValue=5000.00&minValue=10.00"
                                               "&movementTransferType=1");

    QTest::newRow("AccountMovementsService")
        << int(LoggedIn) << make<AccountMovementsService>(account) << "GET accounts/A1001/movements" << withToken << "";
    QTest::newRow("AccountMovementsService with filters")
        << int(LoggedIn) << make<AccountMovementsService>(account, filters) << "GET accounts/A1001/movements"
        << filterQuery + QStringLiteral("&token=$session") << "";
    // The next page repeats all filters and adds both cursor values from the previous page.
    QTest::newRow("AccountMovementsService, the next page")
        << int(LoggedIn) << make<AccountMovementsService>(account, filters, page(release, QStringLiteral("248")))
        << "GET accounts/A1001/movements"
        << filterQuery + QStringLiteral("&orderNumberPosition=248&releaseDatePosition=") + release
            + QStringLiteral("&token=$session")
        << "";
    // A copy, so that the filters used by the other rows stay as they are. It adds outdated values
    // under the two cursor keys.
    QVariantMap stale = filters;
    stale.insert(QStringLiteral("orderNumberPosition"), QStringLiteral("1"));
    stale.insert(QStringLiteral("releaseDatePosition"), QStringLiteral("stale"));
    // The expected query equals that of the next-page row: 248 replaces "1" and the release date
    // replaces "stale", and neither key may occur twice.
    QTest::newRow("AccountMovementsService, the cursor wins over filters of its names")
        << int(LoggedIn) << make<AccountMovementsService>(account, stale, page(release, QStringLiteral("248")))
        << "GET accounts/A1001/movements"
        << filterQuery + QStringLiteral("&orderNumberPosition=248&releaseDatePosition=") + release
            + QStringLiteral("&token=$session")
        << "";
    // The page has no order number, so the filter's "1" must go as well; otherwise the request
    // would combine a new date with an old position.
    QTest::newRow("AccountMovementsService, a missing cursor part drops the filter of its name")
        << int(LoggedIn) << make<AccountMovementsService>(account, stale, page(release, QString()))
        << "GET accounts/A1001/movements"
        << filterQuery + QStringLiteral("&releaseDatePosition=") + release + QStringLiteral("&token=$session") << "";
    // A page without either cursor part gives the same request as asking for the first page.
    QTest::newRow("AccountMovementsService, a previous page without a cursor")
        << int(LoggedIn) << make<AccountMovementsService>(account, QVariantMap(), page(QString(), QString()))
        << "GET accounts/A1001/movements" << withToken << "";

    // The release date is passed before the order number, but key order puts orderNumberPosition
    // first in the query.
    QTest::newRow("AccountMovementDetailsService")
        << int(LoggedIn)
        << make<AccountMovementDetailsService>(account, QStringLiteral("M1001-0001"), release, QStringLiteral("3"))
        << "GET accounts/A1001/movements/M1001-0001/generic"
        << open + QStringLiteral("&orderNumberPosition=3&releaseDatePosition=") + release
            + QStringLiteral("&token=$session")
        << "";
    // Null cursor parts are left out rather than sent empty, and the movement identifier keeps its
    // slash and question mark within one segment.
    QTest::newRow("AccountMovementDetailsService without cursor parts")
        << int(LoggedIn) << make<AccountMovementDetailsService>(account, QStringLiteral("a/b?c"), QString(), QString())
        << "GET accounts/A1001/movements/a/b?c/generic" << withToken << "";

    QTest::newRow("ListExtractsService") << int(LoggedIn) << make<ListExtractsService>() << "GET extracts" << withToken
                                         << "";

    // Statement holders and file names are each one path segment, whatever they hold.
    const QList<std::pair<QString, QString>> names{
        {QStringLiteral("Extracto Conta à Ordem 04/2024.pdf"), QStringLiteral("Extracto Conta à Ordem 04/2024.pdf")},
        {QStringLiteral("a?b.pdf"), QStringLiteral("a?b.pdf")},
        {QStringLiteral("a#b.pdf"), QStringLiteral("a#b.pdf")},
        {QStringLiteral("100%.pdf"), QStringLiteral("100%.pdf")},
        {QStringLiteral("."), QStringLiteral("%2E")},
        {QStringLiteral(".."), QStringLiteral("%2E%2E")},
    };
    // Each pair holds a name and the path text expected for it, which differ only for "." and
    // "..". Every name is tried once as the file and once as the holder, so six pairs give twelve
    // rows.
    for (const auto &[name, received] : names) {
        // addRow formats the row name printf-style, which gives each pass of the loop a distinct
        // name in the test report.
        QTest::addRow("ExtractDownloadService, the file name \"%s\"", qPrintable(name))
            << int(LoggedIn) << make<ExtractDownloadService>(QStringLiteral("CLI-G1001"), name)
            << "GET extracts/CLI-G1001/" + received << withToken << "";
        QTest::addRow("ExtractDownloadService, the holder \"%s\"", qPrintable(name))
            << int(LoggedIn) << make<ExtractDownloadService>(name, QStringLiteral("x.pdf"))
            << "GET extracts/" + received + "/x.pdf" << withToken << "";
    }

    // The account number goes straight into the path with its leading zeros. beginDate again falls
    // between the two common parameters, so the query is written out.
    QTest::newRow("AccountExtractService")
        << int(LoggedIn)
        << make<AccountExtractService>(
               QStringLiteral("00012345678901"),
               QVariantMap{{QStringLiteral("beginDate"), QStringLiteral("2024-04-01T00:00:00.000Z")}})
        << "GET accounts/00012345678901/extract"
        << QStringLiteral("appVersion=$version&beginDate=2024-04-01T00:00:00.000Z&clientApp=iOS&token=$session") << "";
    // An empty filter map leaves only the common query, and the dots are escaped so that the path
    // stays under "accounts".
    QTest::newRow("AccountExtractService, the number \"..\"")
        << int(LoggedIn) << make<AccountExtractService>(QStringLiteral(".."), QVariantMap())
        << "GET accounts/%2E%2E/extract" << withToken << "";
}
