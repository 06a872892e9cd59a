/*
 * Checks how JSON payment replies become model objects, and which values the models leave empty.
 * Small JSON texts go through objectOf(), which puts them in the form the parsers expect. The
 * result then goes to BaseWrapper::parse() or straight to a model's parseObject(), and the fields
 * are compared. Plain text and date fields are covered in bulk by key-to-member tables handed to
 * readsEveryField(). The other tests take what needs a rule: flow names, nested objects, lists,
 * flags and composed descriptions. No test changes shared state, so their order does not matter.
 */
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
#include "support/ModelFixture.h"
#include "support/TestRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace TestPaymentRecordsScope {

using namespace ModelFixture;

// The object as the reply decoder gives it, from JSON text.
QJsonObject objectOf(const char *json)
{
    // Qt's parser gives an empty object for malformed text, so a typo in a test's JSON looks like
    // a reply without keys. Check the JSON first when a row meant to hold a value reports it
    // missing.
    return decoded(QJsonDocument::fromJson(json).object());
}

// Every text and date field of the model holds its own key's value.
template <class Model>
void readsEveryField(const TextFields<Model> &texts, const DateFields<Model> &dates = {})
{
    // The same two tables drive both the filling and the checking, so a key misspelt in the model
    // shows up as a field without its value. A field missing from the tables is not checked at
    // all.
    QJsonObject object;
    fill(object, texts, dates);
    const auto model = BaseWrapper::parse<Model>(decoded(object));
    // A failing QVERIFY leaves only this helper, not the slot that called it. The models after a
    // failing one are therefore still tried, and the null model is not dereferenced below.
    QVERIFY(model);
    verify(*model, texts, dates);
}

// Pairs of JSON key and member pointer. Two names differ between reply and model: "id" goes to
// operatorId and "description" to operatorDescription. "flow" is checked here as plain text; the
// number derived from it has its own test, flowType().
const TextFields<PaymentOperatorWrapper> operatorTexts{
    {"name", &PaymentOperatorWrapper::name},
    {"imageURL", &PaymentOperatorWrapper::imageURL},
    {"secondLevelGroup", &PaymentOperatorWrapper::secondLevelGroup},
    {"id", &PaymentOperatorWrapper::operatorId},
    {"description", &PaymentOperatorWrapper::operatorDescription},
    {"flow", &PaymentOperatorWrapper::flow},
};

// The identifiers are crossed: the reply's "id" is the model's paymentId, while the reply's
// "paymentId" is the model's receiptId. Pairing them by equal names would break both;
// resultIdentifiers() pins the same rule with fixed values.
const TextFields<PaymentOperationResultWrapper> resultTexts{
    {"id", &PaymentOperationResultWrapper::paymentId},
    {"paymentId", &PaymentOperationResultWrapper::receiptId},
    {"operationId", &PaymentOperationResultWrapper::operationId},
    {"originAccountNumber", &PaymentOperationResultWrapper::originAccountNumber},
    {"amount", &PaymentOperationResultWrapper::amount},
    {"message", &PaymentOperationResultWrapper::message},
    {"uniqueReference", &PaymentOperationResultWrapper::uniqueReference},
    {"reference", &PaymentOperationResultWrapper::reference},
    {"receiptText", &PaymentOperationResultWrapper::receiptText},
    {"receipt", &PaymentOperationResultWrapper::receipt},
    {"entityCode", &PaymentOperationResultWrapper::entityCode},
};
// Dates have their own table because these members are checked as dates, not as text.
const DateFields<PaymentOperationResultWrapper> resultDates{
    {"creationDate", &PaymentOperationResultWrapper::creationDate},
    {"stateDate", &PaymentOperationResultWrapper::stateDate},
};

