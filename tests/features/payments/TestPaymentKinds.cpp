/*
 * Checks the payment screens' static rules without making a screen: each takes a form and either
 * validates it or builds a request from it. One builder makes the form from a row's flow type,
 * operator detail and values, and two dispatchers pick the screen class that belongs to the flow.
 * The validation test compares the complete set of errors, so an unexpected text fails as surely
 * as a missing one. The request tests compare the service path and do not send the request.
 */
#include "client/core/RestService.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/payments/IBMChoicePackageWrapper.h"
#include "client/models/payments/IBRechargeWrapper.h"
#include "features/payments/models/PaymentForm.h"
#include "features/payments/screens/IBMultiChoiceViewController.h"
#include "features/payments/screens/IBPaymentViewController.h"
#include "features/payments/screens/IBRechargeViewController.h"
#include "features/payments/screens/SYSAPPPaymentViewController.h"
#include "platform/NVLocalized.h"
#include "support/TestRegistry.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using Flow = PaymentOperatorWrapper::PaymentFlowType;

namespace TestPaymentKindsScope {

namespace K = PaymentParameterKey;

// A form of the operator with the flow and detail, paid from account ACC-1, holding the values; a package or
// recharge value stands for the one chosen.
std::unique_ptr<PaymentForm> formFor(Flow flow, const QByteArray &detail, const QVariantMap &values, bool checked)
{
    auto form = std::make_unique<PaymentForm>();
    auto paid = std::make_shared<PaymentOperatorWrapper>();
    paid->operatorId = QStringLiteral("OP-1");
    paid->flowType = flow;
    // A detail of {} becomes an empty object, an operator that fixes neither the entity nor the
    // reference length.
    paid->detail = QJsonDocument::fromJson(detail).object();
    form->setPaymentOperator(paid);
    auto account = std::make_shared<BankAccountWrapper>();
    account->accountId = QStringLiteral("ACC-1");
    form->setSourceAccount(account);
    // A row gives a package or a recharge as plain text, and that text becomes the reference of a
    // real object here. The text P1 under the package key makes a package with reference P1,
    // entity 30003 and amount 900. The object's amount is not copied to the form's own amount, so
    // a row that needs one must give it.
    for (auto value = values.cbegin(); value != values.cend(); ++value) {
        if (value.key() == K::package) {
            auto package = std::make_shared<IBMChoicePackageWrapper>();
            package->loadAmountReference = value.value().toString();
            package->servicesPaymentEntity = QStringLiteral("30003");
            package->loadAmount = QStringLiteral("900");
            form->values()->insert(K::package, QVariant::fromValue(package));
        } else if (value.key() == K::recharge) {
            // V-1, for example, becomes a recharge with reference V-1 and amount 500. It gets no
            // entity, so the entity in a recharge's path has to come from the operator.
            auto recharge = std::make_shared<IBRechargeWrapper>();
            recharge->reference = value.value().toString();
            recharge->amount = QStringLiteral("500");
            form->values()->insert(K::recharge, QVariant::fromValue(recharge));
        } else {
            form->values()->insert(value.key(), value.value());
        }
    }
    // Stands for the outcome of the check request, which these tests build but do not send.
    form->setChecked(checked);
    return form;
}

// Returns the rules' verdict; the texts behind it stay in form.invalid(), where said() reads them.
bool validate(Flow flow, PaymentForm &form)
{
    switch (flow) {
    case PaymentOperatorWrapper::InterbancosReference:
        return IBPaymentViewController::validateForm(form);
    case PaymentOperatorWrapper::InterbancosMultichoice:
        return IBMultiChoiceViewController::validateForm(form);
    case PaymentOperatorWrapper::InterbancosRecharge:
        return IBRechargeViewController::validateForm(form);
    // Both sysapp flows, JUE and INSS, come here and share one screen class. A new flow without a
    // case of its own would come here too.
    default:
        return SYSAPPPaymentViewController::validateForm(form);
    }
}

// Makes the same choice as validate(), for the request that pays. The result can be null, as it is
// for a multichoice form without a package.
std::shared_ptr<RestService> payRequest(Flow flow, const PaymentForm &form)
{
    switch (flow) {
    case PaymentOperatorWrapper::InterbancosReference:
        return IBPaymentViewController::payRequestFor(form);
    case PaymentOperatorWrapper::InterbancosMultichoice:
        return IBMultiChoiceViewController::payRequestFor(form);
    case PaymentOperatorWrapper::InterbancosRecharge:
        return IBRechargeViewController::payRequestFor(form);
    default:
        return SYSAPPPaymentViewController::payRequestFor(form);
    }
}

// The error texts as "key=text", sorted.
QStringList said(const PaymentForm &form)
{
    QStringList texts;
    // The texts come out of a QHash, whose order is not fixed, so they are sorted before anyone
    // compares them.
    for (auto text = form.invalid()->cbegin(); text != form.invalid()->cend(); ++text)
        texts.append(text.key() + u'=' + text.value());
    texts.sort();
    return texts;
}

// Each payment kind's own rules on a form model, without a screen: what its validation says, and the pay and
// check requests it builds from the values.
class TestPaymentKinds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void validationSaysWhatIsWrong_data()
    {
        // The flow travels as an int and the test casts it back. Qt Test insists that a value has
        // exactly its column's type, which is why the rows further down write int(...) and
        // QByteArray(...).
        QTest::addColumn<int>("flow");
        QTest::addColumn<QByteArray>("detail");
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<bool>("checked");
        // The character '=' sorts before letters, so "package=" stands ahead of "packageName=" in
        // a row, as it does in the sorted texts.
        QTest::addColumn<QStringList>("errors"); // key=text key, sorted; the text keys are looked up
        const QString entity = K::entity;
        // A complete reference payment, with five characters of entity and nine of reference; the
        // rows below change copies of it.
        const QVariantMap reference{{K::entity, "10001"}, {K::reference, "123456789"}, {K::amount, "1500"}};
        // The package's name, service, duration and amount are values of their own beside the
        // package, and each is reported separately when it is missing.
        const QVariantMap multichoice{{K::ispType, "DSTV"},     {K::cardNumber, "4455"},  {K::package, "P1"},
                                      {K::packageName, "Base"}, {K::serviceName, "Base"}, {K::duration, "1"},
                                      {K::amount, "900"}};
        // Takes the map by value, so the base maps stay whole and calls can be nested. A null
        // value removes the key, which is how a row says that nothing was entered.
        const auto with = [](QVariantMap values, const QString &key, const QVariant &value) {
            if (value.isNull())
                values.remove(key);
            else
                values.insert(key, value);
            return values;
        };
        const int ib = PaymentOperatorWrapper::InterbancosReference;
        QTest::newRow("reference, all typed") << ib << QByteArray("{}") << reference << false << QStringList();
        // The typed entity is removed and no error follows, because the operator's detail supplies
        // one.
        QTest::newRow("reference, entity fixed") << ib << QByteArray(R"({"entity": "20002"})")
                                                 << with(reference, K::entity, QVariant()) << false << QStringList();
        // The entity 100 has three of five characters and the reference 1234 four of nine. Both
        // are reported, so validation does not stop at the first error.
        QTest::newRow("reference, short values")
            << ib << QByteArray("{}") << with(with(reference, K::entity, "100"), K::reference, "1234") << false
            << QStringList{"entity=Generic.Error.InvalidLength 5", "reference=Generic.Error.InvalidLength 9"};
        // The nine-character reference that passes above fails once the detail asks for 11, so the
        // operator's length replaces the usual 9. The detail gives that length as text, not as a
        // JSON number.
        QTest::newRow("reference, the operator's length")
            << ib << QByteArray(R"({"referenceLength": "11"})") << reference << false
            << QStringList{"reference=Generic.Error.InvalidLength 11"};
        // An amount of 0 is reported with the same text as a missing one.
        QTest::newRow("reference, no amount") << ib << QByteArray("{}") << with(reference, K::amount, "0") << false
                                              << QStringList{"amount=Generic.Error.Empty"};

