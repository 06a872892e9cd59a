/*
 * Drives the payment services of the client through real requests to a sandbox bank and compares
 * the decoded models with the bank's own ledger. A test builds a service, sends it with
 * callThrough and reads the CallOutcome for the model, the server's code or the error. State lives
 * in the shared sandbox, so payment tests read a balance before they pay and compare the
 * difference afterwards. The challenge presenter has to be installed before a payment above the
 * threshold is sent, because that test answers through it.
 */
#include "CatalogueRows.h"
#include "client/core/ChallengeWrapper.h"
#include "client/core/ErrorCodes.h"
#include "client/models/payments/PaymentHistoryItem.h"
#include "client/models/payments/PaymentOperationResultWrapper.h"
#include "client/models/payments/PaymentOperatorWrapper.h"
#include "client/models/payments/PaymentsHistoryResponse.h"
#include "client/requests/payments/IBPaymentPayService.h"
#include "client/requests/payments/OperatorDetailService.h"
#include "client/requests/payments/OperatorListService.h"
#include "client/requests/payments/PaymentHistoryDetailService.h"
#include "client/requests/payments/PaymentReceiptService.h"
#include "client/requests/payments/PaymentsHistoryService.h"
#include "client/session/SessionCalls.h"
#include "platform/Decimal.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxPdf.h"
#include "support/CallOutcome.h"
#include "support/ChallengeAnswerer.h"
#include "support/DemoCustomers.h"
#include "support/RecordingScreen.h"
#include "support/SandboxFixture.h"
#include "support/SandboxTestCase.h"
#include "support/TestRegistry.h"

#include <QImage>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QSet>
#include <QTemporaryFile>
#include <QTest>

namespace TestPaymentRequestsScope {

using namespace DemoCustomers;

using namespace CatalogueRows;

using Result = PaymentOperationResultWrapper;
using Operators = QList<std::shared_ptr<PaymentOperatorWrapper>>;

// A logo of the operator tree, fetched through the shared client like any call below the base URL.
class LogoService : public Service
{
public:
    // The path is relative to the client's base URL, so callers cut the base off first. The Image
    // decoder is what lets the result be read as a QImage.
    explicit LogoService(const QString &path) : Service({.path = path, .decoder = Image}) {}
};

// The text of every page of a PDF, joined; empty when the bytes do not open as one.
QString pdfText(const QByteArray &bytes)
{
    // QPdfDocument is loaded by file name here, so the bytes have to be on disk. The flush matters
    // because the load opens the file again and would miss anything still buffered.
    QTemporaryFile file;
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return {};
    // Declared after the file, so it is destroyed first and lets go of the file before the
    // temporary is removed.
    QPdfDocument document;
    if (document.load(file.fileName()) != QPdfDocument::Error::None)
        return {};
    QString text;
    for (int page = 0; page < document.pageCount(); ++page)
        text += document.getAllText(page).text();
    return text;
}

// Every node of the tree with its depth, from 1 for the roots.
void walk(const Operators &nodes, int depth, QList<std::pair<std::shared_ptr<PaymentOperatorWrapper>, int>> &all)
{
    // Parents come before their children. A root with one child that has one child gives depths 1,
    // 2, 3 in that order. Nodes are dereferenced, so none may be null.
    for (const auto &node : nodes) {
        all.append({node, depth});
        walk(node->children, depth + 1, all);
    }
}

// Operators, the payments history, past payments and receipts, and the two shapes of a payment's reply, over
// pinned HTTPS against the stand-in bank after a real login.
class TestPaymentRequests : public SandboxTestCase
{
    Q_OBJECT

    ChallengeAnswerer *m_challenges = nullptr;

    Decimal balance(const QString &username, const QString &accountId)
    {
        // Read straight from the ledger rather than through a client call, so the figure does not
        // depend on the client's parsing. It is returned by value: a balance taken before a
        // payment keeps its old amount. The account must exist under that customer.
        return m_sandbox->bank().ledger().account(username, accountId)->balance;
    }

