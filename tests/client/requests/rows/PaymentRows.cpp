/*
 * Adds the payment rows to the current Qt Test table: operators, history, receipts and the payment
 * families of the different providers. Fixed cases come first, then a loop feeds awkward customer
 * input from paymentTypedValues into the services that place it in a path. Rows pass through
 * addRow, which streams the five values in column order, so the columns must already be defined.
 * Arguments within a case mostly have different values, so a constructor that mixes up two of them
 * produces a visibly wrong path or body.
 */
#include "../CatalogueRows.h"
#include "PaymentTypedValues.h"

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
#include "client/requests/payments/OperatorDetailService.h"
#include "client/requests/payments/OperatorListService.h"
#include "client/requests/payments/PaymentHistoryDetailService.h"
#include "client/requests/payments/PaymentReceiptService.h"
#include "client/requests/payments/PaymentsHistoryService.h"
#include "client/requests/payments/SAINSSPayService.h"
#include "client/requests/payments/SAINSSValidateReferenceService.h"
#include "client/requests/payments/SAJUEPayService.h"
#include "client/requests/payments/SAJUEReferenceListService.h"
#include "client/requests/payments/SAJUEValidateReferenceService.h"
#include "platform/Decimal.h"

namespace {

using namespace CatalogueRows;

// Decodes UTF-8. An empty literal gives an empty but non-null string, so rows that need an absent
// argument pass QString() instead.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Fixes the column order and types in one place: the int parameter converts the setup enumerator,
// and the QString parameters keep the expected texts uniform.
void addRow(const QString &name, int setup, const MakeRequest &make, const QString &request, const QString &query,
            const QString &body)
{
    // The temporary byte array lives until the end of the statement, and Qt Test duplicates the
    // tag, so name need not outlive the call.
    QTest::newRow(name.toUtf8().constData()) << setup << make << request << query << body;
}

} // namespace

