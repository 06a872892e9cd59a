// The operations requests end to end against the stand-in bank over pinned HTTPS, after a real login: the
// history paged and filtered, states and types, detail documents, receipts, and a company's pending operations
// grouped, signed, withdrawn and deleted; and the requests that must not go out.
#include "client/core/ErrorCodes.h"
#include "client/models/accounts/GenericDetailLineWrapper.h"
#include "client/models/accounts/GenericDetailWrapper.h"
#include "client/models/accounts/GenericLineGroupsWrapper.h"
#include "client/models/operations/BatchOperationFileWrapper.h"
#include "client/models/operations/OperationResponse.h"
#include "client/models/operations/OperationSigningMemberWrapper.h"
#include "client/models/operations/OperationSigningResultWrapper.h"
#include "client/models/operations/OperationStatusWrapper.h"
#include "client/models/operations/OperationTypeWrapper.h"
#include "client/models/operations/OperationsWrapper.h"
#include "client/models/operations/PendingOperationGroupWrapper.h"
#include "client/models/operations/PendingOperationResponse.h"
#include "client/models/operations/PendingOperationWrapper.h"
#include "client/models/profile/ChannelWrapper.h"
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
#include "sandbox/SandboxBank.h"
#include "support/CallOutcome.h"
#include "support/DemoCustomers.h"
#include "support/MakeRequest.h"
#include "support/SandboxFixture.h"
#include "support/SandboxTestCase.h"
#include "support/TestRegistry.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QTest>

namespace TestOperationRequestsScope {

using namespace Qt::StringLiterals;

using namespace DemoCustomers;

// With no filters this asks for the first page of the whole history. Each call sends a new
// request, so calling it again after an operation has run shows the new state.
std::shared_ptr<OperationResponse> page(const QVariantMap &filters = {})
{
    return callThrough(std::make_shared<ListOperationsService>(filters)).model<OperationResponse>();
}

// Fetches the list anew on each call. Tests that sign, withdraw or delete call it again afterwards
// to see what the bank recorded, since objects from an earlier reply are not refreshed.
std::shared_ptr<PendingOperationResponse> pendingList()
{
    return callThrough(std::make_shared<PendingApprovalOperationsService>()).model<PendingOperationResponse>();
}

// Keeps the order of the list, so comparisons made with it check the sequence as well as the
// members.
QStringList idsOf(const QList<std::shared_ptr<PendingOperationWrapper>> &operations)
{
    QStringList ids;
    for (const auto &operation : operations)
        ids.append(operation->operationId);
    return ids;
}

// Returns the first match, or null when the operation is not in the list. The result shares
// ownership, so it stays usable after a temporary response such as *pendingList() is gone.
std::shared_ptr<PendingOperationWrapper> pendingWithId(const PendingOperationResponse &response, const QString &id)
{
    for (const auto &operation : response.list) {
        if (operation->operationId == id)
            return operation;
    }
    return nullptr;
}

// Unlike a suite with one shared login, the tests here log in themselves, because some need the
// private customer and others the company. tecnomar() returns a reference into the live ledger of
// the bank, so values needed for a later comparison have to be copied before the request is sent.
class TestOperationRequests : public SandboxTestCase
{
    Q_OBJECT