    static std::shared_ptr<IBPaymentPayService> referencePayment(const QString &accountId, const Decimal &amount)
    {
        // Only builds the service; the caller sends it, either with callThrough or with
        // CallOutcome::start. The entity 10001 and the reference 123456789 are fixed because tests
        // look for them again in the result and in the receipt's text.
        return std::make_shared<IBPaymentPayService>(QStringLiteral("OP-EDM-FACTURA"), QStringLiteral("10001"),
                                                     QStringLiteral("123456789"), accountId, amount);
    }

    static std::shared_ptr<PaymentsHistoryResponse> historyPage(int pageNumber, const QString &channelId = {},
                                                                const QString &begin = {}, const QString &end = {})
    {
        // The page size is always 20, which the page counts in the history tests rely on. Only the
        // model is returned, so a test that needs the error has to make the call itself.
        const CallOutcome outcome = callThrough(std::make_shared<PaymentsHistoryService>(
            channelId, QString(), QStringLiteral("20"), pageNumber, begin, end, QString()));
        return outcome.model<PaymentsHistoryResponse>();
    }

protected:
    void initCase() override
    {
        // The raw pointer is taken before the move, which empties the unique_ptr. The session
        // calls own the presenter from then on, and m_challenges only borrows it.
        auto challenges = std::make_unique<ChallengeAnswerer>();
        m_challenges = challenges.get();
        SessionCalls::shared()->installChallengePresenter(std::move(challenges));
    }
    // The tests below count on maria being logged in. The one that pays as joao logs in again
    // itself.
    void initTest() override { QVERIFY(SandboxFixture::logIn(maria, mariaPassword)); }

private Q_SLOTS:
    void operatorTreeCoversEveryFlowThreeLevelsDeep()
    {
        const CallOutcome outcome = callThrough(std::make_shared<OperatorListService>());
        QCOMPARE(outcome.successes(), 1);
        const auto roots = outcome.result().value<WrapperList>();
        Operators categories;
        // The list arrives as base-class pointers. The cast gives null for any other type, so the
        // walk below relies on every root being an operator wrapper.
        for (const WrapperPtr &root : roots)
            categories.append(std::dynamic_pointer_cast<PaymentOperatorWrapper>(root));
        QVERIFY(categories.size() >= 2 && categories.size() <= 3);

        QList<std::pair<std::shared_ptr<PaymentOperatorWrapper>, int>> nodes;
        walk(categories, 1, nodes);
        QSet<quint32> flows;
        QSet<QString> unknownFlows;
        for (const auto &[node, depth] : nodes) {
            QVERIFY(depth <= 3);
            // Together with the depth limit above, this makes every branch end exactly on level 3:
            // a shallower node must have children, and a deeper one fails. Only the leaves go on
            // to the checks below.
            if (depth < 3) {
                QVERIFY2(!node->children.isEmpty(), qPrintable(node->operatorId));
                continue;
            }
            flows.insert(node->flowType);
            // A leaf whose flow has no known type still keeps the server's text in flow, and that
            // text is collected here.
            if (node->flowType == PaymentOperatorWrapper::NoFlow)
                unknownFlows.insert(node->flow);
            // What the payment screens read of an operator's detail.
            const QJsonObject detail = node->detail.toObject();
            // toString() gives an empty string for a missing key and also for a number, so all
            // four, referenceLength included, must be sent as non-empty JSON strings.
            for (const char *key : {"entity", "entityDescription", "referenceDescription", "referenceLength"})
                QVERIFY2(!detail.value(QLatin1String(key)).toString().isEmpty(), key);
        }
        // Comparing whole sets works both ways: a flow missing from the tree fails, and so does
        // one outside the list, such as 6.
        QCOMPARE(flows, (QSet<quint32>{0, 1, 2, 3, 4, 5, 9, 10, 11, 12, 13}));
        // Counts distinct texts, not leaves: several leaves may share the one unknown flow, but it
        // must not be empty.
        QCOMPARE(unknownFlows.size(), 1);
        QVERIFY(!unknownFlows.contains(QString()));
    }

