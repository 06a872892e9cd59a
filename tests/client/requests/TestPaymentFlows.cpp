/*
 * Runs payment requests against an in-process sandbox bank and checks both the reply that the
 * client parses and the bank's own ledger. A test gets a service object, directly or from a
 * MakeRequest factory in its data row, sends it with callThrough and reads the CallOutcome as a
 * typed model, a list, raw JSON or a server error code. Where money could move, the ledger is read
 * before and after the call, so a refusal has to leave it as it was. The option lists, checks and
 * payments use the same catalogue codes, so a changed price or reference in the sandbox data can
 * affect several tests at once. The session is maria's unless a test logs in another customer.
 */
#include "CatalogueRows.h"
#include "client/core/KeyPath.h"
#include "client/models/payments/EmisProductValuesWrapper.h"
#include "client/models/payments/EmisProductWrapper.h"
#include "client/models/payments/EmisRefillListWrapper.h"
#include "client/models/payments/EmisRefillWrapper.h"
#include "client/models/payments/EmisValueWrapper.h"
#include "client/models/payments/EmisVoucherWrapper.h"
#include "client/models/payments/IBMChoicePackageWrapper.h"
#include "client/models/payments/IBRechargeWrapper.h"
#include "client/models/payments/MinFinPaymentDetailsWrapper.h"
#include "client/models/payments/PaymentHistoryItem.h"
#include "client/models/payments/PaymentOperationResultWrapper.h"
#include "client/models/payments/PaymentOperatorWrapper.h"
#include "client/models/payments/PaymentsHistoryResponse.h"
#include "client/models/payments/SAJUEValidateReferenceWrapper.h"
#include "client/requests/payments/EmisPayService.h"
#include "client/requests/payments/EmisRefillListService.h"
#include "client/requests/payments/EmisRefillPayService.h"
#include "client/requests/payments/EmisSpecialPayService.h"
#include "client/requests/payments/EmisSpecialProductListService.h"
#include "client/requests/payments/EmisSpecialValueListService.h"
#include "client/requests/payments/EmisVoucherListService.h"
#include "client/requests/payments/EmisVoucherPayService.h"
#include "client/requests/payments/IBMChoicePackageListService.h"
#include "client/requests/payments/IBMChoicePayService.h"
#include "client/requests/payments/IBMChoiceProviderListService.h"
#include "client/requests/payments/IBMChoiceValidateUserService.h"
#include "client/requests/payments/IBPaymentPayService.h"
#include "client/requests/payments/IBRechargeListService.h"
#include "client/requests/payments/IBRechargePayService.h"
#include "client/requests/payments/MinFinPayService.h"
#include "client/requests/payments/MinFinPaymentDetailsService.h"
#include "client/requests/payments/PaymentsHistoryService.h"
#include "client/requests/payments/SAINSSPayService.h"
#include "client/requests/payments/SAINSSValidateReferenceService.h"
#include "client/requests/payments/SAJUEPayService.h"
#include "client/requests/payments/SAJUEReferenceListService.h"
#include "client/requests/payments/SAJUEValidateReferenceService.h"
#include "platform/Decimal.h"
#include "rows/PaymentTypedValues.h"
#include "sandbox/SandboxBank.h"
#include "support/CallOutcome.h"
#include "support/DemoCustomers.h"
#include "support/SandboxFixture.h"
#include "support/SandboxTestCase.h"
#include "support/TestRegistry.h"

#include <QJsonArray>
#include <QTest>

namespace TestPaymentFlowsScope {

using namespace DemoCustomers;

using namespace CatalogueRows;

using Result = PaymentOperationResultWrapper;
// Maria's account, which pays in the rows below unless a row names another one. balance() reads
// this same account, so a payment from elsewhere would not show in the balance checks.
const QString account = QStringLiteral("A1001");

// Unpacks a list reply into models of one type. A result that holds no WrapperList gives an empty
// list, and an element of another type becomes a null pointer that still counts, so callers check
// the size before they use first().
template <class T>
QList<std::shared_ptr<T>> listOf(const QVariant &result)
{
    QList<std::shared_ptr<T>> models;
    for (const WrapperPtr &model : result.value<WrapperList>())
        models.append(std::dynamic_pointer_cast<T>(model));
    return models;
}

// The nested details of a result, by their keys in the reply.
QString nestedDetails(const Result &result)
{
    // The keys are added in a fixed order, so a special service payment that fills both of its
    // details always reads "product productDetail". The expected strings in paymentOfEachFlow_data
    // have to follow that order.
    QStringList keys;
    if (result.refillDetail)
        keys.append(QStringLiteral("refill"));
    if (result.voucherDetail)
        keys.append(QStringLiteral("voucher"));
    if (result.specialProductDetail)
        keys.append(QStringLiteral("product"));
    if (result.specialValueDetail)
        keys.append(QStringLiteral("productDetail"));
    if (result.minFinDetail)
        keys.append(QStringLiteral("dliInformation"));
    // With no details the joined string is empty, which compares equal to the QString() given in
    // the rows that expect none.
    return keys.join(u' ');
}

// Each operator flow over pinned HTTPS against the stand-in bank, after a real login: its option lists and
// checks, and its payment, which lowers the balance and heads the payments history.
class TestPaymentFlows : public SandboxTestCase
{
    Q_OBJECT

