/*
 * Adds data rows to the current Qt Test table for requests that list, inspect, sign and delete
 * operations or send their receipts. A row streams five values in a fixed order: session setup,
 * request factory, expected method and path, expected query, expected body. The table's columns
 * therefore have to be defined before this runs. Requests with no parameters of their own expect
 * withToken, while the others start from open and append the token last, because parameters are
 * expected in alphabetical order.
 */
#include "../CatalogueRows.h"

#include "client/requests/operations/DeletePendingOperationsService.h"
#include "client/requests/operations/GetOperationDetailService.h"
#include "client/requests/operations/ListOperationStatusService.h"
#include "client/requests/operations/ListOperationsService.h"
#include "client/requests/operations/ListOperationsTypeService.h"
#include "client/requests/operations/OperationRecipeService.h"
#include "client/requests/operations/OperationSignService.h"
#include "client/requests/operations/OperationUnsignService.h"
#include "client/requests/operations/PendingApprovalOperationsService.h"
#include "client/requests/operations/RequestEmailReceiptService.h"
#include "client/requests/operations/RequestSMSReceiptService.h"

// The setup is cast to int because Qt Test rejects a streamed value whose type differs from its
// column's. Approval rows use CompanyLoggedIn, the rest LoggedIn.
void CatalogueRows::addOperationRows()
{
    const QString id = QStringLiteral("O1001");
    // QVariantMap keeps its keys sorted, so the order written here does not matter: status comes
    // before pageNumber here but after it in the expected query.
    const QVariantMap filters{{QStringLiteral("beginDate"), QStringLiteral("2024-01-01T00:00:00.000Z")},
                              {QStringLiteral("endDate"), QStringLiteral("2024-05-31T23:59:59.000Z")},
                              {QStringLiteral("status"), QStringLiteral("1")},
                              {QStringLiteral("pageNumber"), QStringLiteral("2")}};

    QTest::newRow("ListOperationsService")
        << int(LoggedIn) << make<ListOperationsService>() << "GET operations" << withToken << "";
    // The filters are interleaved with the common parameters by name, so beginDate lands between
    // appVersion and clientApp. That is why the whole query is spelled out instead of being built
    // on open.
    QTest::newRow("ListOperationsService with filters")
        << int(LoggedIn) << make<ListOperationsService>(filters) << "GET operations"
        << QStringLiteral("appVersion=$version&beginDate=2024-01-01T00:00:00.000Z&clientApp=iOS&"
                          "endDate=2024-05-31T23:59:59.000Z&pageNumber=2&status=1&token=$session")
        << "";
    // A filter that shares a name with a common parameter replaces it: clientApp appears once, as
    // Android, and iOS is gone.
    QTest::newRow("ListOperationsService with a filter named clientApp")
        << int(LoggedIn)
        << make<ListOperationsService>(QVariantMap{{QStringLiteral("clientApp"), QStringLiteral("Android")}})
        << "GET operations" << QStringLiteral("appVersion=$version&clientApp=Android&token=$session") << "";
    QTest::newRow("ListOperationStatusService")
        << int(LoggedIn) << make<ListOperationStatusService>() << "GET operations/status" << withToken << "";
    // When both flags are true the first one wins: onlyFavoritable is sent and onlyListed is left
    // out. The next two rows cover the second flag alone and neither flag.
    QTest::newRow("ListOperationsTypeService favouritable and listed")
        << int(LoggedIn) << make<ListOperationsTypeService>(true, true) << "GET operations/types"
        << open + QStringLiteral("&onlyFavoritable=true&token=$session") << "";
    QTest::newRow("ListOperationsTypeService listed")
        << int(LoggedIn) << make<ListOperationsTypeService>(false, true) << "GET operations/types"
        << open + QStringLiteral("&onlyListed=true&token=$session") << "";
    QTest::newRow("ListOperationsTypeService all")
        << int(LoggedIn) << make<ListOperationsTypeService>(false, false) << "GET operations/types" << withToken << "";
    QTest::newRow("GetOperationDetailService")
        << int(LoggedIn) << make<GetOperationDetailService>(id) << "GET operations/O1001/generic" << withToken << "";
    // The id must stay one path segment, so its slash, question mark, hash and percent sign may
    // not split the URL. The expected text shows the segment in readable form, which is why it
    // looks like a longer path.
    QTest::newRow("GetOperationDetailService, an id with / ? # %")
        << int(LoggedIn) << make<GetOperationDetailService>(QStringLiteral("a/b?c#d%e"))
        << "GET operations/a/b?c#d%e/generic" << withToken << "";
    // Dots inside a longer id stay as they are, and the path must not collapse to
    // operations/x/generic.
    QTest::newRow("GetOperationDetailService, an id with /../")
        << int(LoggedIn) << make<GetOperationDetailService>(QStringLiteral("O1/../x"))
        << "GET operations/O1/../x/generic" << withToken << "";
    // An id that consists entirely of dots is a special case, since URL normalisation would drop
    // it along with the segment before it. It is expected as %2E%2E, even though other characters
    // appear in readable form.
    QTest::newRow("GetOperationDetailService, the id ..")
        << int(LoggedIn) << make<GetOperationDetailService>(QStringLiteral("..")) << "GET operations/%2E%2E/generic"
        << withToken << "";
    QTest::newRow("GetOperationDetailService, the id .")
        << int(LoggedIn) << make<GetOperationDetailService>(QStringLiteral(".")) << "GET operations/%2E/generic"
        << withToken << "";
    QTest::newRow("OperationRecipeService")
        << int(LoggedIn) << make<OperationRecipeService>(id) << "GET operations/generateReceipt"
        << open + QStringLiteral("&operationID=O1001&token=$session") << "";
    // A null id leaves operationID out altogether instead of sending it blank; the next row
    // expects the same of an empty, non-null id.
    QTest::newRow("OperationRecipeService without an id") << int(LoggedIn) << make<OperationRecipeService>(QString())
                                                          << "GET operations/generateReceipt" << withToken << "";
    QTest::newRow("OperationRecipeService with an empty id")
        << int(LoggedIn) << make<OperationRecipeService>(QStringLiteral("")) << "GET operations/generateReceipt"
        << withToken << "";
    QTest::newRow("RequestEmailReceiptService")
        << int(LoggedIn)
        << make<RequestEmailReceiptService>(id, QStringLiteral("maria@example.mz"), QStringLiteral("Comprovativo"))
        << "POST operations/O1001/notification/email" << withToken
        << R"(json {"email":"maria@example.mz","subject":"Comprovativo"})";
    // Unlike the empty operationID above, an empty subject keeps its key in the body.
    QTest::newRow("RequestEmailReceiptService, an empty subject is sent")
        << int(LoggedIn) << make<RequestEmailReceiptService>(id, QStringLiteral("maria@example.mz"), QStringLiteral(""))
        << "POST operations/O1001/notification/email" << withToken
        << R"(json {"email":"maria@example.mz","subject":""})";
    // The id ends in dots but is not made up of them alone, so it is expected unchanged, and the
    // notification/sms part must survive after it.
    QTest::newRow("RequestSMSReceiptService")
        << int(LoggedIn) << make<RequestSMSReceiptService>(QStringLiteral("a/.."), QStringLiteral("+258841234567"))
        << "POST operations/a/../notification/sms" << withToken << R"(json {"phoneNumber":"+258841234567"})";
    QTest::newRow("PendingApprovalOperationsService")
        << int(CompanyLoggedIn) << make<PendingApprovalOperationsService>() << "GET operations/signed" << withToken
        << "";
    // The ids are deliberately out of numerical order: the JSON array has to keep the caller's
    // order, O2007 before O2004.
    QTest::newRow("OperationSignService")
        << int(CompanyLoggedIn)
        << make<OperationSignService>(QStringList{QStringLiteral("O2007"), QStringLiteral("O2004")})
        << "POST operations/signed/signatures" << withToken << R"(json {"operationIds":["O2007","O2004"]})";
    // A DELETE carries its ids in the query and has no body, in contrast to the signing request,
    // which posts them as JSON.
    QTest::newRow("OperationUnsignService")
        << int(CompanyLoggedIn) << make<OperationUnsignService>(QStringList{QStringLiteral("O2006")})
        << "DELETE operations/signed/signature" << open + QStringLiteral("&id=O2006&token=$session") << "";
    // Several ids repeat the id key once per value, in list order, rather than being joined into
    // one value.
    QTest::newRow("DeletePendingOperationsService")
        << int(CompanyLoggedIn)
        << make<DeletePendingOperationsService>(QStringList{QStringLiteral("O2003"), QStringLiteral("O2005")})
        << "DELETE operations" << open + QStringLiteral("&id=O2003&id=O2005&token=$session") << "";
}