void CatalogueRows::addPaymentRows()
{
    // Written with a trailing zero on purpose: bodies are expected to carry 1500.5, so the zero is
    // dropped when the amount becomes text.
    const Decimal amount = Decimal::fromString(u"1500.50");
    const QString begin = s("2024-05-01T00:00:00.000Z");
    const QString end = s("2024-05-31T23:59:59.000Z");

    // Operators, history and receipts
    addRow(s("OperatorListService"), LoggedIn, make<OperatorListService>(), s("GET payments/operators"), withToken,
           s(""));
    addRow(s("OperatorDetailService"), LoggedIn, make<OperatorDetailService>(s("OP-JUE")),
           s("GET payments/operators/OP-JUE"), withToken, s(""));
    // The constructor takes channel, status, page size, page, begin, end and description, while
    // the query is sorted by name. With page 3 and size 20 the expected text therefore has
    // pageNumber=3 before pageSize=20, and status near the end.
    addRow(s("PaymentsHistoryService with every filter"), LoggedIn,
           make<PaymentsHistoryService>(s("2"), s("SUCCESS"), s("20"), 3, begin, end, s("EDM")),
           s("GET payments/search"),
           s("appVersion=$version&beginDate=") + begin + s("&channelId=2&clientApp=iOS&description=EDM&endDate=") + end
               + s("&pageNumber=3&pageSize=20&status=SUCCESS&token=$session"),
           s(""));
    // Page 0 counts as no page, so pageNumber disappears, as do the null status, dates and
    // description. Channel and page size remain because they were given.
    addRow(s("PaymentsHistoryService on page 0, without status or description"), LoggedIn,
           make<PaymentsHistoryService>(s("1"), QString(), s("20"), 0, QString(), QString(), QString()),
           s("GET payments/search"), s("appVersion=$version&channelId=1&clientApp=iOS&pageSize=20&token=$session"),
           s(""));
    addRow(s("PaymentHistoryDetailService"), LoggedIn, make<PaymentHistoryDetailService>(s("P1001")),
           s("GET payments/P1001"), withToken, s(""));
    addRow(s("PaymentReceiptService"), LoggedIn, make<PaymentReceiptService>(s("R-P1001")),
           s("GET payments/R-P1001/receipt"), withToken, s(""));

    // Interbancos
    addRow(s("IBPaymentPayService"), LoggedIn,
           make<IBPaymentPayService>(s("OP-EDM-FACTURA"), s("10001"), s("123456789"), s("A1001"), amount),
           s("POST payments/interbancos/references/123456789/entity/10001/pay"), withToken,
           s(R"(json {"amount":"1500.5","operatorId":"OP-EDM-FACTURA","originAccount":"A1001"})"));
    addRow(s("IBRechargeListService"), LoggedIn, make<IBRechargeListService>(s("10002")),
           s("GET payments/interbancos/recharge/entity/10002"), withToken, s(""));
    // The constructor takes the entity before the recharge code, but the path has them the other
    // way round: 10002 and CR500 become recharge/CR500/entity/10002. The operator, account and
    // amount travel in the body, the amount as a JSON string.
    addRow(s("IBRechargePayService"), LoggedIn,
           make<IBRechargePayService>(s("OP-EDM-CREDELEC"), s("10002"), s("CR500"), s("A1001"), Decimal(500)),
           s("POST payments/interbancos/recharge/CR500/entity/10002/pay"), withToken,
           s(R"(json {"amount":"500","operatorId":"OP-EDM-CREDELEC","originAccount":"A1001"})"));
    addRow(s("IBMChoiceProviderListService"), LoggedIn, make<IBMChoiceProviderListService>(),
           s("GET payments/interbancos/multichoice/service/all"), withToken, s(""));
    // The operator is passed to both services but appears nowhere in the expected requests, so two
    // different operators must produce identical ones. Adding the operator to the tag keeps the
    // row names distinct.
    for (const QString &operatorId : {s("OP-MULTICHOICE"), s("another operator")}) {
        addRow(s("IBMChoicePackageListService for ") + operatorId, LoggedIn,
               make<IBMChoicePackageListService>(operatorId, s("DSTV")),
               s("GET payments/interbancos/multichoice/service/DSTV"), withToken, s(""));
        // The business unit is passed before the card number, yet the card number comes first in
        // the path.
        addRow(s("IBMChoiceValidateUserService for ") + operatorId, LoggedIn,
               make<IBMChoiceValidateUserService>(operatorId, s("DSTV"), s("1234567890")),
               s("GET payments/interbancos/multichoice/validateClient/1234567890/businessId/DSTV"), withToken, s(""));
    }
    // Eight arguments are split between path and body: the package code DSTV-FAMILIA-1 and entity
    // 40001 go into the path, and the other six become JSON keys in alphabetical order. The two
    // raw literals are joined by the compiler, so the comma between keys has to stay at the end of
    // the first.
    addRow(s("IBMChoicePayService"), LoggedIn,
           make<IBMChoicePayService>(s("OP-MULTICHOICE"), s("1234567890"), s("REF-77"), s("DSTV"), s("40001"),
                                     s("DSTV-FAMILIA-1"), Decimal(1250), s("A1001")),
           s("POST payments/interbancos/multichoice/DSTV-FAMILIA-1/entity/40001/pay"), withToken,
           s(R"(json {"amount":"1250","customerReferenceNumber":"REF-77","multichoiceBusinessUnit":"DSTV",)"
             R"("multichoiceCustomerNumber":"1234567890","operatorId":"OP-MULTICHOICE","originAccount":"A1001"})"));
    // A null customer reference removes customerReferenceNumber from the body; the path and the
    // remaining keys are the same as in the row above.
    addRow(s("IBMChoicePayService without a customer reference number"), LoggedIn,
           make<IBMChoicePayService>(s("OP-MULTICHOICE"), s("1234567890"), QString(), s("DSTV"), s("40001"),
                                     s("DSTV-FAMILIA-1"), Decimal(1250), s("A1001")),
           s("POST payments/interbancos/multichoice/DSTV-FAMILIA-1/entity/40001/pay"), withToken,
           s(R"(json {"amount":"1250","multichoiceBusinessUnit":"DSTV","multichoiceCustomerNumber":"1234567890",)"
             R"("operatorId":"OP-MULTICHOICE","originAccount":"A1001"})"));

    // SYSAPP
    addRow(s("SAJUEValidateReferenceService"), LoggedIn, make<SAJUEValidateReferenceService>(s("202400000001")),
           s("GET payments/sysapp/jue/validate/202400000001"), withToken, s(""));
    // The reference goes into the body rather than the path here, and the account key is
    // accountId, not originAccount as in the Interbancos payments.
    addRow(s("SAJUEPayService"), LoggedIn,
           make<SAJUEPayService>(s("OP-JUE"), s("202400000001"), Decimal(2500), s("A1001")),
           s("POST payments/sysapp/jue/pay"), withToken,
           s(R"(json {"accountId":"A1001","amount":"2500","operatorId":"OP-JUE","referenciaJUE":"202400000001"})"));
    addRow(s("SAJUEReferenceListService"), LoggedIn, make<SAJUEReferenceListService>(),
           s("GET payments/sysapp/jue/listPayedReferences"), withToken, s(""));
    addRow(s("SAINSSValidateReferenceService"), LoggedIn, make<SAINSSValidateReferenceService>(s("210000000001")),
           s("GET payments/sysapp/inss/validate/210000000001"), withToken, s(""));
    // Mirrors the JUE payment except for the path and the reference key, which is plain
    // referencia. Copying a body from one to the other would make the row fail.
    addRow(s("SAINSSPayService"), LoggedIn,
           make<SAINSSPayService>(s("OP-INSS"), s("210000000001"), Decimal(3200), s("A1001")),
           s("POST payments/sysapp/inss/pay"), withToken,
           s(R"(json {"accountId":"A1001","amount":"3200","operatorId":"OP-INSS","referencia":"210000000001"})"));

    // EMIS: the reference goes before the entity
    addRow(s("EmisPayService"), LoggedIn,
           make<EmisPayService>(s("123"), s("456"), s("OP-FIPAG-FACTURA"), amount, s("A1001")),
           s("POST payments/emis/reference/456/entity/123/pay"), withToken,
           s(R"(json {"amount":"1500.5","operatorId":"OP-FIPAG-FACTURA","originAccount":"A1001"})"));
    addRow(s("EmisRefillListService"), LoggedIn, make<EmisRefillListService>(s("30001")),
           s("GET payments/emis/refills/entity/30001"), withToken, s(""));
    // The first two arguments, entity and code, form the path. The third, a phone number, is sent
    // in the body as reference.
    addRow(s("EmisRefillPayService"), LoggedIn,
           make<EmisRefillPayService>(s("30001"), s("RF100"), s("841234567"), s("OP-VODACOM-RECARGA"), Decimal(100),
                                      s("A1001")),
           s("POST payments/emis/refills/entity/30001/code/RF100/pay"), withToken,
           s(R"(json {"amount":"100","operatorId":"OP-VODACOM-RECARGA","originAccount":"A1001",)"
             R"("reference":"841234567"})"));
    addRow(s("EmisSpecialProductListService"), LoggedIn, make<EmisSpecialProductListService>(s("20001")),
           s("GET payments/emis/special/entity/20001"), withToken, s(""));
    addRow(s("EmisSpecialValueListService"), LoggedIn, make<EmisSpecialValueListService>(s("20001"), s("LIG")),
           s("GET payments/emis/special/entity/20001/product/LIG"), withToken, s(""));
    // Three arguments go into the path, in constructor order: entity 20001, product LIG and code
    // LIG-DOM. The customer's own number, 300123456, stays in the body as reference.
    addRow(s("EmisSpecialPayService"), LoggedIn,
           make<EmisSpecialPayService>(s("20001"), s("LIG"), s("LIG-DOM"), s("300123456"), s("OP-FIPAG-SERVICOS"),
                                       Decimal(3500), s("A1001")),
           s("POST payments/emis/special/entity/20001/product/LIG/code/LIG-DOM/pay"), withToken,
           s(R"(json {"amount":"3500","operatorId":"OP-FIPAG-SERVICOS","originAccount":"A1001",)"
             R"("reference":"300123456"})"));
    addRow(s("EmisVoucherListService"), LoggedIn, make<EmisVoucherListService>(s("30001")),
           s("GET payments/emis/vouchers/entity/30001"), withToken, s(""));
    // A voucher has no customer reference, so the body holds three keys where the refill payment
    // has four.
    addRow(s("EmisVoucherPayService"), LoggedIn,
           make<EmisVoucherPayService>(s("30001"), s("VD1GB"), s("OP-VODACOM-VOUCHER"), Decimal(250), s("A1001")),
           s("POST payments/emis/vouchers/entity/30001/code/VD1GB/pay"), withToken,
           s(R"(json {"amount":"250","operatorId":"OP-VODACOM-VOUCHER","originAccount":"A1001"})"));

    // MinFin: the only form-encoded payment
    addRow(s("MinFinPaymentDetailsService"), LoggedIn, make<MinFinPaymentDetailsService>(s("10020030040")),
           s("GET payments/minfin/dli/10020030040"), withToken, s(""));
    // The word before the body names its encoding, so form here and json elsewhere are part of
    // what is compared. The fields are again in alphabetical order, and the DLI appears in the
    // path only.
    addRow(s("MinFinPayService"), LoggedIn,
           make<MinFinPayService>(s("10020030040"), amount, s("A1001"), s("OP-MINFIN-DLI")),
           s("POST payments/minfin/dli/10020030040/pay"), withToken,
           s("form amount=1500.5&operatorId=OP-MINFIN-DLI&originAccount=A1001"));

    // Values the customer types that go into paths
    for (const PaymentTypedValue &typed : paymentTypedValues) {
        // Six typed values times seven rows give 42 cases. The value is what the service receives
        // and r is how it should read in the path; they differ only for the two dot values.
        const QString v = typed.value;
        const QString r = typed.read;
        // Completes the row tags, for example "EmisPayService reference with a hash", so a failure
        // names both the service and the character.
        const QString with = s(" with a ") + s(typed.name);
        // For ".." the expected path is payments/emis/reference/%2E%2E/entity/20001/pay. Left as
        // plain dots, normalisation would remove the segment together with reference and address a
        // different resource.
        addRow(s("EmisPayService reference") + with, LoggedIn,
               make<EmisPayService>(s("20001"), v, s("OP-FIPAG-FACTURA"), amount, s("A1001")),
               s("POST payments/emis/reference/") + r + s("/entity/20001/pay"), withToken,
               s(R"(json {"amount":"1500.5","operatorId":"OP-FIPAG-FACTURA","originAccount":"A1001"})"));
        // Both path segments get the same value, which checks them in one row but cannot reveal a
        // swap. The fixed row with 10001 and 123456789 does that.
        addRow(s("IBPaymentPayService reference and entity") + with, LoggedIn,
               make<IBPaymentPayService>(s("OP-EDM-FACTURA"), v, v, s("A1001"), amount),
               s("POST payments/interbancos/references/") + r + s("/entity/") + r + s("/pay"), withToken,
               s(R"(json {"amount":"1500.5","operatorId":"OP-EDM-FACTURA","originAccount":"A1001"})"));
        addRow(s("IBMChoiceValidateUserService card number") + with, LoggedIn,
               make<IBMChoiceValidateUserService>(s("OP-MULTICHOICE"), s("DSTV"), v),
               s("GET payments/interbancos/multichoice/validateClient/") + r + s("/businessId/DSTV"), withToken, s(""));
        // Here the value ends the path, so a question mark or hash that escaped its segment would
        // cut the reference short: 12?34 would become reference 12 with a stray query.
        addRow(s("SAJUEValidateReferenceService reference") + with, LoggedIn, make<SAJUEValidateReferenceService>(v),
               s("GET payments/sysapp/jue/validate/") + r, withToken, s(""));
        addRow(s("SAINSSValidateReferenceService reference") + with, LoggedIn, make<SAINSSValidateReferenceService>(v),
               s("GET payments/sysapp/inss/validate/") + r, withToken, s(""));
        addRow(s("MinFinPaymentDetailsService DLI") + with, LoggedIn, make<MinFinPaymentDetailsService>(v),
               s("GET payments/minfin/dli/") + r, withToken, s(""));
        // Only the path varies with the DLI. The form body stays the same in all six cases because
        // it does not repeat the DLI.
        addRow(s("MinFinPayService DLI") + with, LoggedIn,
               make<MinFinPayService>(v, amount, s("A1001"), s("OP-MINFIN-DLI")),
               s("POST payments/minfin/dli/") + r + s("/pay"), withToken,
               s("form amount=1500.5&operatorId=OP-MINFIN-DLI&originAccount=A1001"));
    }
}
