/*
 * Adds the rows for transfers, categories, motives, beneficiaries and favourites to the current Qt
 * Test table, whose columns must already exist. addTransferRows is the entry point; it calls
 * helpers for the larger groups, and the rows appear in the order of those calls. Creation cases
 * are copies of one fully filled transfer with some fields changed, so a change to that base
 * affects several rows. At the end, addIdentifierRows repeats five services with identifiers that
 * could break a URL path.
 */
#include "../CatalogueRows.h"

#include "client/requests/transfers/AddBeneficiaryService.h"
#include "client/requests/transfers/AddFavoriteService.h"
#include "client/requests/transfers/CategoryListService.h"
#include "client/requests/transfers/DeleteBeneficiaryService.h"
#include "client/requests/transfers/DeleteFavoriteService.h"
#include "client/requests/transfers/EditBeneficiaryService.h"
#include "client/requests/transfers/EditFavoriteService.h"
#include "client/requests/transfers/ListBeneficiaries.h"
#include "client/requests/transfers/ListFavorites.h"
#include "client/requests/transfers/MotivesListService.h"
#include "client/requests/transfers/TransferCreateService.h"
#include "client/requests/transfers/TransferDetailService.h"
#include "client/requests/transfers/TransferListService.h"

namespace {

using namespace CatalogueRows;

// These three keys are expected in all the creation bodies although no row sets them, so the
// service supplies them. They sort between originAccount and type, which is why the fragment is
// always inserted just before type.
const QString schedule = QStringLiteral(R"("scheduleMold":"2","schedulePeriod":"1","scheduleStatus":"1")");

void addTransferCreateRows()
{
    // Designated initialisers must follow the declaration order of the struct's members, so
    // reordering the struct means reordering this list.
    const TransferCreateService::Transfer everything{.type = 2,
                                                     .originAccount = QStringLiteral("A1001"),
                                                     .swift = QStringLiteral("NRVKMZMX"),
                                                     .genericDestination = QStringLiteral("000300001234567890118"),
                                                     .mobile = QStringLiteral("+258841234567"),
                                                     .description = QStringLiteral("Renda de Maio"),
                                                     .currency = QStringLiteral("MZN"),
                                                     .amount = Decimal::fromString(u"150.50"),
                                                     .beneficiaryName = QStringLiteral("Ana Cossa"),
                                                     .beginDate = QStringLiteral("2024-05-10T10:00:00.000Z"),
                                                     .descriptionDestination = QStringLiteral("Renda"),
                                                     .address = QStringLiteral("Av. 24 de Julho"),
                                                     .motive = QStringLiteral("11"),
                                                     .category = QStringLiteral("1")};
    // Not a plain copy of the input. The swift value is expected to be absent, address is sent as
    // addressLine1 and mobile as mobileNumber. The amount 150.50 becomes the string "150.5",
    // whereas type stays a JSON number.
    const QString everythingSent =
        R"(json {"addressLine1":"Av. 24 de Julho","amount":"150.5","beginDate":"2024-05-10T10:00:00.000Z",)"
        R"("beneficiaryName":"Ana Cossa","category":"1","currency":"MZN","description":"Renda de Maio",)"
        R"("descriptionDestination":"Renda","genericDestination":"000300001234567890118",)"
        R"("mobileNumber":"+258841234567","motive":"11","originAccount":"A1001",)"
        + schedule + R"(,"type":2})";
    QTest::newRow("TransferCreateService, every field")
        << int(LoggedIn) << make<TransferCreateService>(everything) << "POST transfers" << withToken << everythingSent;

    // Scheduled says only how a lost reply is told: the wire is the same.
    TransferCreateService::Transfer scheduled = everything;
    scheduled.scheduled = true;
    QTest::newRow("TransferCreateService, scheduled")
        << int(LoggedIn) << make<TransferCreateService>(scheduled) << "POST transfers" << withToken << everythingSent;

    // Starts from the full transfer so that the fields emptied below are the sole cause of any
    // missing key.
    TransferCreateService::Transfer blanks = everything;
    blanks.type = 1;
    blanks.genericDestination = QStringLiteral("");
    blanks.beneficiaryName = QStringLiteral("");
    blanks.mobile = QStringLiteral("");
    // The odd one out: an empty address is still sent as a blank addressLine1, while the empty
    // destination, payee and mobile lose their keys.
    blanks.address = QStringLiteral("");
    QTest::newRow("TransferCreateService, empty destination, payee and mobile left out")
        << int(LoggedIn) << make<TransferCreateService>(blanks) << "POST transfers" << withToken
        << R"(json {"addressLine1":"","amount":"150.5","beginDate":"2024-05-10T10:00:00.000Z","category":"1",)"
           R"("currency":"MZN","description":"Renda de Maio","descriptionDestination":"Renda","motive":"11",)"
           R"("originAccount":"A1001",)"
            + schedule + R"(,"type":1})";

    // With just a type set, the other members keep their defaults and none of them reaches the
    // body, not even the amount. An address that was never set is left out too, unlike the empty
    // one above.
    QTest::newRow("TransferCreateService, nothing given")
        << int(LoggedIn) << make<TransferCreateService>(TransferCreateService::Transfer{.type = 3}) << "POST transfers"
        << withToken << "json {" + schedule + R"(,"type":3})";
}

void addTransferListRows()
{
    // The arguments are account, type, page size, page, begin, end and channel. The negative type
    // shows that a value below zero is still a filter: -2 is sent as operationType=-2.
    QTest::newRow("TransferListService, every filter")
        << int(LoggedIn)
        << make<TransferListService>(QStringLiteral("A1001"), qint64(-2), QStringLiteral("10"), qint64(3),
                                     QStringLiteral("2024-01-01T00:00:00.000Z"),
                                     QStringLiteral("2024-05-31T23:59:59.000Z"), QStringLiteral("2"))
        << "GET transfers"
        << QStringLiteral("accountId=A1001&appVersion=$version&beginDate=2024-01-01T00:00:00.000Z&channel=2"
                          "&clientApp=iOS&endDate=2024-05-31T23:59:59.000Z&operationType=-2&pageNumber=3&pageSize=10"
                          "&token=$session")
        << "";
    // Zero means "not given" for both numbers, so neither operationType nor pageNumber is sent.
    // With the texts null as well, the query shrinks to the common parameters.
    QTest::newRow("TransferListService, type and page 0 and no texts")
        << int(LoggedIn)
        << make<TransferListService>(QString(), qint64(0), QString(), qint64(0), QString(), QString(), QString())
        << "GET transfers" << withToken << "";
}

// Identifiers that must stay one path segment: the separators of a URL, a percent sign, and the dot segments
// that URL normalisation would remove.
void addIdentifierRows(const char *name, const QString &method, const QString &pattern,
                       const std::function<MakeRequest(const QString &identifier)> &request, const QString &body = {})
{
    // Pairs of the identifier handed to the service and the text expected in the path. They differ
    // only where the whole identifier is dots.
    const QList<QPair<QString, QString>> identifiers{
        {QStringLiteral("a/b?c#d%"), QStringLiteral("a/b?c#d%")},
        {QStringLiteral("."), QStringLiteral("%2E")},
        {QStringLiteral(".."), QStringLiteral("%2E%2E")},
    };
    // For ".." and the pattern transfers/%1/generic, the expected request is "GET
    // transfers/%2E%2E/generic". A further arg() call on that result would take the %2 for a place
    // marker, so the identifier has to be the last substitution. The name and identifier are
    // passed as printf arguments, so a percent sign in them is not read as a format.
    for (const auto &[identifier, received] : identifiers)
        QTest::addRow("%s, identifier \"%s\"", name, qPrintable(identifier))
            << int(LoggedIn) << request(identifier) << method + u' ' + pattern.arg(received) << withToken << body;
}

} // namespace

