/*
 * Runs the account requests of a signed-in demo customer against the sandbox bank: movement pages,
 * movement details, statement lists and PDF downloads. Services go through callThrough, which
 * yields a CallOutcome; page and holdersOf turn its result into typed objects, while refusals are
 * checked by failure count and server code. Expected values are fixed demo data or are read from
 * the ledger of the same sandbox through m_sandbox. The tests build on the login made in initTest,
 * so a test for another customer has to log in again before its first call.
 */
#include "support/CallOutcome.h"
#include "support/SandboxFixture.h"
#include "support/SandboxTestCase.h"
#include "support/TestRegistry.h"

#include "client/core/BaseWrapper.h"
#include "client/models/accounts/AccountMovementsWrapper.h"
#include "client/models/accounts/ExtractResponseWrapper.h"
#include "client/models/accounts/ExtractWrapper.h"
#include "client/models/accounts/GenericDetailLineWrapper.h"
#include "client/models/accounts/GenericDetailWrapper.h"
#include "client/models/accounts/GenericLineGroupsWrapper.h"
#include "client/models/accounts/MovementWrapper.h"
#include "client/requests/accounts/AccountExtractService.h"
#include "client/requests/accounts/AccountMovementDetailsService.h"
#include "client/requests/accounts/AccountMovementsService.h"
#include "client/requests/accounts/ExtractDownloadService.h"
#include "client/requests/accounts/ListExtractsService.h"
#include "platform/http/HttpResponseSerializer.h"
#include "sandbox/SandboxBank.h"
#include "support/DemoCustomers.h"

#include <QPdfDocument>
#include <QSet>
#include <QTemporaryFile>
#include <QTest>

namespace TestMovementRequestsScope {

using namespace DemoCustomers;

// Sends one movements request and returns its page. The paging loops test the pointer as well as
// the list, so a call that yields no page ends them instead of being dereferenced.
std::shared_ptr<AccountMovementsWrapper> page(const std::shared_ptr<RestService> &service)
{
    return callThrough(service).model<AccountMovementsWrapper>();
}

// The text of the PDF's pages; empty when it does not open.
QString pdfText(const QByteArray &bytes)
{
    // Declared before the document, so it is destroyed after it and the file still exists for as
    // long as the document is open.
    QTemporaryFile file;
    // A short write counts as a failure. The flush is needed because the document opens the file
    // by its name and would miss bytes still held in this object's write buffer.
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return {};
    QPdfDocument document;
    if (document.load(file.fileName()) != QPdfDocument::Error::None)
        return {};
    QString text;
    for (int page = 0; page < document.pageCount(); ++page)
        text += document.getAllText(page).text();
    return text;
}

// Keeps the order of the reply. A result that holds no WrapperList gives an empty list, and an
// element of another type becomes a null entry, so the size still equals the number of elements
// received.
QList<std::shared_ptr<ExtractResponseWrapper>> holdersOf(const CallOutcome &outcome)
{
    QList<std::shared_ptr<ExtractResponseWrapper>> holders;
    for (const WrapperPtr &holder : outcome.result().value<WrapperList>())
        holders.append(std::dynamic_pointer_cast<ExtractResponseWrapper>(holder));
    return holders;
}

// Movements, movement details and statements against the stand-in bank over pinned HTTPS, after a real login.
class TestMovementRequests : public SandboxTestCase
{
    Q_OBJECT

protected:
    void initTest() override { QVERIFY(SandboxFixture::logIn(maria, mariaPassword)); }

private Q_SLOTS:
    // From the first page to the empty one after the last row, as the movements screen asks: every movement
    // once, newest first, with nothing left out.
    void pagedToTheEnd()
    {
        const QString account = QStringLiteral("A1001");
        const int total = int(m_sandbox->bank().ledger().account(maria, account)->movements.size());
        // Pins the size of the demo data, because the page count below depends on it: at 20 rows a
        // page, 250 rows make 12 full pages and one of 10, hence 13. The empty page that ends the
        // loop is not counted.
        QCOMPARE(total, 250);
        QStringList ids;
        QSet<QString> seen;
        std::shared_ptr<AccountMovementsWrapper> current = page(std::make_shared<AccountMovementsService>(account));
        int pages = 0;
        while (current && !current->movements.isEmpty()) {
            for (const auto &movement : current->movements) {
                // A repeated identifier ends the test here. Without this a cursor that failed to
                // advance would serve the same rows again and the loop would not end.
                QVERIFY2(!seen.contains(movement->identifier), qPrintable(movement->identifier));
                seen.insert(movement->identifier);
                ids.append(movement->identifier);
            }
            // The next request takes its position from the page just read. The call completes
            // before current is replaced, so the old page is still alive while the service is
            // built from it.
            current = page(std::make_shared<AccountMovementsService>(account, QVariantMap(), *current));
            ++pages;
        }
        // The loop also stops on a null page; this separates that case from the empty page
        // expected at the end.
        QVERIFY(current);
        QVERIFY(!current->hasMore);
        QCOMPARE(pages, 13);
        QCOMPARE(ids.size(), total);
        // Comparing by position proves the order as well as the content. The size check above
        // keeps ids.at(i) in range.
        for (int i = 0; i < total; ++i)
            QCOMPARE(ids.at(i), m_sandbox->bank().ledger().account(maria, account)->movements.at(i).id);
    }