    void everyLogoAddressAnswersAPicture()
    {
        const auto roots = callThrough(std::make_shared<OperatorListService>()).result().value<WrapperList>();
        Operators categories;
        for (const WrapperPtr &root : roots)
            categories.append(std::dynamic_pointer_cast<PaymentOperatorWrapper>(root));
        QList<std::pair<std::shared_ptr<PaymentOperatorWrapper>, int>> nodes;
        walk(categories, 1, nodes);

        // Used twice below: as the prefix each logo address must have, and as the length to cut
        // off it.
        const QString base = m_sandbox->server().baseUrl().toString();
        int empty = 0;
        int notAddresses = 0;
        int pictures = 0;
        for (const auto &[node, depth] : nodes) {
            const QUrl url(node->imageURL, QUrl::StrictMode);
            // Tested before validity, because an empty QUrl is invalid too and would otherwise be
            // counted as a non-address.
            if (node->imageURL.isEmpty()) {
                // A relative text can be a valid QUrl, so a missing scheme also counts as not
                // being an address.
                ++empty;
            } else if (!url.isValid() || url.scheme().isEmpty()) {
                ++notAddresses;
            } else {
                QCOMPARE(url.scheme(), QStringLiteral("https"));
                QVERIFY2(node->imageURL.startsWith(base), qPrintable(node->imageURL));
                // With a base of 30 characters, mid(30) leaves the path that the service puts
                // below the base again.
                const CallOutcome logo = callThrough(std::make_shared<LogoService>(node->imageURL.mid(base.size())));
                QCOMPARE(logo.successes(), 1);
                QVERIFY(!logo.result().value<QImage>().isNull());
                ++pictures;
            }
        }
        QCOMPARE(empty, 1);
        QCOMPARE(notAddresses, 1);
        // Every node falls into exactly one of the three counts, so one empty and one malformed
        // address leave all the others as pictures: 40 nodes would need 38.
        QCOMPARE(pictures, nodes.size() - 2);
    }

    void operatorDetail()
    {
        const CallOutcome found = callThrough(std::make_shared<OperatorDetailService>(QStringLiteral("OP-JUE")));
        const auto node = found.model<PaymentOperatorWrapper>();
        QVERIFY(node);
        QCOMPARE(node->flowType, PaymentOperatorWrapper::SysappJueReference);
        // An operator asked for alone carries the server's code, unlike the payment taken from
        // "data.payment" in the next test.
        QCOMPARE(node->responseCode(), QStringLiteral("ok"));

        const CallOutcome unknown = callThrough(std::make_shared<OperatorDetailService>(QStringLiteral("OP-NONE")));
        QCOMPARE(unknown.failures(), 1);
        QCOMPARE(unknown.serverCode(), QStringLiteral("not_found"));
    }

    void privatePaymentIsParsedFromDataPayment()
    {
        const Decimal before = balance(maria, QStringLiteral("A1001"));
        const CallOutcome outcome = callThrough(referencePayment(QStringLiteral("A1001"), Decimal(1500)));
        const auto result = outcome.model<Result>();
        QVERIFY(result);
        // isNull() is stricter than isEmpty(): an empty text would fail. The payment object has no
        // code or message of its own, which tells this reply from the one that waits for
        // signatures.
        QVERIFY(result->responseCode().isNull());
        QVERIFY(result->responseMessage().isNull());
        QVERIFY(!result->paymentId.isEmpty());
        QVERIFY(!result->receiptId.isEmpty());
        // The two identifiers are not interchangeable: the receipt service takes receiptId, the
        // past payment service takes paymentId.
        QVERIFY(result->receiptId != result->paymentId);
        QVERIFY(result->hasReceipt);
        // The amount comes back as text with two decimals, so Decimal(1500) reads "1500.00".
        QCOMPARE(result->amount, QStringLiteral("1500.00"));
        QCOMPARE(result->reference, QStringLiteral("123456789"));
        QCOMPARE(result->entityCode, QStringLiteral("10001"));
        QVERIFY(result->creationDate.isValid());
        QVERIFY(!result->receipt.isEmpty());
        QCOMPARE(result->paymentsOperator->flowType, PaymentOperatorWrapper::InterbancosReference);
        QCOMPARE(balance(maria, QStringLiteral("A1001")), before - Decimal(1500));

        // It heads the payments history and the operations history.
        const auto page = historyPage(1);
        // The history is newest first, so the payment just made is the first item of page 1.
        QCOMPARE(page->payments.first()->identifier, result->paymentId);
        QCOMPARE(page->payments.first()->status, QStringLiteral("SUCCESS"));
        const SandboxAccessGroup &group = *m_sandbox->bank().ledger().group(maria, QStringLiteral("G1001"));
        QCOMPARE(group.operations.first().id, result->operationId);
        QCOMPARE(group.operations.first().amount, Decimal(1500));

        // The past payment, by its identifier.
        const auto detail =
            callThrough(std::make_shared<PaymentHistoryDetailService>(result->paymentId)).model<Result>();
        QVERIFY(detail);
        QCOMPARE(detail->receiptId, result->receiptId);
        // The same payment fetched from the history does carry a code, where the reply to the
        // payment itself had none.
        QCOMPARE(detail->responseCode(), QStringLiteral("ok"));
    }