    // The value at the key path of a request's whole reply.
    static QJsonValue replyValue(const CallOutcome &outcome, const QString &keyPath)
    {
        // A reply that is not a dictionary gives a JSON null, whose toString() and toArray() are
        // empty. The caller's comparison then fails as an ordinary test failure.
        const auto reply = RestService::dictionary(outcome.result());
        return reply ? KeyPath::value(*reply, keyPath) : QJsonValue();
    }

    // Read from the ledger in memory and not through a request, so it gives the bank's figure
    // independently of what the client parses. The account must exist, since the result of the
    // lookup is dereferenced at once.
    Decimal balance() { return m_sandbox->bank().ledger().account(maria, account)->balance; }

protected:
    // The paying account is maria's, so the requests need her session. The one test that needs a
    // second customer logs in again by itself.
    void initTest() override { QVERIFY(SandboxFixture::logIn(maria, mariaPassword)); }

private Q_SLOTS:
    // Each row holds a factory for the request, the amount it should take from the balance, the
    // flow type expected in the reply and in the history, and the nested details expected in the
    // result. The test calls the factory itself, so the request is obtained while the row runs and
    // not while the table is built.
    void paymentOfEachFlow_data()
    {
        QTest::addColumn<MakeRequest>("make");
        QTest::addColumn<int>("amount");
        QTest::addColumn<uint>("flowType");
        QTest::addColumn<QString>("details");
        // The amount is written twice, once in the request and once as the expected fall of the
        // balance, here 1500 both times. Change them together.
        QTest::newRow("Interbancos reference")
            << make<IBPaymentPayService>(QStringLiteral("OP-EDM-FACTURA"), QStringLiteral("10001"),
                                         QStringLiteral("987654321"), account, Decimal(1500))
            << 1500 << 9u << QString();
        // The same company is paid here through another operator, and the flow type differs with
        // it: 11 for the recharge against 9 for the reference.
        QTest::newRow("Interbancos recharge") << make<IBRechargePayService>(
            QStringLiteral("OP-EDM-CREDELEC"), QStringLiteral("10002"), QStringLiteral("CR500"), account, Decimal(500))
                                              << 500 << 11u << QString();
        QTest::newRow("MultiChoice") << make<IBMChoicePayService>(
            QStringLiteral("OP-MULTICHOICE"), QStringLiteral("1234567890"), QStringLiteral("1234567890"),
            QStringLiteral("DSTV"), QStringLiteral("40001"), QStringLiteral("DSTV-FAMILIA-1"), Decimal(1250), account)
                                     << 1250 << 10u << QString();
        QTest::newRow("JUE") << make<SAJUEPayService>(QStringLiteral("OP-JUE"), QStringLiteral("202400000001"),
                                                      Decimal(2500), account)
                             << 2500 << 12u << QString();
        QTest::newRow("INSS") << make<SAINSSPayService>(QStringLiteral("OP-INSS"), QStringLiteral("210000000001"),
                                                        Decimal(3000), account)
                              << 3000 << 13u << QString();
        QTest::newRow("EMIS reference") << make<EmisPayService>(
            QStringLiteral("20001"), QStringLiteral("300123456"), QStringLiteral("OP-FIPAG-FACTURA"), Decimal(980),
            account) << 980 << 1u << QString();
        QTest::newRow("EMIS voucher") << make<EmisVoucherPayService>(
            QStringLiteral("30001"), QStringLiteral("VD1GB"), QStringLiteral("OP-VODACOM-VOUCHER"), Decimal(250),
            account) << 250 << 2u << QStringLiteral("voucher");
        QTest::newRow("EMIS refill") << make<EmisRefillPayService>(
            QStringLiteral("30001"), QStringLiteral("RF100"), QStringLiteral("841234567"),
            QStringLiteral("OP-VODACOM-RECARGA"), Decimal(100), account)
                                     << 100 << 3u << QStringLiteral("refill");
        // 5000 is the highest amount accepted for RFLIVRE: paymentRefusals expects 5000.01 for the
        // same item to be refused. This row therefore proves that the upper bound is inclusive.
        QTest::newRow("EMIS refill of a chosen amount")
            << make<EmisRefillPayService>(QStringLiteral("30001"), QStringLiteral("RFLIVRE"),
                                          QStringLiteral("841234567"), QStringLiteral("OP-VODACOM-RECARGA"),
                                          Decimal(5000), account)
            << 5000 << 3u << QStringLiteral("refill");
        // The one flow here with two nested details, because the request names both a product,
        // LIG, and a value within it, LIG-DOM.
        QTest::newRow("EMIS special service")
            << make<EmisSpecialPayService>(QStringLiteral("20001"), QStringLiteral("LIG"), QStringLiteral("LIG-DOM"),
                                           QStringLiteral("300123456"), QStringLiteral("OP-FIPAG-SERVICOS"),
                                           Decimal(3500), account)
            << 3500 << 4u << QStringLiteral("product productDetail");
        // The amount is the document's own, which emisOptions reads back as "15750.00". A lower
        // one is refused, as the DLI row of paymentRefusals shows for another document.
        QTest::newRow("MinFin") << make<MinFinPayService>(QStringLiteral("10020030040"), Decimal(15750), account,
                                                          QStringLiteral("OP-MINFIN-DLI"))
                                << 15750 << 5u << QStringLiteral("dliInformation");
    }
    // Follows one payment through four places: the reply, the account balance, the history as the
    // client fetches it, and the operations of the access group in the ledger.
    void paymentOfEachFlow()
    {
        QFETCH(MakeRequest, make);
        QFETCH(int, amount);
        QFETCH(uint, flowType);
        QFETCH(QString, details);
        // Has to be read before the call, as the payment changes the ledger straight away.
        const Decimal before = balance();
        const auto result = callThrough(make()).model<Result>();
        QVERIFY(result);
        QVERIFY(result->responseCode().isNull()); // from "data.payment"
        QCOMPARE(uint(result->paymentsOperator->flowType), flowType);
        QCOMPARE(nestedDetails(*result), details);
        // The comparison is exact, so a fee on top of the amount, or a payment booked twice, would
        // fail it. For the 1500 row the balance must be lower by 1500 and nothing else.
        QCOMPARE(balance(), before - Decimal(amount));

        // The history is fetched only after the payment, so the new entry has to be in this page
        // already.
        const auto page =
            callThrough(std::make_shared<PaymentsHistoryService>(QString(), QString(), QStringLiteral("20"), 1,
                                                                 QString(), QString(), QString()))
                .model<PaymentsHistoryResponse>();
        // The identifier ties the first entry to this very payment, so the check also holds the
        // history to newest first. An older payment of the same flow and amount could not pass for
        // it.
        QCOMPARE(page->payments.first()->identifier, result->paymentId);
        QCOMPARE(uint(page->payments.first()->paymentOperator->flowType), flowType);
        QCOMPARE(page->payments.first()->amount, SandboxLedger::amountText(Decimal(amount)));
        // The payment must also head the operations of maria's group G1001. The result carries two
        // ids for this: paymentId is matched with the history above, and operationId with the
        // ledger here.
        const SandboxAccessGroup &group = *m_sandbox->bank().ledger().group(maria, QStringLiteral("G1001"));
        QCOMPARE(group.operations.first().id, result->operationId);
    }