    // Qt Test pairs this table with shortLists by name and runs the test once per row. The row
    // with 0 expects a page object with an empty list, not a failed call.
    void shortLists_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<int>("count");
        QTest::newRow("four movements") << "A1003" << 4;
        QTest::newRow("none") << "A1005" << 0;
    }
    void shortLists()
    {
        QFETCH(QString, account);
        QFETCH(int, count);
        const auto first = page(std::make_shared<AccountMovementsService>(account));
        QVERIFY(first);
        QCOMPARE(first->movements.size(), count);
        QVERIFY(!first->hasMore);
    }

    // Every row of the demo is complete, page after page: its dates, and a type code that gives its type. (Rows
    // that leave fields out are read as the record tests show.)
    void movementsAreComplete()
    {
        std::shared_ptr<AccountMovementsWrapper> current =
            page(std::make_shared<AccountMovementsService>(QStringLiteral("A1001")));
        QList<std::shared_ptr<MovementWrapper>> all;
        while (current && !current->movements.isEmpty()) {
            all += current->movements;
            current = page(std::make_shared<AccountMovementsService>(QStringLiteral("A1001"), QVariantMap(), *current));
        }
        // Without rows the loop below would pass without checking anything.
        QVERIFY(all.size() > 20);
        for (const auto &movement : all) {
            // Validity alone is not enough: a date equal to distantPast is refused too. The
            // identifier is printed on failure to show which row it was.
            QVERIFY2(movement->date.isValid() && movement->date != BaseWrapper::distantPast(),
                     qPrintable(movement->identifier));
            QVERIFY(movement->transactionDate != BaseWrapper::distantPast());
            QVERIFY(movement->releaseDatePosition.isValid());
            QVERIFY(!movement->operationTypeCode.isNull());
            // The expected type comes from the same mapping function, so this checks that the
            // row's type agrees with its code, not that the mapping itself is right.
            QCOMPARE(movement->movementType, MovementWrapper::movementTypeForCode(movement->operationTypeCode));
        }
    }

    void filteredFirstPage()
    {
        const QVariantMap filters{{QStringLiteral("beginDate"), QStringLiteral("2024-04-01T00:00:00.000Z")},
                                  {QStringLiteral("endDate"), QStringLiteral("2024-04-30T23:59:59.999Z")},
                                  {QStringLiteral("movementTransferType"), QStringLiteral("2")}};
        const auto first = page(std::make_shared<AccountMovementsService>(QStringLiteral("A1001"), filters));
        QVERIFY(first);
        // An empty page would satisfy the loop below without testing the filters.
        QVERIFY(!first->movements.isEmpty());
        for (const auto &movement : first->movements) {
            // Amounts are strings, so the sign is read from the first character. With
            // movementTransferType 2 no amount on this page may start with a minus.
            QVERIFY(!movement->amount.startsWith(u'-'));
            QCOMPARE(movement->releaseDatePosition.date().month(), 4);
        }
    }