        const int jue = PaymentOperatorWrapper::SysappJueReference;
        const QVariantMap sysapp{{K::reference, "R-77"}, {K::amount, "3000"}};
        QTest::newRow("sysapp, checked") << jue << QByteArray("{}") << sysapp << true << QStringList();
        // A reference that is filled in but not yet checked stops the payment with a text of its
        // own.
        QTest::newRow("sysapp, not checked")
            << jue << QByteArray("{}") << sysapp << false << QStringList{"reference=Payments.Error.ValidateFirst"};
        QTest::newRow("sysapp, checked without amount")
            << jue << QByteArray("{}") << with(sysapp, K::amount, QVariant()) << true
            << QStringList{"amount=Generic.Error.Empty"};
        // This form is unchecked too, yet its reference gets the text for an empty field: being
        // empty goes ahead of being unchecked.
        QTest::newRow("sysapp, nothing") << jue << QByteArray("{}") << QVariantMap() << false
                                         << QStringList{"amount=Generic.Error.Empty", "reference=Generic.Error.Empty"};

        const int mc = PaymentOperatorWrapper::InterbancosMultichoice;
        QTest::newRow("multichoice, checked with a package")
            << mc << QByteArray("{}") << multichoice << true << QStringList();
        // For this kind the check belongs to the card, so the text goes under cardNumber although
        // the package is complete.
        QTest::newRow("multichoice, card not checked")
            << mc << QByteArray("{}") << multichoice << false << QStringList{"cardNumber=Payments.Error.ValidateFirst"};
        // The card, its type and the passed check stay, so exactly the five keys removed here must
        // be reported.
        QVariantMap noPackage = multichoice;
        for (const QString &key : {K::package, K::packageName, K::serviceName, K::duration, K::amount})
            noPackage.remove(key);
        QTest::newRow("multichoice, no package")
            << mc << QByteArray("{}") << noPackage << true
            << QStringList{"amount=Generic.Error.Empty", "duration=Generic.Error.Empty", "package=Generic.Error.Empty",
                           "packageName=Generic.Error.Empty", "serviceName=Generic.Error.Empty"};