    // Each row pairs a request with the server code it must be refused with. The first rows fail
    // on the reference, account, operator or item, the next group on the price, and the last on an
    // operator of another flow.
    void paymentRefusals_data()
    {
        QTest::addColumn<MakeRequest>("make");
        QTest::addColumn<QString>("code");
        QTest::newRow("unknown Interbancos reference")
            << make<IBPaymentPayService>(QStringLiteral("OP-EDM-FACTURA"), QStringLiteral("10001"),
                                         QStringLiteral("111111111"), account, Decimal(10))
            << QStringLiteral("invalid_reference");
        // Relies on maria holding less than 10000000. The reference differs from the one paid in
        // paymentOfEachFlow, but the code expected here concerns the balance alone.
        QTest::newRow("more than the balance")
            << make<IBPaymentPayService>(QStringLiteral("OP-EDM-FACTURA"), QStringLiteral("10001"),
                                         QStringLiteral("123456789"), account, Decimal(10000000))
            << QStringLiteral("insufficient_balance");
        // A2001 is the account joao pays from in referencePaidOnceIsNotPaidAgain. To maria it is
        // answered as not_found, just as if it did not exist.
        QTest::newRow("another customer's account")
            << make<IBPaymentPayService>(QStringLiteral("OP-EDM-FACTURA"), QStringLiteral("10001"),
                                         QStringLiteral("123456789"), QStringLiteral("A2001"), Decimal(10))
            << QStringLiteral("not_found");
        QTest::newRow("unknown operator") << make<IBPaymentPayService>(
            QStringLiteral("OP-NONE"), QStringLiteral("10001"), QStringLiteral("123456789"), account, Decimal(10))
                                          << QStringLiteral("invalid_request");
        // NaN is what stands for a missing amount here. The refusal is invalid_request and not
        // invalid_amount, which is kept for an amount that is given but does not fit the price.
        QTest::newRow("no amount") << make<IBPaymentPayService>(
            QStringLiteral("OP-EDM-FACTURA"), QStringLiteral("10001"), QStringLiteral("123456789"), account,
            Decimal::nan()) << QStringLiteral("invalid_request");
        // The check of this card for DSTV in multichoiceCardCheck is a successful reply with "0".
        // Paying with it is an error instead, with its own code.
        QTest::newRow("card MultiChoice does not know")
            << make<IBMChoicePayService>(QStringLiteral("OP-MULTICHOICE"), QStringLiteral("9876543210"), QString(),
                                         QStringLiteral("DSTV"), QStringLiteral("40001"),
                                         QStringLiteral("DSTV-FAMILIA-1"), Decimal(1250), account)
            << QStringLiteral("invalid_client");
        // This reference is already paid in the sandbox's starting data, as jueCheck shows with
        // status 1, so the row needs no payment of its own first.
        QTest::newRow("JUE reference already paid")
            << make<SAJUEPayService>(QStringLiteral("OP-JUE"), QStringLiteral("202400000002"), Decimal(1800), account)
            << QStringLiteral("reference_already_paid");
        QTest::newRow("invalid JUE reference")
            << make<SAJUEPayService>(QStringLiteral("OP-JUE"), QStringLiteral("202400000003"), Decimal(10), account)
            << QStringLiteral("invalid_reference");
        QTest::newRow("refused INSS reference")
            << make<SAINSSPayService>(QStringLiteral("OP-INSS"), QStringLiteral("210000000009"), Decimal(10), account)
            << QStringLiteral("invalid_reference");
        QTest::newRow("unknown EMIS entity")
            << make<EmisPayService>(QStringLiteral("99999"), QStringLiteral("300123456"),
                                    QStringLiteral("OP-FIPAG-FACTURA"), Decimal(10), account)
            << QStringLiteral("not_found");
        QTest::newRow("unknown EMIS voucher")
            << make<EmisVoucherPayService>(QStringLiteral("30001"), QStringLiteral("VD99GB"),
                                           QStringLiteral("OP-VODACOM-VOUCHER"), Decimal(10), account)
            << QStringLiteral("not_found");
        // An unknown DLI is not_found, whereas a JUE or INSS reference that cannot be paid is
        // invalid_reference.
        QTest::newRow("unknown DLI") << make<MinFinPayService>(QStringLiteral("99999999999"), Decimal(10), account,
                                                               QStringLiteral("OP-MINFIN-DLI"))
                                     << QStringLiteral("not_found");

        // The bank's prices: a fixed-price item is paid at its price, a chosen amount within its bounds.
        const Decimal cent = Decimal::fromString(u"0.01");
        const QString price = QStringLiteral("invalid_amount");
        // One cent is a positive amount and far below any price here, so the refusal can come from
        // the price check and not from a missing amount.
        QTest::newRow("recharge below its price") << make<IBRechargePayService>(
            QStringLiteral("OP-EDM-CREDELEC"), QStringLiteral("10002"), QStringLiteral("CR500"), account, cent)
                                                  << price;
        // Overpaying is refused as well: CR500 is paid at exactly 500, so neither 0.01 nor 501
        // will do.
        QTest::newRow("recharge above its price") << make<IBRechargePayService>(
            QStringLiteral("OP-EDM-CREDELEC"), QStringLiteral("10002"), QStringLiteral("CR500"), account, Decimal(501))
                                                  << price;
        QTest::newRow("MultiChoice package below its price")
            << make<IBMChoicePayService>(QStringLiteral("OP-MULTICHOICE"), QStringLiteral("1234567890"),
                                         QStringLiteral("1234567890"), QStringLiteral("DSTV"), QStringLiteral("40001"),
                                         QStringLiteral("DSTV-COMPACTO-3"), cent, account)
            << price;
        QTest::newRow("JUE reference below its value")
            << make<SAJUEPayService>(QStringLiteral("OP-JUE"), QStringLiteral("202400000001"), cent, account) << price;
        QTest::newRow("EMIS voucher below its price") << make<EmisVoucherPayService>(
            QStringLiteral("30001"), QStringLiteral("VD5GB"), QStringLiteral("OP-VODACOM-VOUCHER"), cent, account)
                                                      << price;
        // One below the price of 100. RF100 follows its fixed price although RFLIVRE, sent through
        // the same service and operator, takes a range.
        QTest::newRow("fixed EMIS refill at another amount")
            << make<EmisRefillPayService>(QStringLiteral("30001"), QStringLiteral("RF100"), QStringLiteral("841234567"),
                                          QStringLiteral("OP-VODACOM-RECARGA"), Decimal(99), account)
            << price;
        // One cent under the lower bound, which emisOptions reads from the refill list as a
        // minAmount of "20.00".
        QTest::newRow("chosen EMIS refill below its minimum")
            << make<EmisRefillPayService>(QStringLiteral("30001"), QStringLiteral("RFLIVRE"),
                                          QStringLiteral("841234567"), QStringLiteral("OP-VODACOM-RECARGA"),
                                          Decimal::fromString(u"19.99"), account)
            << price;
        // One cent over the upper bound. Together with the 5000 that paymentOfEachFlow pays, it
        // pins the limit from both sides.
        QTest::newRow("chosen EMIS refill above its maximum")
            << make<EmisRefillPayService>(QStringLiteral("30001"), QStringLiteral("RFLIVRE"),
                                          QStringLiteral("841234567"), QStringLiteral("OP-VODACOM-RECARGA"),
                                          Decimal::fromString(u"5000.01"), account)
            << price;
        QTest::newRow("EMIS special value below its price")
            << make<EmisSpecialPayService>(QStringLiteral("20001"), QStringLiteral("LIG"), QStringLiteral("LIG-COM"),
                                           QStringLiteral("300123456"), QStringLiteral("OP-FIPAG-SERVICOS"), cent,
                                           account)
            << price;
        QTest::newRow("DLI below its amount")
            << make<MinFinPayService>(QStringLiteral("10020030041"), cent, account, QStringLiteral("OP-MINFIN-DLI"))
            << price;

        // The operator in the body must be one of the route's flow.
        const QString invalid = QStringLiteral("invalid_request");
        // Entity, reference, account and amount are those of the row that paymentOfEachFlow pays,
        // and only the operator is changed. The refusal can therefore be put down to the operator.
        QTest::newRow("Interbancos reference by the recharge operator")
            << make<IBPaymentPayService>(QStringLiteral("OP-EDM-CREDELEC"), QStringLiteral("10001"),
                                         QStringLiteral("987654321"), account, Decimal(1500))
            << invalid;
        QTest::newRow("recharge by the reference operator") << make<IBRechargePayService>(
            QStringLiteral("OP-EDM-FACTURA"), QStringLiteral("10002"), QStringLiteral("CR500"), account, Decimal(500))
                                                            << invalid;
        QTest::newRow("MultiChoice by another operator")
            << make<IBMChoicePayService>(QStringLiteral("OP-EDM-FACTURA"), QStringLiteral("1234567890"),
                                         QStringLiteral("1234567890"), QStringLiteral("DSTV"), QStringLiteral("40001"),
                                         QStringLiteral("DSTV-FAMILIA-1"), Decimal(1250), account)
            << invalid;
        QTest::newRow("JUE by the INSS operator")
            << make<SAJUEPayService>(QStringLiteral("OP-INSS"), QStringLiteral("202400000001"), Decimal(2500), account)
            << invalid;
        QTest::newRow("INSS by the JUE operator")
            << make<SAINSSPayService>(QStringLiteral("OP-JUE"), QStringLiteral("210000000001"), Decimal(3200), account)
            << invalid;
        // Entity 20001 is paid through both FIPAG operators in paymentOfEachFlow, one for
        // references and one for special services. Matching the operator to the entity is thus not
        // enough: it has to match the flow too.
        QTest::newRow("EMIS reference by the special-service operator")
            << make<EmisPayService>(QStringLiteral("20001"), QStringLiteral("300123456"),
                                    QStringLiteral("OP-FIPAG-SERVICOS"), Decimal(980), account)
            << invalid;
        QTest::newRow("EMIS voucher by the refill operator")
            << make<EmisVoucherPayService>(QStringLiteral("30001"), QStringLiteral("VD1GB"),
                                           QStringLiteral("OP-VODACOM-RECARGA"), Decimal(250), account)
            << invalid;
        // Mirrors the row above: the voucher and refill operators share entity 30001, and neither
        // may stand in for the other.
        QTest::newRow("EMIS refill by the voucher operator")
            << make<EmisRefillPayService>(QStringLiteral("30001"), QStringLiteral("RF100"), QStringLiteral("841234567"),
                                          QStringLiteral("OP-VODACOM-VOUCHER"), Decimal(100), account)
            << invalid;
        QTest::newRow("EMIS special service by the reference operator") << make<EmisSpecialPayService>(
            QStringLiteral("20001"), QStringLiteral("LIG"), QStringLiteral("LIG-DOM"), QStringLiteral("300123456"),
            QStringLiteral("OP-FIPAG-FACTURA"), Decimal(3500), account) << invalid;
        QTest::newRow("DLI by the municipal operator") << make<MinFinPayService>(
            QStringLiteral("10020030040"), Decimal(15750), account, QStringLiteral("OP-AUTARQUIAS"))
                                                       << invalid;
    }
    // A refusal must reach the caller once, with its code and a text to show, and must leave no
    // trace in the ledger.
    void paymentRefusals()
    {
        QFETCH(MakeRequest, make);
        QFETCH(QString, code);
        const Decimal before = balance();
        // Only the count is kept, as a plain number, so it stays at its old value while the
        // request runs. The group is looked up again afterwards for the comparison.
        const qsizetype payments = m_sandbox->bank().ledger().group(maria, QStringLiteral("G1001"))->payments.size();
        const CallOutcome outcome = callThrough(make());
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.serverCode(), code);
        const auto body = RestService::dictionary(outcome.error().responseObject());
        // The wording is left open here, but it may not be empty.
        QVERIFY(!body->value(QStringLiteral("message")).toString().isEmpty());
        QCOMPARE(balance(), before);
        // An unchanged balance alone would not show a payment that was recorded without being
        // charged, so the number of payments is compared as well.
        QCOMPARE(m_sandbox->bank().ledger().group(maria, QStringLiteral("G1001"))->payments.size(), payments);
    }