    void companyPaymentWaitsForSignatures()
    {
        // The reset comes before the login and before the balance and the pending count are read,
        // so both figures describe the state the payment will meet.
        m_sandbox->reset();
        QVERIFY(SandboxFixture::logIn(joao, joaoPassword));
        const Decimal before = balance(joao, QStringLiteral("A2001"));
        // Kept as a number, since the ledger's own list grows with the payment.
        const qsizetype pending =
            m_sandbox->bank().ledger().group(joao, QStringLiteral("G2001"))->pendingOperations.size();

        const auto result = callThrough(referencePayment(QStringLiteral("A2001"), Decimal(1500))).model<Result>();
        QVERIFY(result);
        // The other shape of the reply: a code, a message and an operationId, but no paymentId,
        // because nothing has been paid yet.
        QCOMPARE(result->responseCode(), QStringLiteral("signed_operation_created"));
        QVERIFY(!result->responseMessage().isEmpty());
        QVERIFY(result->paymentId.isEmpty());
        QVERIFY(!result->operationId.isEmpty());
        const SandboxAccessGroup &group = *m_sandbox->bank().ledger().group(joao, QStringLiteral("G2001"));
        QCOMPARE(group.pendingOperations.size(), pending + 1);
        QCOMPARE(group.pendingOperations.first().id, result->operationId);
        // The operation is only queued, at the head of the pending list, so the account is not
        // debited.
        QCOMPARE(balance(joao, QStringLiteral("A2001")), before);
    }

    void paymentAboveTheThresholdRunsAfterTheChallenge()
    {
        // Declared before the outcome, so the screen outlives the call that was started with it.
        RecordingScreen screen;
        // One unit above the threshold is enough to make the bank ask for a challenge.
        const Decimal amount = SandboxBank::defaultDebitChallengeThreshold + Decimal(1);
        const Decimal before = balance(maria, QStringLiteral("A1001"));

        CallOutcome outcome;
        // Started without waiting, because the call cannot finish until the test has answered the
        // challenge.
        outcome.start(referencePayment(QStringLiteral("A1001"), amount), &screen);
        // QTRY_VERIFY keeps the event loop running until the presenter has been handed the
        // challenge. Until it is answered, no callback has fired and no money has moved.
        QTRY_VERIFY(m_challenges->challenge());
        QCOMPARE(m_challenges->challenge()->typeId, 2);
        QCOMPARE(outcome.calls(), 0);
        QCOMPARE(balance(maria, QStringLiteral("A1001")), before);

        m_challenges->answer(m_sandbox->bank().challenges().expectedAnswer(m_challenges->challenge()->challengeId));
        QVERIFY(outcome.wait());
        QCOMPARE(outcome.successes(), 1);
        const auto result = outcome.model<Result>();
        QVERIFY(result);
        QVERIFY(result->responseCode().isNull()); // from the answer's "data.payment"
        QCOMPARE(result->paymentsOperator->flowType, PaymentOperatorWrapper::InterbancosReference);
        QCOMPARE(balance(maria, QStringLiteral("A1001")), before - amount);
        // The last request is the challenge's answer, so the payment came back in that reply and
        // was not sent a second time.
        QCOMPARE(m_sandbox->server().journal().last().path, QStringLiteral("challenge"));
    }