        const int recharge = PaymentOperatorWrapper::InterbancosRecharge;
        // Passes although checked is false: a recharge has no check to make first.
        QTest::newRow("recharge, chosen")
            << recharge << QByteArray("{}") << QVariantMap{{K::recharge, "V-1"}, {K::amount, "500"}} << false
            << QStringList();
        QTest::newRow("recharge, none chosen")
            << recharge << QByteArray("{}") << QVariantMap() << false
            << QStringList{"amount=Generic.Error.Empty", "recharge=Generic.Error.Empty"};
    }
    void validationSaysWhatIsWrong()
    {
        QFETCH(int, flow);
        QFETCH(QByteArray, detail);
        QFETCH(QVariantMap, values);
        QFETCH(bool, checked);
        QFETCH(QStringList, errors);
        const auto form = formFor(Flow(flow), detail, values, checked);
        // The verdict must agree with the texts: true when the row lists no errors and false
        // otherwise.
        QCOMPARE(validate(Flow(flow), *form), errors.isEmpty());
        QStringList expected;
        for (const QString &error : std::as_const(errors)) {
            const QString key = error.section(u'=', 0, 0);
            // Splits "reference=Generic.Error.InvalidLength 9" after its key into the text key and
            // the argument 9, which arg() puts into the localized text. A text key without an
            // argument is used as it stands.
            const QStringList text = error.section(u'=', 1).split(u' ');
            const QString localized = NVLocalized(text.constFirst());
            expected.append(key + u'=' + (text.size() > 1 ? localized.arg(text.at(1)) : localized));
        }
        // The expected texts are not sorted here. The rows list them by key and a key occurs once
        // in the error set, so the localized wording cannot change the order.
        QCOMPARE(said(*form), expected);
        // The account paid from goes with the values.
        QCOMPARE(form->value(K::sourceAccount), QStringLiteral("ACC-1"));
    }