    SandboxAccessGroup &tecnomar() { return *m_sandbox->bank().ledger().group(joao, u"G2001"_s); }

private Q_SLOTS:
    void historyIsPagedByNumberToItsEnd()
    {
        QVERIFY(SandboxFixture::logIn(maria, mariaPassword));
        QList<int> sizes;
        QStringList ids;
        std::shared_ptr<OperationResponse> reply = page();
        // The first reply was fetched without a page number, so numbering goes on from 2. The loop
        // ends on the page without hasMore, or on a null reply, in which case the list of sizes
        // comes out too short and the comparison below fails.
        for (int number = 2; reply; ++number) {
            sizes.append(reply->operations.size());
            for (const auto &operation : reply->operations)
                ids.append(operation->identifier);
            if (!reply->hasMore())
                break;
            reply = page({{u"pageNumber"_s, QString::number(number)}});
        }
        // 20, 20 and 7 make 47 operations. The short last page must be the one that reports no
        // more, or a fourth size would appear here.
        QCOMPARE(sizes, (QList<int>{20, 20, 7}));
        QVERIFY(!m_sandbox->server().journal().first().query.contains(u"pageNumber"_s));
        QCOMPARE(ids.first(), u"O1002"_s);
        // The set drops duplicates, so equal sizes mean that no operation was served on two pages.
        QCOMPARE(ids.size(), QSet<QString>(ids.cbegin(), ids.cend()).size());

        const auto first = page()->operations.first();
        QCOMPARE(first->operationDescription, u"Pagamento EDM Credelec"_s);
        QCOMPARE(first->operationType->typeId, 21);
        QCOMPARE(first->stateId, u"1"_s);
        QCOMPARE(first->stateDescription, u"Executada"_s);
        QCOMPARE(first->channel->channelDescription, u"Internet"_s);
        // Converted to UTC so that the expected time of 10:12 does not depend on the time zone of
        // the machine running the test.
        QCOMPARE(first->startDate.toUTC(), QDateTime(QDate(2024, 5, 9), QTime(10, 12), Qt::UTC));
        QVERIFY(first->endDate.isValid());
        QVERIFY(first->hasReceipt());
    }

    // The filters column is what is sent; from, to and state say the same in a form the test can
    // evaluate itself. An invalid QDateTime means no bound and an empty string means any state, so
    // the rejected row leaves both dates open.
    void historyIsFiltered_data()
    {
        QTest::addColumn<QVariantMap>("filters");
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("to");
        QTest::addColumn<QString>("state");
        const QDateTime april(QDate(2024, 4, 1), QTime(0, 0), Qt::UTC);
        const QDateTime aprilEnd(QDate(2024, 4, 30), QTime(23, 59, 59), Qt::UTC);
        QTest::newRow("dates") << QVariantMap{{u"beginDate"_s, u"2024-04-01T00:00:00.000Z"_s},
                                              {u"endDate"_s, u"2024-04-30T23:59:59.000Z"_s}}
                               << april << aprilEnd << QString();
        QTest::newRow("rejected") << QVariantMap{{u"status"_s, u"3"_s}} << QDateTime() << QDateTime() << u"3"_s;
        QTest::newRow("in progress, in April") << QVariantMap{{u"status"_s, u"2"_s},
                                                              {u"beginDate"_s, u"2024-04-01T00:00:00.000Z"_s},
                                                              {u"endDate"_s, u"2024-04-30T23:59:59.000Z"_s}}
                                               << april << aprilEnd << u"2"_s;
    }
    void historyIsFiltered()
    {
        QFETCH(QVariantMap, filters);
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, to);
        QFETCH(QString, state);
        QVERIFY(SandboxFixture::logIn(maria, mariaPassword));
        int expected = 0;
        for (const SandboxOperation &operation : m_sandbox->bank().ledger().group(maria, u"G1001"_s)->operations) {
            // Counts the matching operations in the ledger with both bounds inclusive. For the
            // April rows that is from 00:00:00 on the 1st to 23:59:59 on the 30th, as in the
            // filter strings.
            if ((!from.isValid() || operation.date >= from) && (!to.isValid() || operation.date <= to)
                && (state.isEmpty() || QString::number(operation.state) == state))
                ++expected;
        }
        // Keeps the comparison meaningful. Zero matches would leave the loop below nothing to
        // check, and 20 or more could fill the page, so that its size or hasMore no longer shows
        // whether the filter worked.
        QVERIFY(expected > 0 && expected < 20);
        const auto reply = page(filters);
        QVERIFY(reply);
        QCOMPARE(reply->operations.size(), expected);
        QVERIFY(!reply->hasMore());
        for (const auto &operation : reply->operations) {
            QVERIFY(!from.isValid() || operation->startDate >= from);
            QVERIFY(!to.isValid() || operation->startDate <= to);
            QVERIFY(state.isEmpty() || operation->stateId == state);
            // Ties the receipt to the state in both directions: state 1 must have one, and the
            // rejected and in-progress rows must not.
            QCOMPARE(operation->hasReceipt(), operation->stateId == u"1");
        }
    }