    // A JUE reference or a DLI once paid is paid: paying it again, or another customer's payment of it, is
    // refused, and the JUE check tells them so.
    void referencePaidOnceIsNotPaidAgain()
    {
        // Builds a new request for each call, with only the paying account left open, so maria's
        // and joao's attempts are otherwise the same.
        const auto jue = [](const QString &from) {
            return std::make_shared<SAJUEPayService>(QStringLiteral("OP-JUE"), QStringLiteral("202400000001"),
                                                     Decimal(2500), from);
        };
        const auto dli = [](const QString &from) {
            return std::make_shared<MinFinPayService>(QStringLiteral("10020030040"), Decimal(15750), from,
                                                      QStringLiteral("OP-MINFIN-DLI"));
        };
        // Both must succeed first, or the refusals below would prove nothing. paymentOfEachFlow
        // pays the same JUE reference and DLI, so these tests depend on the bank starting afresh
        // for each of them.
        QVERIFY(callThrough(jue(account)).model<Result>());
        QVERIFY(callThrough(dli(account)).model<Result>());
        QCOMPARE(callThrough(jue(account)).serverCode(), QStringLiteral("reference_already_paid"));

        // From here on the requests run in joao's session, so the paid state has to be kept by the
        // bank for the reference itself and not for the customer who paid it.
        QVERIFY(SandboxFixture::logIn(joao, joaoPassword));
        const QString tecnomar = QStringLiteral("A2001");
        // A reference into the ledger and not a copy, so the last line of the test sees the group
        // as it is after the refused payments. The count beside it is the value to compare with.
        const SandboxAccessGroup &company = *m_sandbox->bank().ledger().group(joao, QStringLiteral("G2001"));
        const qsizetype pending = company.pendingOperations.size();
        QCOMPARE(callThrough(jue(tecnomar)).serverCode(), QStringLiteral("reference_already_paid"));
        QCOMPARE(callThrough(dli(tecnomar)).serverCode(), QStringLiteral("reference_already_paid"));
        // The check is a successful reply with referenceValid false, while the payment of the same
        // reference is an error.
        const auto check = callThrough(std::make_shared<SAJUEValidateReferenceService>(QStringLiteral("202400000001")))
                               .model<SAJUEValidateReferenceWrapper>();
        QVERIFY(check);
        QVERIFY(!check->referenceValid);
        // A refused payment may not leave an operation waiting in joao's group either.
        QCOMPARE(company.pendingOperations.size(), pending);
    }