// The status and its description are separate keys, and "description" lands in paymentDescription.
// The operator and the three flags of a history item are not text, so historyPage() checks them.
const TextFields<PaymentHistoryItem> historyTexts{
    {"id", &PaymentHistoryItem::identifier},
    {"amount", &PaymentHistoryItem::amount},
    {"currency", &PaymentHistoryItem::currency},
    {"accountId", &PaymentHistoryItem::accountId},
    {"accountNumber", &PaymentHistoryItem::accountNumber},
    {"status", &PaymentHistoryItem::status},
    {"statusDescription", &PaymentHistoryItem::statusDescription},
    {"description", &PaymentHistoryItem::paymentDescription},
    {"paymentTypeDescription", &PaymentHistoryItem::paymentTypeDescription},
};
// A history item has one date in this check, hence a table with a single pair.
const DateFields<PaymentHistoryItem> historyDates{{"creationDate", &PaymentHistoryItem::creationDate}};

// The payment records: operators and their flows, payment results with their nested details, the history, the
// option lists of each flow and the JUE check.
class TestPaymentRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each call builds a fresh object and a fresh model, so one model's keys cannot leak into the
    // next. When a model gains a text or date field, its table has to gain the pair too, or the
    // field goes untested.
    void everyFieldIsRead()
    {
        readsEveryField(operatorTexts);
        readsEveryField(resultTexts, resultDates);
        readsEveryField(historyTexts, historyDates);
        // The model type is spelled out from here on because a braced list gives the compiler
        // nothing to deduce it from. The named tables above carry the type themselves.
        readsEveryField<EmisRefillWrapper>({{"type", &EmisRefillWrapper::type},
                                            {"amount", &EmisRefillWrapper::amount},
                                            {"description", &EmisRefillWrapper::refillDescription},
                                            {"code", &EmisRefillWrapper::refillCode}});
        readsEveryField<EmisVoucherWrapper>(
            {{"amount", &EmisVoucherWrapper::amount},
             {"amountInUnits", &EmisVoucherWrapper::amountInUnits},
             {"amountInUnitsDescription", &EmisVoucherWrapper::amountInUnitsDescription},
             {"amountDescription", &EmisVoucherWrapper::amountDescription},
             {"code", &EmisVoucherWrapper::voucherCode}});
        // The key "product" fills productId while "code" fills productCode, so the two are
        // separate identifiers of one record.
        readsEveryField<EmisProductWrapper>({{"product", &EmisProductWrapper::productId},
                                             {"description", &EmisProductWrapper::productDescription},
                                             {"reference", &EmisProductWrapper::reference},
                                             {"referenceLength", &EmisProductWrapper::referenceLength},
                                             {"referenceDescription", &EmisProductWrapper::referenceDescription},
                                             {"code", &EmisProductWrapper::productCode}});
        readsEveryField<EmisValueWrapper>({{"type", &EmisValueWrapper::type},
                                           {"amount", &EmisValueWrapper::amount},
                                           {"amountDescription", &EmisValueWrapper::amountDescription},
                                           {"code", &EmisValueWrapper::valueCode}});
        readsEveryField<MinFinPaymentDetailsWrapper>({{"fiscalNumber", &MinFinPaymentDetailsWrapper::fiscalNumber},
                                                      {"dliNumber", &MinFinPaymentDetailsWrapper::dliNumber},
                                                      {"amount", &MinFinPaymentDetailsWrapper::amount},
                                                      {"name", &MinFinPaymentDetailsWrapper::name}});
        // Only the limits and the currency are plain fields here. The options inside the list are
        // covered by optionLists().
        readsEveryField<EmisRefillListWrapper>({{"minAmount", &EmisRefillListWrapper::minAmount},
                                                {"maxAmount", &EmisRefillListWrapper::maxAmount},
                                                {"currency", &EmisRefillListWrapper::currency}});
        readsEveryField<EmisProductValuesWrapper>({{"minAmount", &EmisProductValuesWrapper::minAmount},
                                                   {"maxAmount", &EmisProductValuesWrapper::maxAmount},
                                                   {"currency", &EmisProductValuesWrapper::currency}});
        readsEveryField<IBRechargeWrapper>({{"reference", &IBRechargeWrapper::reference},
                                            {"amount", &IBRechargeWrapper::amount},
                                            {"description", &IBRechargeWrapper::voucherDescription}});
        readsEveryField<IBMChoicePackageWrapper>(
            {{"loadAmount", &IBMChoicePackageWrapper::loadAmount},
             {"loadAmountReference", &IBMChoicePackageWrapper::loadAmountReference},
             {"nrMonth", &IBMChoicePackageWrapper::nrMonth},
             {"packageName", &IBMChoicePackageWrapper::packageName},
             {"serviceName", &IBMChoicePackageWrapper::serviceName},
             {"servicesPaymentEntity", &IBMChoicePackageWrapper::servicesPaymentEntity},
             {"specialServ", &IBMChoicePackageWrapper::specialServ}});
        // The keys of this reply are Portuguese and the members English, so the table is the only
        // place in this test where the two are matched. The payment status and the validity flag
        // are derived values with tests of their own below.
        readsEveryField<SAJUEValidateReferenceWrapper>(
            {{"entidadeReferencia", &SAJUEValidateReferenceWrapper::referenceEntity},
             {"moedaReferencia", &SAJUEValidateReferenceWrapper::referenceCurrency},
             {"valorReferencia", &SAJUEValidateReferenceWrapper::referenceAmount},
             {"numeroDeclaracao", &SAJUEValidateReferenceWrapper::declarationNumber},
             {"tipoPagamento", &SAJUEValidateReferenceWrapper::paymentType},
             {"tipoTaxa", &SAJUEValidateReferenceWrapper::taxType}});
    }

    // Qt Test runs a slot named with the suffix _data before the slot of the same name and takes
    // the rows from it. It is not a test itself, and renaming one of the pair without the other
    // leaves the test without data.
    void flowType_data()
    {
        // The column names and types must match the QFETCH lines of flowType(), and each row must
        // stream its values in column order with exactly these types. That is why the zeros below
        // are written 0u.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<uint>("flowType");
        // The numbers are written out instead of taken from the enumeration, so renumbering it
        // makes the rows fail. They are not consecutive: "minfin" is 5 and the next flow,
        // "interbancos_reference", is 9.
        const QList<std::pair<const char *, uint>> table{
            {"emis_service", 1},
            {"emis_voucher", 2},
            {"emis_refill", 3},
            {"emis_special_service", 4},
            {"minfin", 5},
            {"interbancos_reference", 9},
            {"interbancos_multichoice", 10},
            {"interbancos_recharge", 11},
            {"sa_jue_reference", 12},
            {"sa_inss_reference", 13},
        };
        // The flow doubles as the row's name, which a failure prints. For "minfin" the row holds
        // {"flow":"minfin"} and 5.
        for (const auto &[flow, type] : table)
            QTest::newRow(flow) << "{\"flow\":\"" + QByteArray(flow) + "\"}" << type;
        // From here on no row matches a known flow, and each gives 0. The match is exact: neither
        // case nor blanks are evened out, so "minfin " with its trailing blank is as unknown as
        // "autarquias".
        QTest::newRow("upper case") << QByteArray(R"({"flow":"EMIS_SERVICE"})") << 0u;
        QTest::newRow("one capital") << QByteArray(R"({"flow":"Minfin"})") << 0u;
        QTest::newRow("trailing blank") << QByteArray(R"({"flow":"minfin "})") << 0u;
        QTest::newRow("unknown") << QByteArray(R"({"flow":"autarquias"})") << 0u;
        QTest::newRow("empty") << QByteArray(R"({"flow":""})") << 0u;
        // Null, an empty text and a missing key end the same way as an unknown name, so a caller
        // can test for 0 without asking why.
        QTest::newRow("null") << QByteArray(R"({"flow":null})") << 0u;
        QTest::newRow("absent") << QByteArray("{}") << 0u;
    }
    void flowType()
    {
        QFETCH(QByteArray, json);
        QFETCH(uint, flowType);
        PaymentOperatorWrapper node;
        node.parseObject(objectOf(json.constData()));
        // QCOMPARE wants the same type on both sides, hence the cast of the model's value to the
        // column's uint.
        QCOMPARE(uint(node.flowType), flowType);
    }

    void operatorChildren_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("children");
        // An empty list, a missing key and null all give no children, and none of them stops the
        // parsing.
        QTest::newRow("empty list") << QByteArray(R"({"children":[]})") << QStringList();
        QTest::newRow("absent") << QByteArray("{}") << QStringList();
        QTest::newRow("null") << QByteArray(R"({"children":null})") << QStringList();
        // Skipping leaves no gaps and keeps the order: four entries with nulls at the first and
        // third place give "a" and then "b".
        QTest::newRow("nulls skipped") << QByteArray(R"({"children":[null,{"id":"a"},null,{"id":"b"}]})")
                                       << QStringList{"a", "b"};
        // Only objects become children. The 1 and the "x" are dropped without ending the list, so
        // the object after them is still read.
        QTest::newRow("other values skipped") << QByteArray(R"({"children":[1,"x",{"id":"a"}]})") << QStringList{"a"};
        // A bare object in place of the list counts as its single child. The attachments of a
        // message are stricter: there an object gives an empty list.
        QTest::newRow("one object is a list of one") << QByteArray(R"({"children":{"id":"a"}})") << QStringList{"a"};
    }
    void operatorChildren()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, children);
        PaymentOperatorWrapper node;
        node.parseObject(objectOf(json.constData()));
        // The children are compared by their ids, so one comparison covers their number, their
        // order and which of them were kept.
        QStringList ids;
        for (const auto &child : node.children)
            ids.append(child->operatorId);
        QCOMPARE(ids, children);
    }

    void operatorTreeNestsWithDetailAsDecoded()
    {
        // Three levels, C holding E holding O, show that children are parsed by the same rules as
        // their parent. Only the innermost has a flow and "data", as it is the one that can be
        // paid.
        PaymentOperatorWrapper category;
        category.parseObject(objectOf(R"({"id":"C","children":[{"id":"E","children":[{"id":"O",
            "flow":"interbancos_reference","data":{"entity":"10001","referenceLength":9,"nested":{"a":true}}}]}]})"));
        // The size is checked before first() is called, because first() must not be used on an
        // empty list and a failed comparison returns from the test.
        QCOMPARE(category.children.size(), 1);
        const auto company = category.children.first();
        QCOMPARE(company->children.size(), 1);
        const auto paid = company->children.first();
        QCOMPARE(paid->operatorId, QStringLiteral("O"));
        QCOMPARE(paid->flowType, PaymentOperatorWrapper::InterbancosReference);
        QVERIFY(paid->children.isEmpty());
        // As the decoder gives it: numbers and booleans as text, nothing else changed.
        const QJsonObject detail = paid->detail.toObject();
        // The reply's "data" ends up in detail as JSON and is not turned into a model, so whoever
        // uses it has to look up the keys. The 9 must be read as the text "9", as toInt() on a
        // text value gives 0.
        QCOMPARE(detail.value("entity").toString(), QStringLiteral("10001"));
        QCOMPARE(detail.value("referenceLength").toString(), QStringLiteral("9"));
        QCOMPARE(detail.value("nested").toObject().value("a").toString(), QStringLiteral("1"));
        // Without "data" the detail is undefined rather than null, which lets a caller tell a
        // missing key from a null one.
        QVERIFY(category.detail.isUndefined());
        // Parsing sets no image.
        QVERIFY(paid->image.isNull());
    }

    void resultIdentifiers()
    {
        // The numeric id 77 must come out as the text "77", while state is turned back into a
        // number: 3 is decoded to text and read as the integer 3.
        const auto result = BaseWrapper::parse<PaymentOperationResultWrapper>(
            objectOf(R"({"id":77,"paymentId":"R-5","state":3,"hasReceipt":true})"));
        QCOMPARE(result->paymentId, QStringLiteral("77"));
        QCOMPARE(result->receiptId, QStringLiteral("R-5"));
        QCOMPARE(result->state, 3);
        QVERIFY(result->hasReceipt);
    }

    void resultHasReceipt_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("hasReceipt");
        // Without the key the flag is false, so a result counts as having no receipt until the
        // reply says otherwise.
        QTest::newRow("absent") << QByteArray("{}") << false;
        // The text "1" and the boolean true must agree, because the decoder turns true into "1"
        // before the model sees it. The row for false shows that the key's presence alone is not
        // enough.
        QTest::newRow("\"1\"") << QByteArray(R"({"hasReceipt":"1"})") << true;
        QTest::newRow("true") << QByteArray(R"({"hasReceipt":true})") << true;
        QTest::newRow("false") << QByteArray(R"({"hasReceipt":false})") << false;
        QTest::newRow("null") << QByteArray(R"({"hasReceipt":null})") << false;
    }
    void resultHasReceipt()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, hasReceipt);
        PaymentOperationResultWrapper result;
        result.parseObject(objectOf(json.constData()));
        QCOMPARE(result.hasReceipt, hasReceipt);
    }

    // Each nested detail is a pointer that stays null unless its key holds an object, and the
    // screens can tell the kind of payment by which one is set. Each row lists the keys expected
    // to be set, joined by blanks.
    void resultNestsDetailsOnlyWhenPresent_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("present"); // the nested details that are there, by key
        // The empty text stands for no detail at all, which is what joining an empty list gives.
        QTest::newRow("none") << QByteArray("{}") << QString();
        // "refillCode" and "refills" only resemble "refill" and must not create a refill detail,
        // even though "refills" holds an object.
        QTest::newRow("voucher without refill")
            << QByteArray(R"({"voucher":{"code":"V"},"refillCode":"x","refills":{}})") << QStringLiteral("voucher");
        QTest::newRow("refill") << QByteArray(R"({"refill":{"code":"R"}})") << QStringLiteral("refill");
        // Several details can be set at once. The expected keys must be listed in the order in
        // which the test body appends them, so "productDetail product" would fail.
        QTest::newRow("product and value") << QByteArray(R"({"product":{"code":"P"},"productDetail":{"code":"D"}})")
                                           << QStringLiteral("product productDetail");
        QTest::newRow("DLI") << QByteArray(R"({"dliInformation":{"dliNumber":"1"}})")
                             << QStringLiteral("dliInformation");
        // A null counts as absent: no empty detail object is made for it.
        QTest::newRow("null refill") << QByteArray(R"({"refill":null})") << QString();
        QTest::newRow("operator") << QByteArray(R"({"paymentsOperator":{"flow":"minfin"}})")
                                  << QStringLiteral("paymentsOperator");
    }
    void resultNestsDetailsOnlyWhenPresent()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, present);
        PaymentOperationResultWrapper result;
        result.parseObject(objectOf(json.constData()));
        // Collects the keys of the details that are set. Comparing the whole list catches a detail
        // set by mistake as well as a missing one.
        QStringList found;
        if (result.refillDetail)
            found.append(QStringLiteral("refill"));
        if (result.voucherDetail)
            found.append(QStringLiteral("voucher"));
        // The member names differ from the keys here: "product" fills specialProductDetail,
        // "productDetail" fills specialValueDetail and "dliInformation" fills minFinDetail.
        if (result.specialProductDetail)
            found.append(QStringLiteral("product"));
        if (result.specialValueDetail)
            found.append(QStringLiteral("productDetail"));
        if (result.minFinDetail)
            found.append(QStringLiteral("dliInformation"));
        if (result.paymentsOperator)
            found.append(QStringLiteral("paymentsOperator"));
        QCOMPARE(found.join(u' '), present);
        // Shows that the nested operator is fully parsed, with its flow turned into a type. It
        // expects "minfin" for any row with an operator, so a new row with another flow needs this
        // check changed.
        if (result.paymentsOperator)
            QCOMPARE(result.paymentsOperator->flowType, PaymentOperatorWrapper::MinFin);
    }

    // The descriptions are built while the rows are made, since each row may use another model
    // type. The test itself then only compares two texts.
    void descriptions_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("expected");
        const auto refill = [](const char *json) {
            return BaseWrapper::parse<EmisRefillWrapper>(objectOf(json))->description();
        };
        // Only the exact type "FIXED" adds the amount: "Top-up" and 1000 give "Top-up - 1000".
        // With "FREE", "fixed" or no type the same refill is just "Top-up", although the amount is
        // there.
        QTest::newRow("fixed refill") << refill(R"({"type":"FIXED","description":"Top-up","amount":1000})")
                                      << QStringLiteral("Top-up - 1000");
        QTest::newRow("free refill") << refill(R"({"type":"FREE","description":"Top-up","amount":1000})")
                                     << QStringLiteral("Top-up");
        QTest::newRow("refill fixed in lower case")
            << refill(R"({"type":"fixed","description":"Top-up","amount":1000})") << QStringLiteral("Top-up");
        QTest::newRow("refill without type")
            << refill(R"({"description":"Top-up","amount":1000})") << QStringLiteral("Top-up");
        // A voucher joins its two description texts with " - ". The raw amounts "amount" and
        // "amountInUnits" are not needed for it.
        QTest::newRow("voucher") << BaseWrapper::parse<EmisVoucherWrapper>(
                                        objectOf(
                                            R"({"amountInUnitsDescription":"1 GB","amountDescription":"250,00 MT"})"))
                                        ->description()
                                 << QStringLiteral("1 GB - 250,00 MT");
        // The remaining models return a single field unchanged, but not the same one: products and
        // recharges use "description", values "amountDescription" and packages "packageName".
        QTest::newRow("product")
            << BaseWrapper::parse<EmisProductWrapper>(objectOf(R"({"description":"Religação"})"))->description()
            << QStringLiteral("Religação");
        QTest::newRow("value")
            << BaseWrapper::parse<EmisValueWrapper>(objectOf(R"({"amountDescription":"Taxa"})"))->description()
            << QStringLiteral("Taxa");
        QTest::newRow("recharge")
            << BaseWrapper::parse<IBRechargeWrapper>(objectOf(R"({"description":"Credelec 100"})"))->description()
            << QStringLiteral("Credelec 100");
        QTest::newRow("package")
            << BaseWrapper::parse<IBMChoicePackageWrapper>(objectOf(R"({"packageName":"DStv Família"})"))->description()
            << QStringLiteral("DStv Família");
    }
    void descriptions()
    {
        QFETCH(QString, description);
        QFETCH(QString, expected);
        QCOMPARE(description, expected);
    }

    void detailCellsAreNamed()
    {
        // These are static, so a list can ask for the cell before it has an item. The texts are
        // compared exactly, and changing one means changing whatever looks cells up by that name.
        QCOMPARE(IBRechargeWrapper::detailCellClass(), QStringLiteral("RechargeDescriptionCell"));
        QCOMPARE(IBRechargeWrapper::detailCellIdentifier(), QStringLiteral("cell-recharge"));
        QCOMPARE(IBMChoicePackageWrapper::detailCellClass(), QStringLiteral("PackageDescriptionCell"));
        QCOMPARE(IBMChoicePackageWrapper::detailCellIdentifier(), QStringLiteral("cell-package"));
    }

    // The status text becomes 0 for "PaymentNotDone", 1 for "PaymentRegistered" and 2 for
    // everything else, including an empty or missing text. The match respects case, so
    // "paymentregistered" gives 2.
    void jueStatus_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("status");
        // The qint64() is needed because Qt Test checks the type of each streamed value against
        // its column, and a plain 0 would be an int.
        QTest::newRow("not done") << QByteArray(R"({"descricaoStatusPagamento":"PaymentNotDone"})") << qint64(0);
        QTest::newRow("registered") << QByteArray(R"({"descricaoStatusPagamento":"PaymentRegistered"})") << qint64(1);
        QTest::newRow("empty") << QByteArray(R"({"descricaoStatusPagamento":""})") << qint64(2);
        QTest::newRow("other case") << QByteArray(R"({"descricaoStatusPagamento":"paymentregistered"})") << qint64(2);
        QTest::newRow("absent") << QByteArray("{}") << qint64(2);
    }
    void jueStatus()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, status);
        SAJUEValidateReferenceWrapper check;
        check.parseObject(objectOf(json.constData()));
        QCOMPARE(check.paymentStatus, status);
    }

    void jueValidity()
    {
        const auto valid = BaseWrapper::parse<SAJUEValidateReferenceWrapper>(objectOf(R"({"valid":true})"));
        const auto invalid = BaseWrapper::parse<SAJUEValidateReferenceWrapper>(objectOf(R"({"valid":false})"));
        // A reply that does not mention validity must read as not valid, so a reference is
        // accepted only on an explicit true.
        const auto absent = BaseWrapper::parse<SAJUEValidateReferenceWrapper>(objectOf("{}"));
        QVERIFY(valid->referenceValid);
        QVERIFY(!invalid->referenceValid);
        QVERIFY(!absent->referenceValid);
    }

    void optionLists()
    {
        // Three entries with a null in the middle give two options; the "FIXED" one then describes
        // itself as "Cem - 100".
        const auto refills = BaseWrapper::parse<EmisRefillListWrapper>(objectOf(
            R"({"refillDetails":[{"type":"FIXED","code":"RF100","amount":100,"description":"Cem"},null,{"code":"L"}]})"));
        QCOMPARE(refills->values.size(), 2);
        QCOMPARE(refills->values.first()->refillCode, QStringLiteral("RF100"));
        QCOMPARE(refills->values.first()->description(), QStringLiteral("Cem - 100"));
        QVERIFY(refills->values.first()->minAmount.isNull()); // not filled from the list

        const auto values = BaseWrapper::parse<EmisProductValuesWrapper>(
            objectOf(R"({"minAmount":750,"productDetails":[{"code":"REL-TAXA","amount":"750.50"}]})"));
        // The limit 750 becomes "750", and the amount "750.50" keeps its last zero because amounts
        // stay text and are never turned into a floating-point number here.
        QCOMPARE(values->minAmount, QStringLiteral("750"));
        QCOMPARE(values->values.size(), 1);
        QCOMPARE(values->values.first()->valueCode, QStringLiteral("REL-TAXA"));
        QCOMPARE(values->values.first()->amount, QStringLiteral("750.50"));

        // A reply without the list still parses and gives an empty list, so callers can loop over
        // it without a check.
        QVERIFY(BaseWrapper::parse<EmisRefillListWrapper>(objectOf("{}"))->values.isEmpty());
        // A single product does not read "values" from its own reply, so the list stays empty even
        // when the key is there.
        QVERIFY(BaseWrapper::parse<EmisProductWrapper>(objectOf(R"({"values":[{}]})"))->values.isEmpty());
    }

    void historyPage()
    {
        // Only favoritable is false among the three flags, so mixing it up with either of the
        // others fails. The trailing null is skipped, leaving one payment.
        const auto page = BaseWrapper::parse<PaymentsHistoryResponse>(objectOf(
            R"({"hasMore":true,"payments":[{"id":"P1","operator":{"name":"EDM","flow":"interbancos_recharge"},
            "hasReceipt":true,"favoritable":false,"favorite":true},null]})"));
        QVERIFY(page->more);
        QCOMPARE(page->payments.size(), 1);
        const auto item = page->payments.first();
        QCOMPARE(item->paymentOperator->name, QStringLiteral("EDM"));
        QCOMPARE(item->paymentOperator->flowType, PaymentOperatorWrapper::InterbancosRecharge);
        QVERIFY(item->hasReceipt);
        QVERIFY(!item->favoritable);
        QVERIFY(item->favorite);
        // Without "hasMore" the page counts as the last one, so a reply lacking the key does not
        // lead to another request.
        QVERIFY(!BaseWrapper::parse<PaymentsHistoryResponse>(objectOf("{}"))->more);
    }
};

// The class is defined in a .cpp file, so its moc file has to be included after it, as done below.
// Without that include the code that Q_OBJECT declares would not be linked.
NORVIK_TEST_MAIN(TestPaymentRecords)
} // namespace TestPaymentRecordsScope
#include "TestPaymentRecords.moc"