    // Another customer's account and an unknown one must give the same code, so the reply does not
    // reveal that A2001 exists. Bad query values are told apart from these as invalid_request.
    void movementRefusals_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QVariantMap>("query");
        QTest::addColumn<QString>("code");
        QTest::newRow("another customer's account") << "A2001" << QVariantMap() << "not_found";
        QTest::newRow("an unknown account") << "A9999" << QVariantMap() << "not_found";
        QTest::newRow("a cursor that names no movement")
            << "A1001" << QVariantMap{{"releaseDatePosition", "2001-01-01T00:00:00.000Z"}, {"orderNumberPosition", "7"}}
            << "invalid_request";
        QTest::newRow("an unreadable date") << "A1001" << QVariantMap{{"beginDate", "yesterday"}} << "invalid_request";
    }
    void movementRefusals()
    {
        QFETCH(QString, account);
        QFETCH(QVariantMap, query);
        QFETCH(QString, code);
        const CallOutcome outcome = callThrough(std::make_shared<AccountMovementsService>(account, query));
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.serverCode(), code);
    }

    // The detail screen sends the movement's cursor date written back in the service format.
    void movementDetail()
    {
        const auto first = page(std::make_shared<AccountMovementsService>(QStringLiteral("A1001")));
        // A reference into an object owned by first, which therefore has to stay in scope until
        // the last use of movement.
        const MovementWrapper &movement = *first->movements.at(2);
        const QString release = BaseWrapper::dateToString(movement.releaseDatePosition);
        const CallOutcome outcome = callThrough(std::make_shared<AccountMovementDetailsService>(
            QStringLiteral("A1001"), movement.identifier, release, movement.orderNumberPosition));
        QCOMPARE(outcome.successes(), 1);
        const auto detail = outcome.model<GenericDetailWrapper>();
        QCOMPARE(detail->lineGroups.size(), 1);
        QCOMPARE(detail->lineGroups.first()->lines.first()->lineValue, movement.movementDescription);
        QCOMPARE(detail->lineGroups.first()->lines.at(1)->lineDecimal, movement.amount);

        // The identifier is the right one, but the date differs and the order number is empty. The
        // expected not_found shows that the identifier alone does not select a movement.
        const CallOutcome wrongDate = callThrough(std::make_shared<AccountMovementDetailsService>(
            QStringLiteral("A1001"), movement.identifier, QStringLiteral("2001-01-01T00:00:00.000Z"), QString()));
        QCOMPARE(wrongDate.serverCode(), QStringLiteral("not_found"));
    }

    void statementsListedAndOpened()
    {
        const CallOutcome listed = callThrough(std::make_shared<ListExtractsService>());
        QCOMPARE(listed.successes(), 1);
        const auto holders = holdersOf(listed);
        QCOMPARE(holders.size(), 1);
        QCOMPARE(holders.first()->externalId, QStringLiteral("CLI-G1001"));
        QCOMPARE(holders.first()->extracts.size(), 4);
        const ExtractWrapper &statement = *holders.first()->extracts.first();
        QCOMPARE(statement.fileName, QStringLiteral("Extracto Conta à Ordem 04/2024.pdf"));
        QVERIFY(statement.emissionDate.isValid());

        // Both arguments come from the list reply, so this follows the path from listing to
        // opening rather than using a name written into the test.
        const CallOutcome download =
            callThrough(std::make_shared<ExtractDownloadService>(holders.first()->externalId, statement.fileName));
        QCOMPARE(download.successes(), 1);
        QVERIFY(download.result().toByteArray().startsWith("%PDF-"));
        QVERIFY(pdfText(download.result().toByteArray()).contains(QStringLiteral("00012345678901")));
        // Has to be read before another request is sent, since it takes the last journal entry to
        // be the download.
        const SandboxRequest received = m_sandbox->server().journal().last();
        // The file name contains a slash, in 04/2024. Three segments (extracts, the holder and the
        // name) show that the slash was sent as part of the name; as a separator it would have
        // made four.
        QCOMPARE(received.segments.size(), 3);
        QCOMPARE(received.args.value(QStringLiteral("fileName")), statement.fileName);
    }

    void companyStatementHolders()
    {
        // Replaces the login from initTest. The company's reply has two holders, and the one
        // without statements is still listed, with an empty list.
        QVERIFY(SandboxFixture::logIn(joao, joaoPassword));
        const auto holders = holdersOf(callThrough(std::make_shared<ListExtractsService>()));
        QCOMPARE(holders.size(), 2);
        QCOMPARE(holders.first()->extracts.size(), 1);
        QVERIFY(holders.last()->extracts.isEmpty());
    }

    void downloadRefusals_data()
    {
        QTest::addColumn<QString>("externalId");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("an unknown file") << "CLI-G1001"
                                         << "Extracto Conta à Ordem 01/1999.pdf";
        QTest::newRow("another customer's holder") << "CLI-G2001"
                                                   << "Extracto Conta Corrente Tecnomar 04/2024.pdf";
        // The two dots must be looked up as a file name that does not exist, not followed as a
        // step up the path.
        QTest::newRow("a name that climbs") << "CLI-G1001"
                                            << "..";
    }
    void downloadRefusals()
    {
        QFETCH(QString, externalId);
        QFETCH(QString, fileName);
        const CallOutcome outcome = callThrough(std::make_shared<ExtractDownloadService>(externalId, fileName));
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.serverCode(), QStringLiteral("not_found"));
    }

    // Statements and extracts that are not PDFs fail, whatever their content type says.
    void documentsThatAreNotPdfs_data()
    {
        // True selects the statement download and false the account extract, so both services are
        // held to the same rule. The last row has the right content type but no bytes at all.
        QTest::addColumn<bool>("statement");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        const QByteArray page("<html><body>Manutenção</body></html>");
        const QByteArray json(R"({"code":"ok","data":{}})");
        QTest::newRow("statement, a page marked as a PDF") << true << QByteArray("application/pdf") << page;
        QTest::newRow("statement, JSON") << true << QByteArray("application/json") << json;
        QTest::newRow("account extract, a page marked as a PDF") << false << QByteArray("application/pdf") << page;
        QTest::newRow("account extract, empty") << false << QByteArray("application/pdf") << QByteArray();
    }
    void documentsThatAreNotPdfs()
    {
        QFETCH(bool, statement);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        const QString fileName = QStringLiteral("Extracto Conta à Ordem 04/2024.pdf");
        const QString number = QStringLiteral("00012345678901");
        const QString path = statement ? QStringLiteral("extracts/{externalId}/{fileName}")
                                       : QStringLiteral("accounts/{accountNumber}/extract");
        // The fault is registered under the route template, placeholders included, so it has to
        // name the endpoint that the service chosen below calls.
        m_sandbox->server().setFault("GET", path, {.contentType = contentType, .body = body});
        // The two branches make shared pointers to different classes. Converting one to the base
        // type gives the conditional expression a common type.
        const std::shared_ptr<RestService> service = statement
            ? std::shared_ptr<RestService>(
                std::make_shared<ExtractDownloadService>(QStringLiteral("CLI-G1001"), fileName))
            : std::make_shared<AccountExtractService>(number, QVariantMap());
        const CallOutcome outcome = callThrough(service);
        QCOMPARE(outcome.failures(), 1);
        // An error number has a meaning only within its domain, so both are compared.
        QCOMPARE(outcome.error().domain(), HttpResponseSerializer::errorDomain);
        QCOMPARE(outcome.error().code(), HttpResponseSerializer::NotADocument);
    }

    void accountExtract()
    {
        const QVariantMap period{{QStringLiteral("beginDate"), QStringLiteral("2024-04-01T00:00:00.000Z")},
                                 {QStringLiteral("endDate"), QStringLiteral("2024-04-30T00:00:00.000Z")}};
        const CallOutcome outcome =
            callThrough(std::make_shared<AccountExtractService>(QStringLiteral("00012345678901"), period));
        QCOMPARE(outcome.successes(), 1);
        // The searched text is beginDate, 2024-04-01, written as day, month and two-digit year.
        // The extract is requested by full account number, while the movements requests use
        // identifiers such as A1001.
        QVERIFY(pdfText(outcome.result().toByteArray()).contains(QStringLiteral("01-04-24")));
        const CallOutcome foreign =
            callThrough(std::make_shared<AccountExtractService>(QStringLiteral("00045678901234"), QVariantMap()));
        QCOMPARE(foreign.serverCode(), QStringLiteral("not_found"));
    }
};

// Q_OBJECT is used in a .cpp, so the moc output has to be included at the end of it. The include
// stays outside the namespace because moc writes the qualified class name itself.
NORVIK_TEST_MAIN(TestMovementRequests)
} // namespace TestMovementRequestsScope
#include "TestMovementRequests.moc"
