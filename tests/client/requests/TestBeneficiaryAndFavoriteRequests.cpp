// Beneficiaries and favourites end to end over pinned HTTPS; their required values refused before sending;
// identifiers kept as one path segment.
#include "sandbox/SandboxBank.h"
#include "support/CallOutcome.h"
#include "support/MakeRequest.h"
#include "support/RecordingScreen.h"
#include "support/SandboxFixture.h"
#include "support/SandboxTestCase.h"
#include "support/TestRegistry.h"

#include "client/core/ErrorCodes.h"
#include "client/models/transfers/BeneficiaryWrapper.h"
#include "client/models/transfers/FavoritesWrapper.h"
#include "client/models/transfers/TransferWrapper.h"
#include "client/requests/transfers/AddBeneficiaryService.h"
#include "client/requests/transfers/AddFavoriteService.h"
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
#include "support/DemoCustomers.h"

#include <QTest>

namespace TestBeneficiaryAndFavoriteRequestsScope {

using namespace DemoCustomers;
// Empty but not null. QString keeps the two apart, and the requests do too: this value is sent,
// while a null one stops the call.
const QString blank = QStringLiteral("");
// Stands for a value that is present; its content plays no part in the checks.
const QString given = QStringLiteral("x");

// Runs a list request and collects one text field of each entry, in the order of the reply. Model
// must be the type the request really produces, because the cast inside is not checked.
template <class Model>
QStringList listed(const std::shared_ptr<RestService> &service, QString Model::*field)
{
    const CallOutcome outcome = callThrough(service);
    QStringList values;
    // A failed call holds no list, so the conversion gives an empty one and the caller's
    // comparison with the expected entries fails.
    for (const WrapperPtr &model : outcome.result().value<WrapperList>())
        values.append(std::static_pointer_cast<Model>(model).get()->*field);
    return values;
}

QStringList beneficiaryNames()
{
    // A new request on each call, so a comparison after an edit or delete reads the list again
    // instead of reusing an earlier reply.
    return listed(std::make_shared<ListBeneficiaries>(), &BeneficiaryWrapper::name);
}

QStringList favoriteAliases()
{
    // Asks again each time, in the same way; the aliases stay in the order of the reply, which the
    // expected lists depend on.
    return listed(std::make_shared<ListFavorites>(), &FavoritesWrapper::alias);
}

// Packs a request type and its arguments into a factory for a data row. Qt Test fills the rows
// before the per-test setup runs, so building the request at once would put it ahead of that row's
// login.
template <class Request, class... Arguments>
MakeRequest make(Arguments... arguments)
{
    // The arguments are captured by value and outlive the data function. The stated return type
    // makes every request fit MakeRequest, whichever class it is.
    return [=]() -> std::shared_ptr<RestService> { return std::make_shared<Request>(arguments...); };
}

// All requests run as Maria. João's records, with numbers such as B2001, O2001 and F2001, serve as
// those of another customer that she must not reach.
class TestBeneficiaryAndFavoriteRequests : public SandboxTestCase
{
    Q_OBJECT

protected:
    // Runs for each test and each data row, since the requests need a session. A failed login is
    // reported here instead of as a puzzling refusal later.
    void initTest() override { QVERIFY(SandboxFixture::logIn(maria, mariaPassword)); }

private Q_SLOTS:
    void beneficiariesListedWithTheirPictures()
    {
        const CallOutcome outcome = callThrough(std::make_shared<ListBeneficiaries>());
        QCOMPARE(outcome.successes(), 1);
        const WrapperList list = outcome.result().value<WrapperList>();
        QCOMPARE(list.size(), 6);
        const auto ana = std::static_pointer_cast<BeneficiaryWrapper>(list.first());
        QCOMPARE(ana->identifier, QStringLiteral("B1001"));
        QCOMPARE(ana->name, QStringLiteral("Ana Cossa"));
        QCOMPARE(ana->genericDestination, QStringLiteral("0003 0000 1234 5678 9011 8"));
        // The model holds a full address: the server's base address with the picture's relative
        // path put after it.
        QCOMPARE(ana->imageURL, m_sandbox->server().baseUrl().toString() + QStringLiteral("avatars/ana-cossa.png"));
        QVERIFY(ana->creationDate.isValid());
        // The second entry has no picture, and its address must then be empty and not the bare
        // base address.
        QVERIFY(std::static_pointer_cast<BeneficiaryWrapper>(list.at(1))->imageURL.isEmpty());
    }