    // The rows show where each part of a path comes from: the typed values, the operator's detail,
    // or the chosen package or recharge.
    void payRequestsCarryTheForm_data()
    {
        QTest::addColumn<int>("flow");
        QTest::addColumn<QByteArray>("detail");
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QString>("path"); // empty: none is sent
        const QVariantMap reference{{K::entity, "10001"}, {K::reference, "123456789"}, {K::amount, "1500"}};
        QTest::newRow("reference, typed entity")
            << int(PaymentOperatorWrapper::InterbancosReference) << QByteArray("{}") << reference
            << "payments/interbancos/references/123456789/entity/10001/pay";
        // The values hold 10001 and the detail 20002; the path must carry the operator's.
        QTest::newRow("reference, the operator's entity over a typed one")
            << int(PaymentOperatorWrapper::InterbancosReference) << QByteArray(R"({"entity": "20002"})") << reference
            << "payments/interbancos/references/123456789/entity/20002/pay";
        // Validation, which stores the account's ID among the values, is not run in this test, so
        // these rows bring the ID themselves.
        const QVariantMap sysapp{{K::reference, "R-77"}, {K::amount, "3000"}, {K::sourceAccount, "ACC-1"}};
        // The two sysapp flows differ in one path segment, jue or inss. The reference R-77 is not
        // in the path when paying, as it is when checking.
        QTest::newRow("JUE") << int(PaymentOperatorWrapper::SysappJueReference) << QByteArray("{}") << sysapp
                             << "payments/sysapp/jue/pay";
        QTest::newRow("INSS") << int(PaymentOperatorWrapper::SysappInssReference) << QByteArray("{}") << sysapp
                              << "payments/sysapp/inss/pay";
        // Both variable parts come from the package built in formFor: P1 is its reference and
        // 30003 its entity. The operator's detail is empty here.
        QTest::newRow("multichoice package")
            << int(PaymentOperatorWrapper::InterbancosMultichoice) << QByteArray("{}")
            << QVariantMap{{K::ispType, "DSTV"}, {K::cardNumber, "4455"}, {K::package, "P1"}}
            << "payments/interbancos/multichoice/P1/entity/30003/pay";
        // Without a package there is neither a reference nor an entity to put in the path, so a
        // null request is expected.
        QTest::newRow("multichoice without a package")
            << int(PaymentOperatorWrapper::InterbancosMultichoice) << QByteArray("{}")
            << QVariantMap{{K::ispType, "DSTV"}, {K::cardNumber, "4455"}} << QString();
        // The reference comes from the recharge and the entity from the operator, unlike the
        // package above, which brings both.
        QTest::newRow("recharge") << int(PaymentOperatorWrapper::InterbancosRecharge)
                                  << QByteArray(R"({"entity": "40004"})") << QVariantMap{{K::recharge, "V-1"}}
                                  << "payments/interbancos/recharge/V-1/entity/40004/pay";
    }
    void payRequestsCarryTheForm()
    {
        QFETCH(int, flow);
        QFETCH(QByteArray, detail);
        QFETCH(QVariantMap, values);
        QFETCH(QString, path);
        // The form is marked as checked and goes to the request without validation, so a row may
        // leave out values that validation would ask for, such as the amount.
        const auto form = formFor(Flow(flow), detail, values, true);
        const std::shared_ptr<RestService> request = payRequest(Flow(flow), *form);
        QCOMPARE(request != nullptr, !path.isEmpty());
        // The comparison above has passed, so a null request is what this row wanted and there is
        // nothing more to read.
        if (!request)
            return;
        QCOMPARE(request->serviceName(), path);
        // The operator goes in the body for each kind that pays; none of the expected paths
        // contains OP-1.
        QCOMPARE(request->bodyParameters().value(QStringLiteral("operatorId")).toString(), QStringLiteral("OP-1"));
    }

    void checkRequestsCarryTheForm_data()
    {
        QTest::addColumn<int>("flow");
        QTest::addColumn<QString>("path");
        QTest::newRow("JUE") << int(PaymentOperatorWrapper::SysappJueReference) << "payments/sysapp/jue/validate/R-77";
        QTest::newRow("INSS") << int(PaymentOperatorWrapper::SysappInssReference)
                              << "payments/sysapp/inss/validate/R-77";
        QTest::newRow("multichoice card") << int(PaymentOperatorWrapper::InterbancosMultichoice)
                                          << "payments/interbancos/multichoice/validateClient/4455/businessId/DSTV";
    }
    void checkRequestsCarryTheForm()
    {
        QFETCH(int, flow);
        QFETCH(QString, path);
        // One form serves the three rows: the sysapp flows take the reference, multichoice the
        // card number and its type. It is unchecked, as a form is before its check.
        const auto form =
            formFor(Flow(flow), "{}", {{K::reference, "R-77"}, {K::ispType, "DSTV"}, {K::cardNumber, "4455"}}, false);
        // Only the flows with a row here have a check. A flow other than multichoice would be
        // handed to the sysapp class, which reads JUE or INSS from the form's operator.
        const std::shared_ptr<RestService> request = flow == PaymentOperatorWrapper::InterbancosMultichoice
            ? IBMultiChoiceViewController::checkRequestFor(*form)
            : SYSAPPPaymentViewController::checkRequestFor(*form);
        QCOMPARE(request->serviceName(), path);
    }
};

NORVIK_TEST_GUILESS_MAIN(TestPaymentKinds)
} // namespace TestPaymentKindsScope
#include "TestPaymentKinds.moc"