    void statusesAndTypes()
    {
        QVERIFY(SandboxFixture::logIn(maria, mariaPassword));
        const auto statuses =
            listOf<OperationStatusWrapper>(callThrough(std::make_shared<ListOperationStatusService>()));
        QStringList described;
        for (const auto &status : statuses)
            described.append(status->identifier + u' ' + status->statusDescription);
        QCOMPARE(described, (QStringList{"1 Executada", "2 Em processamento", "3 Rejeitada"}));

        // The order of the two flags matters, as both are plain booleans. Identifiers are
        // collected in reply order, so the comparisons below check the sequence too.
        const auto typeIds = [](bool favoritable, bool listed) {
            QList<qint64> ids;
            for (const auto &type : listOf<OperationTypeWrapper>(
                     callThrough(std::make_shared<ListOperationsTypeService>(favoritable, listed))))
                ids.append(type->typeId);
            return ids;
        };
        QCOMPARE(typeIds(false, false), (QList<qint64>{12, 21, 31, 74, 75, 88}));
        QCOMPARE(typeIds(true, true), (QList<qint64>{12, 21, 31}));
        // The flags do not simply narrow the list. Type 31 is returned when both are set but not
        // when only listed is, while 74 and 75 behave the other way round.
        QCOMPARE(typeIds(false, true), (QList<qint64>{12, 21, 74, 75}));
    }