    // Follows one beneficiary from creation to deletion, using the identifier from the add reply,
    // so the later steps depend on the first one having succeeded.
    void beneficiaryAddedEditedAndDeleted()
    {
        // The arguments are name, phone, e-mail, destination and picture; the e-mail and picture
        // are left blank here.
        const CallOutcome added = callThrough(
            std::make_shared<AddBeneficiaryService>(QStringLiteral("Rui Tembe"), QStringLiteral("+258847654321"), blank,
                                                    QStringLiteral("00012345678902"), blank));
        QCOMPARE(added.successes(), 1);
        const auto rui = added.model<BeneficiaryWrapper>();
        QVERIFY(rui);
        QVERIFY(!rui->identifier.isEmpty());
        QCOMPARE(rui->email, blank);
        QCOMPARE(rui->phoneNumber, QStringLiteral("+258847654321"));
        // The new entry comes last. The list is not sorted by name: "Ana" is first and "3 Irmãos
        // Lda" sixth.
        QCOMPARE(beneficiaryNames(),
                 (QStringList{"Ana Cossa", "Tecnomar Lda", "Graça Nhantumbo", "Álvaro Mondlane", "bruno Langa",
                              "3 Irmãos Lda", "Rui Tembe"}));

        // An edit replaces the values as a whole: the blank phone wipes the number given above,
        // and the destination has to be passed again to be kept.
        const CallOutcome edited = callThrough(std::make_shared<EditBeneficiaryService>(
            rui->identifier, QStringLiteral("Rui A. Tembe"), blank, QStringLiteral("rui@exemplo.co.mz"),
            rui->genericDestination, QStringLiteral("https://example.com/rui.png")));
        QCOMPARE(edited.successes(), 1);
        const auto changed = edited.model<BeneficiaryWrapper>();
        QCOMPARE(changed->identifier, rui->identifier);
        QCOMPARE(changed->name, QStringLiteral("Rui A. Tembe"));
        QCOMPARE(changed->phoneNumber, blank);
        QCOMPARE(changed->email, QStringLiteral("rui@exemplo.co.mz"));
        QVERIFY(changed->imageURL.isEmpty()); // the address given was not sent

        const CallOutcome deleted = callThrough(std::make_shared<DeleteBeneficiaryService>(rui->identifier));
        QCOMPARE(deleted.successes(), 1);
        // Read anew from the bank: the six entries from the start are left, in their old order.
        QCOMPARE(beneficiaryNames(),
                 (QStringList{"Ana Cossa", "Tecnomar Lda", "Graça Nhantumbo", "Álvaro Mondlane", "bruno Langa",
                              "3 Irmãos Lda"}));
    }

    // B2001 is João's and B9999 belongs to nobody. Both get the same answer, so a reply does not
    // reveal whether another customer's record exists.
    void beneficiaryOfAnotherCustomerIsNotFound_data()
    {
        QTest::addColumn<MakeRequest>("make");
        QTest::newRow("edit") << make<EditBeneficiaryService>(QStringLiteral("B2001"), given, blank, blank, given,
                                                              blank);
        QTest::newRow("delete") << make<DeleteBeneficiaryService>(QStringLiteral("B2001"));
        QTest::newRow("delete unknown") << make<DeleteBeneficiaryService>(QStringLiteral("B9999"));
    }
    void beneficiaryOfAnotherCustomerIsNotFound()
    {
        // The fetched factory hides the template of the same name; calling it builds the request
        // now, inside the session begun for this row.
        QFETCH(MakeRequest, make);
        const CallOutcome outcome = callThrough(make());
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.serverCode(), QStringLiteral("not_found"));
        // Read straight from the bank's data, as Maria's session could not list João's
        // beneficiaries. Two means nothing of his was deleted.
        QCOMPARE(m_sandbox->bank().transfers().beneficiaries.of(joao).size(), 2);
    }