    // Reads what a customer chooses from before an Interbancos or MultiChoice payment: recharges
    // of an entity, providers, and the packages of a provider.
    void interbancosOptions()
    {
        const auto recharges = listOf<IBRechargeWrapper>(
            callThrough(std::make_shared<IBRechargeListService>(QStringLiteral("10002"))).result());
        // Checked before first() is used, since a failed call gives an empty list and the macro
        // leaves the test here.
        QCOMPARE(recharges.size(), 3);
        QCOMPARE(recharges.first()->reference, QStringLiteral("CR100"));
        QCOMPARE(recharges.first()->amount, QStringLiteral("100.00"));

        const CallOutcome providers = callThrough(std::make_shared<IBMChoiceProviderListService>());
        // The array is in parentheses because the comma inside its braces would otherwise split
        // the macro's arguments. The order of the providers counts too.
        QCOMPARE(replyValue(providers, QStringLiteral("data.servicesList")).toArray(),
                 (QJsonArray{QStringLiteral("DSTV"), QStringLiteral("GOTV")}));

        const auto packages =
            listOf<IBMChoicePackageWrapper>(callThrough(std::make_shared<IBMChoicePackageListService>(
                                                            QStringLiteral("OP-MULTICHOICE"), QStringLiteral("DSTV")))
                                                .result());
        QCOMPARE(packages.size(), 2);
        // This reference and the entity below are what the MultiChoice payment rows send, so the
        // list is shown to offer values that can really be paid with.
        QCOMPARE(packages.first()->loadAmountReference, QStringLiteral("DSTV-FAMILIA-1"));
        QCOMPARE(packages.first()->servicesPaymentEntity, QStringLiteral("40001"));

        // An unknown provider is an error and not an empty list of packages.
        const CallOutcome unknownProvider = callThrough(
            std::make_shared<IBMChoicePackageListService>(QStringLiteral("OP-MULTICHOICE"), QStringLiteral("CANAL")));
        QCOMPARE(unknownProvider.serverCode(), QStringLiteral("not_found"));
    }