    void receiptOpensAsAPdf()
    {
        const auto result = callThrough(referencePayment(QStringLiteral("A1001"), Decimal(1500))).model<Result>();
        QVERIFY(result);
        const CallOutcome receipt = callThrough(std::make_shared<PaymentReceiptService>(result->receiptId));
        QCOMPARE(receipt.successes(), 1);
        const QByteArray bytes = receipt.result().toByteArray();
        QVERIFY(bytes.startsWith("%PDF-"));
        const QString text = pdfText(bytes);
        // The receipt must name this very payment. On failure the extracted text is printed.
        QVERIFY2(text.contains(result->paymentId), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("123456789")));
    }

    void receiptMarkedAsJsonIsStillADocument()
    {
        const QByteArray pdf = SandboxPdf::document(QStringLiteral("Comprovativo"), {QStringLiteral("Pagamento P1")});
        // The fault replaces the server's reply for this method and path template, sending a real
        // PDF under a JSON content type. The bytes must come through unchanged despite the label.
        m_sandbox->server().setFault("GET", QStringLiteral("payments/{receiptId}/receipt"),
                                     {.contentType = QByteArray("application/json"), .body = pdf});
        const CallOutcome receipt = callThrough(std::make_shared<PaymentReceiptService>(QStringLiteral("R-P1")));
        QCOMPARE(receipt.successes(), 1);
        QCOMPARE(receipt.result().toByteArray(), pdf);
    }