    // Both values are present but have no usable content, so they reach the server and are refused
    // there. Null values, by contrast, are stopped in the client; see
    // missingRequiredValueSendsNothing.
    void beneficiaryWithoutNameOrDestinationIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("destination");
        QTest::newRow("no name") << " "
                                 << "00012345678902";
        QTest::newRow("no destination") << "Rui Tembe"
                                        << "";
    }
    void beneficiaryWithoutNameOrDestinationIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, destination);
        const CallOutcome outcome =
            callThrough(std::make_shared<AddBeneficiaryService>(name, blank, blank, destination, blank));
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.serverCode(), QStringLiteral("invalid_request"));
        // Still the six entries: the refused request added nothing.
        QCOMPARE(beneficiaryNames().size(), 6);
    }

    void favoritesListedAddedEditedAndDeleted()
    {
        // This local name hides the listed() helper for the rest of the test, which therefore uses
        // favoriteAliases() to read the list again.
        const CallOutcome listed = callThrough(std::make_shared<ListFavorites>());
        QCOMPARE(listed.successes(), 1);
        const WrapperList list = listed.result().value<WrapperList>();
        QCOMPARE(list.size(), 3);
        const auto first = std::static_pointer_cast<FavoritesWrapper>(list.first());
        QCOMPARE(first->identifier, QStringLiteral("F1001"));
        QCOMPARE(first->alias, QStringLiteral("Mesada da Ana"));
        QCOMPARE(first->opId, QStringLiteral("O1001"));
        QVERIFY(first->channel);

        // A new transfer's operation becomes a favourite, which its listing then says.
        const CallOutcome transfer = callThrough(std::make_shared<TransferCreateService>(
            TransferCreateService::Transfer{.type = 1,
                                            .originAccount = QStringLiteral("A1001"),
                                            .genericDestination = QStringLiteral("00012345678902"),
                                            .description = QStringLiteral("Poupança"),
                                            .amount = Decimal(500)}));
        const auto operation = transfer.model<TransferWrapper>();
        QVERIFY(operation);
        // Checked before the favourite is added, so that the flag found in the listing further
        // down is known to be a result of adding it.
        QVERIFY(!operation->favorite);
        // A favourite is made from an operation, not from a transfer's details: the operation's id
        // goes in, and its description comes back with the favourite.
        const CallOutcome added =
            callThrough(std::make_shared<AddFavoriteService>(operation->operationId, QStringLiteral("Poupar")));
        QCOMPARE(added.successes(), 1);
        const auto favorite = added.model<FavoritesWrapper>();
        QVERIFY(favorite);
        QCOMPARE(favorite->alias, QStringLiteral("Poupar"));
        QCOMPARE(favorite->opId, operation->operationId);
        QCOMPARE(favorite->opDescription, QStringLiteral("Poupança"));
        QCOMPARE(favorite->orderNumber, QStringLiteral("1"));
        const CallOutcome transfers = callThrough(
            std::make_shared<TransferListService>(QString(), 0, QString(), 0, QString(), QString(), QString()));
        // The transfer just made is expected at the head of the listing. The flag is read from
        // this new reply because the model received earlier is a snapshot from before.
        QVERIFY(std::static_pointer_cast<TransferWrapper>(transfers.result().value<WrapperList>().first())->favorite);

        const CallOutcome edited =
            callThrough(std::make_shared<EditFavoriteService>(favorite->identifier, QStringLiteral("Mealheiro")));
        QCOMPARE(edited.successes(), 1);
        QCOMPARE(edited.model<FavoritesWrapper>()->alias, QStringLiteral("Mealheiro"));
        // The edited favourite keeps its place at the end and shows just the new alias, so the
        // edit changed the entry instead of adding a fifth.
        QCOMPARE(favoriteAliases(), (QStringList{"Mesada da Ana", "Luz de casa", "Poupança mensal", "Mealheiro"}));

        // F1002 is "Luz de casa": it is the one name missing when the list below is compared with
        // the one above.
        const CallOutcome deleted = callThrough(std::make_shared<DeleteFavoriteService>(QStringLiteral("F1002")));
        QCOMPARE(deleted.successes(), 1);
        QCOMPARE(favoriteAliases(), (QStringList{"Mesada da Ana", "Poupança mensal", "Mealheiro"}));
    }

    // The expected code stands beside each request. Another customer's operation or favourite is
    // answered as not found, not as forbidden.
    void favoriteRefusals_data()
    {
        QTest::addColumn<MakeRequest>("make");
        QTest::addColumn<QString>("code");
        QTest::newRow("another customer's operation")
            << make<AddFavoriteService>(QStringLiteral("O2001"), given) << "not_found";
        QTest::newRow("an operation already a favourite")
            << make<AddFavoriteService>(QStringLiteral("O1001"), given) << "already_favorite";
        // O1001 is a favourite already, yet the answer is about the alias: the blank alias is
        // refused ahead of the check for a duplicate.
        QTest::newRow("a blank alias") << make<AddFavoriteService>(QStringLiteral("O1001"), blank) << "invalid_request";
        QTest::newRow("another customer's favourite")
            << make<EditFavoriteService>(QStringLiteral("F2001"), given) << "not_found";
        QTest::newRow("deleting another customer's favourite")
            << make<DeleteFavoriteService>(QStringLiteral("F2001")) << "not_found";
    }
    void favoriteRefusals()
    {
        QFETCH(MakeRequest, make);
        const CallOutcome outcome = callThrough(make());
        QCOMPARE(outcome.failures(), 1);
        // QTEST compares with the "code" column of the current row directly, so that column needs
        // no QFETCH.
        QTEST(outcome.serverCode(), "code");
        // Neither side may change: Maria's favourites are counted through a request and João's in
        // the bank's own data.
        QCOMPARE(favoriteAliases().size(), 3);
        QCOMPARE(m_sandbox->bank().transfers().favorites.of(joao).size(), 3);
    }

    // A value not given (null) fails the call before anything is sent; an empty text is sent (the rows of the
    // wire table show that).
    void missingRequiredValueSendsNothing_data()
    {
        QTest::addColumn<MakeRequest>("make");
        // Default-constructed and therefore null, unlike blank, which is the difference these rows
        // are about.
        const QString none;
        // Each row has a single null, and the other values are ones the client lets through, so a
        // failure points to that one value. The picture address stays blank in all of them.
        QTest::newRow("add beneficiary, name") << make<AddBeneficiaryService>(none, blank, blank, given, blank);
        QTest::newRow("add beneficiary, phone") << make<AddBeneficiaryService>(given, none, blank, given, blank);
        QTest::newRow("add beneficiary, e-mail") << make<AddBeneficiaryService>(given, blank, none, given, blank);
        QTest::newRow("add beneficiary, destination") << make<AddBeneficiaryService>(given, blank, blank, none, blank);
        // The identifier is a real one of Maria's, so the null name is the sole reason left for
        // the edit to fail.
        QTest::newRow("edit beneficiary, name")
            << make<EditBeneficiaryService>(QStringLiteral("B1001"), none, blank, blank, given, blank);
        QTest::newRow("edit beneficiary, phone")
            << make<EditBeneficiaryService>(QStringLiteral("B1001"), given, none, blank, given, blank);
        QTest::newRow("edit beneficiary, e-mail")
            << make<EditBeneficiaryService>(QStringLiteral("B1001"), given, blank, none, given, blank);
        QTest::newRow("edit beneficiary, destination")
            << make<EditBeneficiaryService>(QStringLiteral("B1001"), given, blank, blank, none, blank);
        QTest::newRow("add favourite, operation") << make<AddFavoriteService>(none, given);
        QTest::newRow("add favourite, alias") << make<AddFavoriteService>(QStringLiteral("O1001"), none);
        QTest::newRow("edit favourite, identifier") << make<EditFavoriteService>(none, given);
        QTest::newRow("edit favourite, alias") << make<EditFavoriteService>(QStringLiteral("F1001"), none);
    }
    void missingRequiredValueSendsNothing()
    {
        QFETCH(MakeRequest, make);
        // The login made before each row is in the journal as well; without clearing it the check
        // for an empty journal could not pass.
        m_sandbox->server().clearJournal();
        RecordingScreen screen;
        const CallOutcome outcome = callThrough(make(), &screen);
        // The caller must hear exactly once, as a failure: a call stopped in the client still has
        // to answer, or a screen would wait for ever.
        QCOMPARE(outcome.calls(), 1);
        QCOMPARE(outcome.failures(), 1);
        QVERIFY(ErrorCodes::missingRequiredValue.matches(outcome.error()));
        // The screen learns of the error too, and only once, just as with a failure that comes
        // from the server.
        QCOMPARE(screen.errors.size(), 1);
        QVERIFY(m_sandbox->server().journal().isEmpty());
    }

    // "/" inside an identifier does not split it: the server sees one segment (the wire table shows the rest).
    void identifierIsOnePathSegment_data()
    {
        QTest::addColumn<MakeRequest>("make");
        QTest::addColumn<QStringList>("segments");
        // Each special character means something in an address: "/" splits the path, "?" begins
        // the query, "#" the fragment and "%" an escape. Any left unescaped would change the path
        // the server sees.
        const QString id = QStringLiteral("a/b?c#d%");
        // The expected segments hold the identifier in its plain form, as the server has it after
        // decoding: "transfers", "a/b?c#d%" and "generic" are three segments.
        QTest::newRow("transfer detail") << make<TransferDetailService>(id) << QStringList{"transfers", id, "generic"};
        QTest::newRow("motives") << make<MotivesListService>(id)
                                 << QStringList{"transfers", "categories", id, "motives"};
        QTest::newRow("edit beneficiary") << make<EditBeneficiaryService>(id, given, blank, blank, given, blank)
                                          << QStringList{"transfers", "beneficiaries", id};
        // Unescaped, the path would end at "?" and give four segments: "transfers",
        // "beneficiaries", "a" and "b".
        QTest::newRow("delete beneficiary")
            << make<DeleteBeneficiaryService>(id) << QStringList{"transfers", "beneficiaries", id};
        QTest::newRow("delete favourite") << make<DeleteFavoriteService>(id) << QStringList{"favorites", id};
    }
    void identifierIsOnePathSegment()
    {
        QFETCH(MakeRequest, make);
        // Drops the login's entry, so that the one request counted below is the one under test.
        m_sandbox->server().clearJournal();
        const CallOutcome outcome = callThrough(make());
        // No record has this identifier, so a refusal is expected. It comes from the server, which
        // shows that the request was sent.
        QCOMPARE(outcome.serverCode(), QStringLiteral("not_found"));
        const QList<SandboxRequest> journal = m_sandbox->server().journal();
        // Also protects the next line: a failed comparison leaves the test, so first() is not
        // called on an empty list.
        QCOMPARE(journal.size(), 1);
        QTEST(journal.first().segments, "segments");
    }
};

NORVIK_TEST_MAIN(TestBeneficiaryAndFavoriteRequests)
} // namespace TestBeneficiaryAndFavoriteRequestsScope
#include "TestBeneficiaryAndFavoriteRequests.moc"