    void detailDocuments_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("groups");
        // A transfer of the history also names its beneficiary in a second group.
        QTest::newRow("an operation of the history") << maria << mariaPassword << u"O1001"_s << u"Executada"_s << 2;
        QTest::newRow("a pending operation") << joao << joaoPassword << u"O2007"_s << u"Aguarda assinaturas"_s << 1;
    }
    void detailDocuments()
    {
        QFETCH(QString, username);
        QFETCH(QString, password);
        QFETCH(QString, id);
        QFETCH(QString, state);
        QFETCH(int, groups);
        QVERIFY(SandboxFixture::logIn(username, password));
        const auto detail = callThrough(std::make_shared<GetOperationDetailService>(id)).model<GenericDetailWrapper>();
        QVERIFY(detail);
        QCOMPARE(detail->lineGroups.size(), groups);
        QStringList values;
        // Only the first group is read. Its first line must hold the identifier and its last the
        // state, so the beneficiary group of the transfer cannot shift the line taken as last.
        for (const auto &line : detail->lineGroups.first()->lines)
            values.append(line->lineValue);
        QCOMPARE(values.first(), id);
        QCOMPARE(values.last(), state);
    }

    // The segments column states how the identifier must arrive: as one path segment between
    // operations and generic, whatever characters it contains.
    void detailOfAnOperationNotTheCustomers_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("segments");
        QTest::newRow("another customer's") << u"O2002"_s << QStringList{"operations", "O2002", "generic"};
        QTest::newRow("unknown") << u"O9999"_s << QStringList{"operations", "O9999", "generic"};
        // If this path were resolved as a relative one, it would lead to O1002, which belongs to
        // this customer, and the call would succeed. The expected not_found and the single segment
        // show that the identifier is taken literally.
        QTest::newRow("with / and ..") << u"O1001/../O1002"_s << QStringList{"operations", "O1001/../O1002", "generic"};
        // A bare pair of dots is expected in the journal in escaped form, so it is not dropped
        // from the path as a step up.
        QTest::newRow("..") << u".."_s << QStringList{"operations", "%2E%2E", "generic"};
    }
    void detailOfAnOperationNotTheCustomers()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, segments);
        QVERIFY(SandboxFixture::logIn(maria, mariaPassword));
        const CallOutcome outcome = callThrough(std::make_shared<GetOperationDetailService>(id));
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.serverCode(), u"not_found"_s);
        QCOMPARE(m_sandbox->server().journal().last().segments, segments);
    }

    void receiptIsAPdf()
    {
        QVERIFY(SandboxFixture::logIn(maria, mariaPassword));
        const CallOutcome outcome = callThrough(std::make_shared<OperationRecipeService>(u"O1001"_s));
        QCOMPARE(outcome.successes(), 1);
        // QBuffer works on a pointer to this array, so it must be a named, non-const variable.
        // Array and buffer are declared before the document and so outlive it.
        QByteArray bytes = outcome.result().toByteArray();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument document;
        document.load(&buffer);
        // Loading from a device returns no result, so success is read from the status. The macro
        // keeps processing events until the document is ready or its timeout runs out; the text
        // must not be read before that.
        QTRY_COMPARE(document.status(), QPdfDocument::Status::Ready);
        const QString text = document.getAllText(0).text();
        QVERIFY2(text.contains(u"O1001") && text.contains(u"5.000,00 MZN"), qPrintable(text));

        // O2001 is not this customer's operation, so its receipt is refused as if it did not
        // exist.
        const CallOutcome another = callThrough(std::make_shared<OperationRecipeService>(u"O2001"_s));
        QCOMPARE(another.failures(), 1);
        QCOMPARE(another.serverCode(), u"not_found"_s);
    }

    // A 200 reply that is not a PDF never reaches the preview: the call fails, the server's message kept.
    void aReceiptThatIsNotAPdfFails_data()
    {
        // The JSON row carries a code that must survive in the outcome although the reply is
        // marked as a PDF. The HTML row has no code to read, so an empty one is expected.
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("code");
        QTest::newRow("a JSON error marked as a PDF")
            << QByteArray("application/pdf") << QByteArray(R"({"code":"receipt_unavailable","message":"Indisponível"})")
            << u"receipt_unavailable"_s;
        QTest::newRow("an HTML page") << QByteArray("text/html") << QByteArray("<html>erro</html>") << QString();
    }
    void aReceiptThatIsNotAPdfFails()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, code);
        QVERIFY(SandboxFixture::logIn(maria, mariaPassword));
        // The status is 200 on purpose: the failure has to come from the content, not from the
        // HTTP status.
        m_sandbox->server().setFault("GET", u"operations/generateReceipt"_s,
                                     SandboxFault{.status = 200, .contentType = contentType, .body = body});
        const CallOutcome outcome = callThrough(std::make_shared<OperationRecipeService>(u"O1001"_s));
        // Checks that the outcome is reported once, so a reply rejected for its content does not
        // also arrive as a success.
        QCOMPARE(outcome.calls(), 1);
        QCOMPARE(outcome.failures(), 1);
        QVERIFY(ErrorCodes::notADocument.matches(outcome.error()));
        QCOMPARE(outcome.serverCode(), code);
    }

    void receiptsByEmailAndSms_data()
    {
        // The column holds a function rather than a finished service. Qt Test fills the table
        // before it runs the rows, so this delays building the service until the test body has
        // logged in.
        QTest::addColumn<MakeRequest>("make");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        QTest::newRow("e-mail") << MakeRequest([] {
            return std::make_shared<RequestEmailReceiptService>(u"O1001"_s, u"maria@example.mz"_s, u"Recibo"_s);
        }) << u"operations/O1001/notification/email"_s
                                << R"({"email":"maria@example.mz","subject":"Recibo"})";
        QTest::newRow("SMS") << MakeRequest(
            [] { return std::make_shared<RequestSMSReceiptService>(u"O1001"_s, u"+258841234567"_s); })
                             << u"operations/O1001/notification/sms"_s << R"({"phoneNumber":"+258841234567"})";
    }
    void receiptsByEmailAndSms()
    {
        QFETCH(MakeRequest, make);
        QFETCH(QString, path);
        QFETCH(QString, body);
        QVERIFY(SandboxFixture::logIn(maria, mariaPassword));
        const CallOutcome outcome = callThrough(make());
        QCOMPARE(outcome.successes(), 1);
        const auto reply = RestService::dictionary(outcome.result());
        QVERIFY(reply);
        QCOMPARE(reply->value(u"code").toString(), u"ok"_s);
        // The body is compared as text, so key order and spacing count, not just the values. The
        // request is looked up by its path.
        QCOMPARE(QString::fromUtf8(m_sandbox->last(path).body), body);
    }

    // Each row leaves out one required value, either as a null string or as an empty list of
    // identifiers. The last two matter most, since a deletion or withdrawal sent without
    // identifiers would not say what it applies to.
    void requiredValuesAreRefusedBeforeSending_data()
    {
        QTest::addColumn<MakeRequest>("make");
        QTest::newRow("e-mail without an address") << MakeRequest(
            [] { return std::make_shared<RequestEmailReceiptService>(u"O1001"_s, QString(), u"Recibo"_s); });
        QTest::newRow("e-mail without a subject") << MakeRequest(
            [] { return std::make_shared<RequestEmailReceiptService>(u"O1001"_s, u"maria@example.mz"_s, QString()); });
        QTest::newRow("SMS without a number")
            << MakeRequest([] { return std::make_shared<RequestSMSReceiptService>(u"O1001"_s, QString()); });
        QTest::newRow("withdrawal without ids")
            << MakeRequest([] { return std::make_shared<OperationUnsignService>(QStringList()); });
        QTest::newRow("deletion without ids")
            << MakeRequest([] { return std::make_shared<DeletePendingOperationsService>(QStringList()); });
    }
    void requiredValuesAreRefusedBeforeSending()
    {
        QFETCH(MakeRequest, make);
        QVERIFY(SandboxFixture::logIn(joao, joaoPassword));
        // Cleared after the login, so that an empty journal at the end proves that the request
        // under test was not sent.
        m_sandbox->server().clearJournal();
        // A full copy of the ledger, not a reference; otherwise the comparison at the end would
        // compare the ledger with itself.
        const SandboxLedger before = m_sandbox->bank().ledger();
        const CallOutcome outcome = callThrough(make());
        QCOMPARE(outcome.calls(), 1);
        QCOMPARE(outcome.failures(), 1);
        QVERIFY(ErrorCodes::missingRequiredValue.matches(outcome.error()));
        QVERIFY(m_sandbox->server().journal().isEmpty());
        QVERIFY(m_sandbox->bank().ledger() == before);
    }

    // The services refuse an empty list on the client, so these cases cannot reach the bank
    // through them. This table describes raw requests instead; its last row has an id key with an
    // empty value, which must count as no identifier.
    void theStandInRefusesDeletesWithoutIds_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QVariantMap>("query");
        QTest::newRow("withdrawal") << u"operations/signed/signature"_s << QVariantMap();
        QTest::newRow("deletion") << u"operations"_s << QVariantMap();
        QTest::newRow("deletion with an empty id") << u"operations"_s << QVariantMap{{u"id"_s, QString()}};
    }
    void theStandInRefusesDeletesWithoutIds()
    {
        QFETCH(QString, path);
        QFETCH(QVariantMap, query);
        QVERIFY(SandboxFixture::logIn(joao, joaoPassword));
        const SandboxLedger before = m_sandbox->bank().ledger();
        // Sends the method and path directly, bypassing the service classes and their check for
        // missing values.
        const CallOutcome outcome = SandboxFixture::call("DELETE", path, query);
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.serverCode(), u"invalid_request"_s);
        QVERIFY(m_sandbox->bank().ledger() == before);
    }

    void pendingOperationsGroupBySourceAccount()
    {
        QVERIFY(SandboxFixture::logIn(joao, joaoPassword));
        const auto reply = pendingList();
        QVERIFY(reply);
        QCOMPARE(reply->defaultAccountWeight, 50);

        // As the approvals list does it: one group per source account, in reply order.
        QList<std::shared_ptr<PendingOperationGroupWrapper>> groups;
        for (const auto &operation : reply->list) {
            // A linear search over a list keeps the groups in the order in which their accounts
            // first appear, which the comparison below relies on.
            const auto found = std::find_if(groups.cbegin(), groups.cend(), [&](const auto &group) {
                return group->sourceAccountNumber == operation->sourceAccountNumber;
            });
            // The constructor already takes in the operation it is given, so addOperation is
            // called only for later ones. For the first account O2002 creates the group and O2003
            // joins it, which gives O2002,O2003 without a repeat.
            if (found == groups.cend())
                groups.append(std::make_shared<PendingOperationGroupWrapper>(operation));
            else
                (*found)->addOperation(operation);
        }
        QStringList grouped;
        for (const auto &group : groups)
            grouped.append(group->sourceAccountNumber + u':' + idsOf(group->operations).join(u','));
        QCOMPARE(
            grouped,
            (QStringList{"00045678901234:O2002,O2003", "00045678901241:O2004,O2005", "00045678901258:O2006,O2007"}));
        // The available balance, which the selection is checked against; the book balance is 2450918.75.
        QCOMPARE(groups.first()->balance, u"2398000.00"_s);
        QCOMPARE(groups.first()->currency, u"MZN"_s);

        const auto batch = pendingWithId(*reply, u"O2003"_s);
        QVERIFY(batch->batchOperation);
        QCOMPARE(batch->batchOperation->entryCount, u"42"_s);
        QCOMPARE(batch->batchOperation->originalFileName, u"salarios_maio_2024.csv"_s);
        QCOMPARE(batch->amount, u"1850000.00"_s);
        QVERIFY(batch->bulkOperation);
        // The type is a string here, whereas operations of the history carry it as a number in
        // operationType->typeId.
        QCOMPARE(batch->operationType, u"74"_s);
        QCOMPARE(pendingWithId(*reply, u"O2005"_s)->destinationType, u"75"_s);

        const auto signers = pendingWithId(*reply, u"O2007"_s)->signatureList;
        QStringList described;
        // Builds one line per signer from weight, whether a valid date marks a signature, and
        // whether the signer is the customer logged in.
        for (const auto &member : signers)
            described.append(member->weightDescription + (member->date.isValid() ? u" signed"_s : u" pending"_s)
                             + (member->isUser() ? u" me"_s : QString()));
        QCOMPARE(described, (QStringList{"50 signed", "30 signed", "20 pending me", "0 pending"}));
        // The signed weights are 50 and 30, and this customer's 20 brings them to 100. That is why
        // the own signature is needed and no other is, even though a signer of weight 0 is still
        // pending.
        QVERIFY(pendingWithId(*reply, u"O2007"_s)->needsOwnSignature);
        QVERIFY(!pendingWithId(*reply, u"O2007"_s)->needsOtherSignatures);
        QVERIFY(!pendingWithId(*reply, u"O2006"_s)->needsOwnSignature);
    }

    void twoOperationsSignedOneFails()
    {
        QVERIFY(SandboxFixture::logIn(joao, joaoPassword));
        // Copied by value before signing, because the account reached through tecnomar() changes
        // when the operation runs.
        const Decimal treasury = SandboxLedger::account(tecnomar(), u"A2003"_s)->balance;
        const CallOutcome outcome =
            callThrough(std::make_shared<OperationSignService>(QStringList{u"O2007"_s, u"O2004"_s}));
        // The call as a whole succeeds although one item fails. Failures of single operations are
        // reported in failedItems with their motive, so success of the call does not mean that
        // every operation was signed.
        QCOMPARE(outcome.successes(), 1);
        const auto result = outcome.model<OperationSigningResultWrapper>();
        QVERIFY(result);
        QCOMPARE(idsOf(result->sucessfulItems), QStringList{u"O2007"_s});
        QCOMPARE(idsOf(result->failedItems), QStringList{u"O2004"_s});
        QCOMPARE(result->failedItems.first()->motive, u"Saldo insuficiente para realizar esta operação."_s);

        // The completed one ran: it left the list and heads the history, its debit posted.
        const auto after = pendingList();
        QCOMPARE(idsOf(after->list), (QStringList{"O2002", "O2003", "O2004", "O2005", "O2006"}));
        // The refused operation stays in the list, and its last signer still has no date: the
        // failed attempt left no signature behind.
        QVERIFY(!pendingWithId(*after, u"O2004"_s)->signatureList.last()->date.isValid());
        QCOMPARE(page()->operations.first()->identifier, u"O2007"_s);
        // Only O2007 may have moved money: the balance drops by exactly its 18500, with nothing
        // taken for O2004.
        QCOMPARE(SandboxLedger::account(tecnomar(), u"A2003"_s)->balance, treasury - Decimal::fromString(u"18500"_s));
    }

    void aSignatureThatDoesNotCompleteIsRecorded()
    {
        QVERIFY(SandboxFixture::logIn(joao, joaoPassword));
        const auto result = callThrough(std::make_shared<OperationSignService>(QStringList{u"O2002"_s}))
                                .model<OperationSigningResultWrapper>();
        QVERIFY(result);
        // Listed as successful because the signature was accepted, not because the operation ran.
        // O2002 needs further signatures, so it must still be found in the pending list
        // afterwards.
        QCOMPARE(idsOf(result->sucessfulItems), QStringList{u"O2002"_s});
        const auto signedOne = pendingWithId(*pendingList(), u"O2002"_s);
        QVERIFY(signedOne);
        // In this operation the customer is the second signer; checking isUser first makes sure
        // the date read next is the right one.
        QVERIFY(signedOne->signatureList.at(1)->isUser());
        QVERIFY(signedOne->signatureList.at(1)->date.isValid());
        QVERIFY(!signedOne->needsOwnSignature);
    }

    void aLargeSignatureIsChallenged()
    {
        QVERIFY(SandboxFixture::logIn(joao, joaoPassword));
        // Lowers the limit below the 18500 that O2007 debits. In twoOperationsSignedOneFails the
        // same signature goes through without a challenge.
        m_sandbox->bank().setDebitChallengeThreshold(Decimal(10000));
        const SandboxLedger before = m_sandbox->bank().ledger();
        const CallOutcome outcome = callThrough(std::make_shared<OperationSignService>(QStringList{u"O2007"_s}));
        QCOMPARE(outcome.failures(), 1); // no screen here to answer the SMS challenge
        QVERIFY(ErrorCodes::challengeNotShown.matches(outcome.error()));
        // A signature that ends at the challenge must leave no trace, neither a signing date nor a
        // debit.
        QVERIFY(m_sandbox->bank().ledger() == before);
    }

    void aSignatureIsWithdrawn()
    {
        QVERIFY(SandboxFixture::logIn(joao, joaoPassword));
        // Confirms the starting point: the customer has already signed O2006, so there is
        // something to withdraw.
        QVERIFY(!pendingWithId(*pendingList(), u"O2006"_s)->needsOwnSignature);
        const CallOutcome outcome = callThrough(std::make_shared<OperationUnsignService>(QStringList{u"O2006"_s}));
        QCOMPARE(outcome.successes(), 1);
        // Fetched again, because the withdrawal has to show in the bank's list: the signer entry
        // remains, its date is gone and the own signature is needed once more.
        const auto operation = pendingWithId(*pendingList(), u"O2006"_s);
        QVERIFY(operation);
        const auto me = operation->signatureList.first();
        QVERIFY(me->isUser());
        QVERIFY(!me->date.isValid());
        QVERIFY(operation->needsOwnSignature);

        // The first call removed the only signature this customer had on O2006, so a second
        // withdrawal is an invalid request and not a silent success.
        const CallOutcome again = callThrough(std::make_shared<OperationUnsignService>(QStringList{u"O2006"_s}));
        QCOMPARE(again.serverCode(), u"invalid_request"_s);
    }

    void pendingOperationsAreDeleted()
    {
        QVERIFY(SandboxFixture::logIn(joao, joaoPassword));
        const CallOutcome outcome =
            callThrough(std::make_shared<DeletePendingOperationsService>(QStringList{u"O2005"_s, u"O2003"_s}));
        QCOMPARE(outcome.successes(), 1);
        // Of the six pending operations O2003 and O2005 are gone, and the other four keep their
        // order.
        QCOMPARE(idsOf(pendingList()->list), (QStringList{"O2002", "O2004", "O2006", "O2007"}));

        // Mixes a valid identifier with an unknown one. The call must fail as a whole, and the
        // count of 4 afterwards shows that O2002 was not deleted on the way.
        const CallOutcome unknown =
            callThrough(std::make_shared<DeletePendingOperationsService>(QStringList{u"O2002"_s, u"O9999"_s}));
        QCOMPARE(unknown.serverCode(), u"not_found"_s);
        QCOMPARE(pendingList()->list.size(), 4);
    }

    void thePrivateCustomerHasNothingPending()
    {
        QVERIFY(SandboxFixture::logIn(maria, mariaPassword));
        const auto reply = pendingList();
        QVERIFY(reply);
        // Having nothing pending is a normal reply with an empty list, so the pointer is checked
        // before the list.
        QVERIFY(reply->list.isEmpty());
        // O2007 belongs to the company. Here the whole call is refused, unlike the signing of
        // O2004, which fails as one item within a successful call.
        const CallOutcome signing = callThrough(std::make_shared<OperationSignService>(QStringList{u"O2007"_s}));
        QCOMPARE(signing.serverCode(), u"not_found"_s);
    }
};

// The class and the helpers sit in a namespace of their own, which keeps page and similar short
// names apart from those of other test files. The moc output for Q_OBJECT is included after the
// namespace closes.
NORVIK_TEST_MAIN(TestOperationRequests)
} // namespace TestOperationRequestsScope
#include "TestOperationRequests.moc"