    void multichoiceCardCheck_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("valid");
        QTest::newRow("valid") << QStringLiteral("DSTV") << QStringLiteral("1234567890") << QStringLiteral("1");
        // The paymentRefusals row for this card expects invalid_client when it is used to pay for
        // DSTV.
        QTest::newRow("another provider's card")
            << QStringLiteral("DSTV") << QStringLiteral("9876543210") << QStringLiteral("0");
        QTest::newRow("unknown card") << QStringLiteral("GOTV") << QStringLiteral("0000000000") << QStringLiteral("0");
    }
    void multichoiceCardCheck()
    {
        QFETCH(QString, provider);
        QFETCH(QString, card);
        QFETCH(QString, valid);
        const CallOutcome outcome = callThrough(
            std::make_shared<IBMChoiceValidateUserService>(QStringLiteral("OP-MULTICHOICE"), provider, card));
        // The call succeeds for a bad card as well. The verdict is in the body, so a caller that
        // looked only for a failure would take every card as valid.
        QCOMPARE(outcome.successes(), 1);
        // validClient is the text "1" or "0" and not a JSON boolean, hence the string column.
        QCOMPARE(replyValue(outcome, QStringLiteral("data.validClient")).toString(), valid);
    }

    void jueCheck_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("status");
        // The rows show three status values: 0 for unpaid, 1 for paid and 2 for invalid.
        QTest::newRow("valid and unpaid") << QStringLiteral("202400000001") << true << qint64(0);
        // A paid reference is no longer valid for payment.
        QTest::newRow("already paid") << QStringLiteral("202400000002") << false << qint64(1);
        QTest::newRow("invalid") << QStringLiteral("202400000003") << false << qint64(2);
        // Status 0 alone does not make a reference payable: this one has the same status as the
        // valid one but referenceValid is false. Callers need both fields.
        QTest::newRow("not valid, unpaid") << QStringLiteral("202400000004") << false << qint64(0);
    }
    void jueCheck()
    {
        QFETCH(QString, reference);
        QFETCH(bool, valid);
        QFETCH(qint64, status);
        const auto check = callThrough(std::make_shared<SAJUEValidateReferenceService>(reference))
                               .model<SAJUEValidateReferenceWrapper>();
        QVERIFY(check);
        QCOMPARE(check->referenceValid, valid);
        QCOMPARE(check->paymentStatus, status);
        // An amount is required only of a reference that can be paid. For the others the test
        // makes no demand on it.
        if (valid)
            QVERIFY(!check->referenceAmount.isEmpty());
    }

    // A reference the bank does not know is an error, unlike the known but unpayable ones in
    // jueCheck, which get a normal reply.
    void unknownJueReferenceIsNotFound()
    {
        const CallOutcome outcome =
            callThrough(std::make_shared<SAJUEValidateReferenceService>(QStringLiteral("2024999")));
        QCOMPARE(outcome.serverCode(), QStringLiteral("not_found"));
    }

    void paidJueReferenceIsListedAndChecksAsPaid()
    {
        // Asks the bank anew on each call, so the same lambda gives the list before and after the
        // payment. A failed call yields an empty list, which matches neither expectation.
        const auto references = [this] {
            QStringList list;
            const CallOutcome outcome = callThrough(std::make_shared<SAJUEReferenceListService>());
            for (const QJsonValue &entry : replyValue(outcome, QStringLiteral("data.references")).toArray())
                list.append(entry.toObject().value(QStringLiteral("referencia")).toString());
            return list;
        };
        // Only the reference that is paid in the starting data. It shows that 202400000001 is not
        // listed until it is paid below.
        QCOMPARE(references(), QStringList{QStringLiteral("202400000002")});
        QVERIFY(callThrough(std::make_shared<SAJUEPayService>(QStringLiteral("OP-JUE"), QStringLiteral("202400000001"),
                                                              Decimal(2500), account))
                    .successes());
        // Lists compare in order, so the newly paid reference has to come before the earlier one.
        QCOMPARE(references(), (QStringList{QStringLiteral("202400000001"), QStringLiteral("202400000002")}));
        const auto check = callThrough(std::make_shared<SAJUEValidateReferenceService>(QStringLiteral("202400000001")))
                               .model<SAJUEValidateReferenceWrapper>();
        QVERIFY(check);
        QCOMPARE(check->paymentStatus, 1);
        QVERIFY(!check->referenceValid);
    }

    void inssCheck_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("code"); // empty: valid
        QTest::newRow("valid") << QStringLiteral("210000000001") << QString();
        // For INSS a refused reference makes the check itself fail, whereas the JUE check reports
        // one in a normal reply.
        QTest::newRow("refused") << QStringLiteral("210000000009") << QStringLiteral("invalid_reference");
        // As the entity's other references are refused: it does not exist for the entity.
        QTest::newRow("unknown") << QStringLiteral("210000000000") << QStringLiteral("invalid_reference");
    }
    void inssCheck()
    {
        QFETCH(QString, reference);
        QFETCH(QString, code);
        const CallOutcome outcome = callThrough(std::make_shared<SAINSSValidateReferenceService>(reference));
        // An empty code expects one success and no server code; any other code expects no success.
        // One body thus serves the valid and the refused rows.
        QCOMPARE(outcome.successes(), code.isEmpty() ? 1 : 0);
        QCOMPARE(outcome.serverCode(), code);
        // Only a refused check has an error body to read, so the message is looked at in those
        // rows alone.
        if (!code.isEmpty()) {
            const auto body = RestService::dictionary(outcome.error().responseObject());
            QVERIFY(!body->value(QStringLiteral("message")).toString().isEmpty());
        }
    }

    // Walks the EMIS lists in the order a customer would, from entity to item, and ends with the
    // MinFin document. The entities are the ones used by the payment rows.
    void emisOptions()
    {
        const auto refills = callThrough(std::make_shared<EmisRefillListService>(QStringLiteral("30001")))
                                 .model<EmisRefillListWrapper>();
        QCOMPARE(refills->minAmount, QStringLiteral("20.00"));
        QCOMPARE(refills->values.size(), 3);
        // An item with a fixed price is described with its amount, while the last one, whose
        // amount the customer chooses, has its label alone.
        QCOMPARE(refills->values.first()->description(), QStringLiteral("Recarga 100 MT - 100.00"));
        QCOMPARE(refills->values.last()->description(), QStringLiteral("Montante à escolha"));

        const auto vouchers = listOf<EmisVoucherWrapper>(
            callThrough(std::make_shared<EmisVoucherListService>(QStringLiteral("30001"))).result());
        QCOMPARE(vouchers.size(), 2);
        // The voucher's amount is shown with a decimal comma and the currency, unlike the refill's
        // "100.00" above.
        QCOMPARE(vouchers.first()->description(), QStringLiteral("1 GB - 250,00 MT"));

        const auto products = listOf<EmisProductWrapper>(
            callThrough(std::make_shared<EmisSpecialProductListService>(QStringLiteral("20001"))).result());
        QCOMPARE(products.size(), 2);
        QCOMPARE(products.first()->productCode, QStringLiteral("LIG"));

        // The values are asked for with the productId from the previous reply, so the two lists
        // are tested as a chain. The size check above guards the use of first().
        const auto values = callThrough(std::make_shared<EmisSpecialValueListService>(QStringLiteral("20001"),
                                                                                      products.first()->productId))
                                .model<EmisProductValuesWrapper>();
        QCOMPARE(values->values.size(), 2);
        QCOMPARE(values->values.first()->valueCode, QStringLiteral("LIG-DOM"));
        QCOMPARE(values->values.first()->description(), QStringLiteral("Ligação doméstica"));

        const auto document = callThrough(std::make_shared<MinFinPaymentDetailsService>(QStringLiteral("10020030040")))
                                  .model<MinFinPaymentDetailsWrapper>();
        // The same amount that the MinFin row of paymentOfEachFlow pays for this document.
        QCOMPARE(document->amount, QStringLiteral("15750.00"));
        QCOMPARE(document->dliNumber, QStringLiteral("10020030040"));
    }

    void unknownEntityOrDocumentIsNotFound_data()
    {
        QTest::addColumn<MakeRequest>("make");
        QTest::newRow("EMIS refills") << make<EmisRefillListService>(QStringLiteral("99999"));
        QTest::newRow("EMIS vouchers") << make<EmisVoucherListService>(QStringLiteral("99999"));
        QTest::newRow("EMIS special products") << make<EmisSpecialProductListService>(QStringLiteral("99999"));
        // Here the entity exists and it is the product that does not. The other rows fail on the
        // entity or document itself.
        QTest::newRow("EMIS special values")
            << make<EmisSpecialValueListService>(QStringLiteral("20001"), QStringLiteral("NONE"));
        QTest::newRow("recharges") << make<IBRechargeListService>(QStringLiteral("99999"));
        QTest::newRow("MinFin document") << make<MinFinPaymentDetailsService>(QStringLiteral("99999999999"));
    }
    void unknownEntityOrDocumentIsNotFound()
    {
        QFETCH(MakeRequest, make);
        const CallOutcome outcome = callThrough(make());
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.serverCode(), QStringLiteral("not_found"));
        const auto body = RestService::dictionary(outcome.error().responseObject());
        // The text is compared in full, so a change to the bank's wording for not_found has to be
        // made here as well.
        QCOMPARE(body->value(QStringLiteral("message")).toString(), QStringLiteral("O elemento pedido não existe."));
    }

    void typedValueStaysOneSegment_data()
    {
        QTest::addColumn<MakeRequest>("make");
        QTest::addColumn<int>("segments");
        QTest::addColumn<QString>("read");
        // Each typed value is tried in seven requests, in the place where the customer's own input
        // goes into the path. The segment counts belong to the routes and do not depend on the
        // value.
        for (const PaymentTypedValue &typed : paymentTypedValues) {
            const QString v = typed.value;
            const auto row = [&](const char *name, const MakeRequest &request, int segments) {
                // The value's name goes into the row name, which keeps the rows apart: the same
                // seven requests come back for each value.
                QTest::addRow("%s with a %s", name, typed.name) << request << segments << typed.read;
            };
            // With the value kept whole the path has 7 segments. A slash sent unescaped inside it
            // would split it and make 8. The operator "OP" is only a filler, as the test looks at
            // the path and not at the bank's answer.
            row("EMIS reference",
                make<EmisPayService>(QStringLiteral("20001"), v, QStringLiteral("OP"), Decimal(1), account), 7);
            row("Interbancos reference",
                make<IBPaymentPayService>(QStringLiteral("OP"), QStringLiteral("10001"), v, account, Decimal(1)), 7);
            row("MultiChoice card", make<IBMChoiceValidateUserService>(QStringLiteral("OP"), QStringLiteral("DSTV"), v),
                7);
            row("JUE reference", make<SAJUEValidateReferenceService>(v), 5);
            row("INSS reference", make<SAINSSValidateReferenceService>(v), 5);
            row("MinFin document", make<MinFinPaymentDetailsService>(v), 4);
            row("MinFin payment", make<MinFinPayService>(v, Decimal(1), account, QStringLiteral("OP")), 5);
        }
    }
    void typedValueStaysOneSegment()
    {
        QFETCH(MakeRequest, make);
        QFETCH(int, segments);
        QFETCH(QString, read);
        // The journal may already hold earlier requests, such as those of the login, and the
        // checks below need this request to be the only entry.
        m_sandbox->server().clearJournal();
        const CallOutcome outcome = callThrough(make());
        // One outcome is required, but whether it is a success or a failure is left open.
        QCOMPARE(outcome.calls(), 1);
        const QList<SandboxRequest> journal = m_sandbox->server().journal();
        QCOMPARE(journal.size(), 1);
        QCOMPARE(journal.first().segments.size(), segments);
        // The count alone would miss a value that stayed in one segment but was altered, so the
        // segment must also read as expected. On failure the segments are printed with bars
        // between them.
        QVERIFY2(journal.first().segments.contains(read), qPrintable(journal.first().segments.join(u'|')));
        // A question mark sent unescaped would end the path and push the rest of the value into
        // the query, so the query is searched for the text 34.
        QVERIFY(!journal.first().query.contains(QStringLiteral("34")));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output is included after it. That
// include stays outside the namespace because moc writes qualified names.
NORVIK_TEST_MAIN(TestPaymentFlows)
} // namespace TestPaymentFlowsScope
#include "TestPaymentFlows.moc"