    void receiptOfAnUnknownPaymentFailsWithTheServersMessage_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::newRow("unknown") << QStringLiteral("R-NONE");
        // A receipt is asked for by its own identifier, so the payment's is unknown here. Another
        // customer's receipt gives the same not_found as one that does not exist.
        QTest::newRow("the payment's own identifier") << QStringLiteral("G1001-P0001");
        QTest::newRow("another customer's") << QStringLiteral("R-G2001-P0001");
    }
    void receiptOfAnUnknownPaymentFailsWithTheServersMessage()
    {
        QFETCH(QString, identifier);
        const CallOutcome receipt = callThrough(std::make_shared<PaymentReceiptService>(identifier));
        QCOMPARE(receipt.failures(), 1);
        QCOMPARE(receipt.serverCode(), QStringLiteral("not_found"));
        // The error keeps the server's decoded body, and it is checked before use because it may
        // not be a dictionary.
        const auto body = RestService::dictionary(receipt.error().responseObject());
        QVERIFY(body);
        QCOMPARE(body->value(QStringLiteral("message")).toString(), QStringLiteral("O elemento pedido não existe."));
    }

    // A JSON error answered with status 200 never reaches the PDF preview: the call fails, with the server's
    // body for the screen's error handling.
    void receiptThatIsNotAPdfFails_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        // The first two rows send the same JSON under different content types and must end alike:
        // the label alone does not make a body a document.
        QTest::newRow("JSON error") << QByteArray("application/json")
                                    << QByteArray(R"({"code":"receipt_unavailable","message":"Sem comprovativo."})");
        QTest::newRow("marked as a PDF") << QByteArray(
            "application/pdf") << QByteArray(R"({"code":"receipt_unavailable","message":"Sem comprovativo."})");
        QTest::newRow("HTML") << QByteArray("text/html") << QByteArray("<html>Erro</html>");
        QTest::newRow("empty") << QByteArray("application/pdf") << QByteArray();
    }
    void receiptThatIsNotAPdfFails()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        m_sandbox->server().setFault("GET", QStringLiteral("payments/{receiptId}/receipt"),
                                     {.contentType = contentType, .body = body});
        const CallOutcome receipt = callThrough(std::make_shared<PaymentReceiptService>(QStringLiteral("R-P1")));
        QCOMPARE(receipt.failures(), 1);
        QVERIFY(ErrorCodes::notADocument.matches(receipt.error()));
        // All rows fail with notADocument, but only the JSON bodies hold a server code. The HTML
        // and the empty body skip this check.
        if (body.startsWith('{'))
            QCOMPARE(receipt.serverCode(), QStringLiteral("receipt_unavailable"));
    }

    void historyIsPagedToItsEnd()
    {
        QStringList ids;
        QList<bool> more;
        for (int page = 1; page <= 3; ++page) {
            const auto response = historyPage(page);
            QVERIFY(response);
            more.append(response->more);
            for (const auto &item : response->payments) {
                ids.append(item->identifier);
                QVERIFY(item->paymentOperator);
                QVERIFY(!item->paymentOperator->name.isEmpty());
                QVERIFY(item->creationDate.isValid());
                QVERIFY(!item->statusDescription.isEmpty());
            }
        }
        // 45 payments at 20 a page give pages of 20, 20 and 5, so only the third says there are no
        // more.
        QCOMPARE(more, (QList<bool>{true, true, false}));
        QCOMPARE(ids.size(), 45);
        // The set drops repeats: a payment shown on two pages would leave 44 here while the list
        // still held 45.
        QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), 45);
        // Page 0 sends no page number: the first page.
        QCOMPARE(historyPage(0)->payments.first()->identifier, ids.first());
        // A page past the end is a successful reply with an empty list, not an error.
        QVERIFY(historyPage(4)->payments.isEmpty());
    }

    void historyFilters()
    {
        int total = 0;
        for (const QString &channel : {QStringLiteral("1"), QStringLiteral("2")}) {
            int count = 0;
            // There is no upper bound on the pages; the loop ends when the server reports no more.
            for (int page = 1;; ++page) {
                const auto response = historyPage(page, channel);
                count += response->payments.size();
                if (!response->more)
                    break;
            }
            // Zero would mean the filter matched nothing, and 45 that it was ignored. The two
            // channels must then add up to the full 45.
            QVERIFY(count > 0 && count < 45);
            total += count;
        }
        QCOMPARE(total, 45);

        const QString begin = QStringLiteral("2024-04-01T00:00:00.000Z");
        const QString end = QStringLiteral("2024-04-30T23:59:59.999Z");
        const auto april = historyPage(1, QString(), begin, end);
        // Without this, an empty page would pass the loop below unchecked.
        QVERIFY(!april->payments.isEmpty());
        for (const auto &item : april->payments) {
            // Compared in UTC, like the bounds: in a zone ahead of UTC, a payment late on 30 April
            // would read as May in local time.
            QCOMPARE(item->creationDate.toUTC().date().month(), 4);
            QCOMPARE(item->creationDate.toUTC().date().year(), 2024);
        }

        // Called directly instead of through historyPage, because the server's code is needed and
        // not the model. The text is no ISO date, so the server refuses it.
        const CallOutcome badDate = callThrough(std::make_shared<PaymentsHistoryService>(
            QString(), QString(), QStringLiteral("20"), 1, QStringLiteral("1 de Abril"), QString(), QString()));
        QCOMPARE(badDate.serverCode(), QStringLiteral("invalid_request"));
    }

    void pastPaymentOfAnotherCustomerIsNotFound_data()
    {
        QTest::addColumn<QString>("paymentId");
        // Another customer's payment and one that does not exist must give the same answer, so the
        // reply does not tell them apart.
        QTest::newRow("another customer's") << QStringLiteral("G2001-P0001");
        QTest::newRow("unknown") << QStringLiteral("P-NONE");
    }
    void pastPaymentOfAnotherCustomerIsNotFound()
    {
        QFETCH(QString, paymentId);
        const CallOutcome outcome = callThrough(std::make_shared<PaymentHistoryDetailService>(paymentId));
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.serverCode(), QStringLiteral("not_found"));
    }
};

// Q_OBJECT is used in a .cpp here, so the moc output has to be included below, after the class
// definition.
NORVIK_TEST_MAIN(TestPaymentRequests)
} // namespace TestPaymentRequestsScope
#include "TestPaymentRequests.moc"