void CatalogueRows::addTransferRows()
{
    addTransferCreateRows();
    // The fixed identifier shows the plain path; the awkward ones for the same service are added
    // at the end of this function.
    QTest::newRow("TransferDetailService") << int(LoggedIn) << make<TransferDetailService>(QStringLiteral("T1001"))
                                           << "GET transfers/T1001/generic" << withToken << "";
    addTransferListRows();
    QTest::newRow("CategoryListService") << int(LoggedIn) << make<CategoryListService>() << "GET transfers/categories"
                                         << withToken << "";
    QTest::newRow("MotivesListService") << int(LoggedIn) << make<MotivesListService>(QStringLiteral("1"))
                                        << "GET transfers/categories/1/motives" << withToken << "";
    QTest::newRow("ListBeneficiaries") << int(LoggedIn) << make<ListBeneficiaries>() << "GET transfers/beneficiaries"
                                       << withToken << "";
    // The last argument, the picture address, must not appear in the body. The empty e-mail must,
    // as a blank string, unlike in EditProfileService.
    QTest::newRow("AddBeneficiaryService, no picture address on the wire")
        << int(LoggedIn)
        << make<AddBeneficiaryService>(QStringLiteral("Rui Tembe"), QStringLiteral("+258847654321"), QStringLiteral(""),
                                       QStringLiteral("00012345678902"), QStringLiteral("https://example.com/rui.png"))
        << "POST transfers/beneficiaries" << withToken
        << R"(json {"email":"","genericDestination":"00012345678902","name":"Rui Tembe","phoneNumber":"+258847654321"})";
    // The id goes into the path and is not repeated in the body. Phone comes before e-mail in the
    // arguments, and the empty phone is sent as a blank, so the caller's empty value reaches the
    // server.
    QTest::newRow("EditBeneficiaryService, no picture address on the wire")
        << int(LoggedIn)
        << make<EditBeneficiaryService>(QStringLiteral("B1001"), QStringLiteral("Ana Cossa"), QStringLiteral(""),
                                        QStringLiteral("ana@exemplo.co.mz"), QStringLiteral("000300001234567890118"),
                                        QStringLiteral("avatars/ana-cossa.png"))
        << "PUT transfers/beneficiaries/B1001" << withToken
        << R"(json {"email":"ana@exemplo.co.mz","genericDestination":"000300001234567890118","name":"Ana Cossa",)"
           R"("phoneNumber":""})";
    QTest::newRow("DeleteBeneficiaryService")
        << int(LoggedIn) << make<DeleteBeneficiaryService>(QStringLiteral("B1001"))
        << "DELETE transfers/beneficiaries/B1001" << withToken << "";
    QTest::newRow("ListFavorites") << int(LoggedIn) << make<ListFavorites>() << "GET favorites" << withToken << "";
    // The caller gives the operation and the alias; orderNumber is added by the service, as the
    // string "1".
    QTest::newRow("AddFavoriteService") << int(LoggedIn)
                                        << make<AddFavoriteService>(QStringLiteral("O1001"), QStringLiteral("Renda"))
                                        << "POST favorites" << withToken
                                        << R"(json {"alias":"Renda","operationId":"O1001","orderNumber":"1"})";
    // The favourite's id is sent in the body here, whereas deleting puts it in the path. That is
    // why editing has no identifier rows below.
    QTest::newRow("EditFavoriteService") << int(LoggedIn)
                                         << make<EditFavoriteService>(QStringLiteral("F1001"), QStringLiteral("Casa"))
                                         << "PUT favorites" << withToken << R"(json {"alias":"Casa","id":"F1001"})";
    QTest::newRow("DeleteFavoriteService") << int(LoggedIn) << make<DeleteFavoriteService>(QStringLiteral("F1001"))
                                           << "DELETE favorites/F1001" << withToken << "";

    // Five such calls with three identifiers each add 15 rows. The lambda lets the helper build a
    // request for whichever identifier it is on, without knowing the service's constructor.
    addIdentifierRows("TransferDetailService", QStringLiteral("GET"), QStringLiteral("transfers/%1/generic"),
                      [](const QString &id) { return make<TransferDetailService>(id); });
    addIdentifierRows("MotivesListService", QStringLiteral("GET"), QStringLiteral("transfers/categories/%1/motives"),
                      [](const QString &id) { return make<MotivesListService>(id); });
    // The one call here that needs a body, since a PUT sends the four fields even when they are
    // blank. The others rely on the helper's empty default.
    addIdentifierRows(
        "EditBeneficiaryService", QStringLiteral("PUT"), QStringLiteral("transfers/beneficiaries/%1"),
        [](const QString &id) {
            // Empty rather than null, matching the kind of value the edit row above expects to be
            // sent as a blank string. The sixth argument is the picture address, so it adds no key
            // to the expected body.
            const QString blank = QStringLiteral("");
            return make<EditBeneficiaryService>(id, blank, blank, blank, blank, blank);
        },
        QStringLiteral(R"(json {"email":"","genericDestination":"","name":"","phoneNumber":""})"));
    addIdentifierRows("DeleteBeneficiaryService", QStringLiteral("DELETE"),
                      QStringLiteral("transfers/beneficiaries/%1"),
                      [](const QString &id) { return make<DeleteBeneficiaryService>(id); });
    // The identifier ends the path, so for "." the expected request is "DELETE favorites/%2E". If
    // the dot were normalised away, the request would address the favourites collection instead of
    // one entry.
    addIdentifierRows("DeleteFavoriteService", QStringLiteral("DELETE"), QStringLiteral("favorites/%1"),
                      [](const QString &id) { return make<DeleteFavoriteService>(id); });
}
