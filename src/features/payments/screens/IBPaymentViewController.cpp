/*
 * Collects an entity, a reference and an amount, checks them and turns them into a pay request.
 * The form is the state its methods share: viewDidLoad writes the operator's fixed entity into it,
 * fieldCell ties each typed row to one of its keys, and validateForm and payRequestFor read it
 * back. Those two are static and take the form as an argument, so the rules can run without a
 * screen. payRequestFor repeats none of the checks, so validateForm has to pass first.
 */
#include "features/payments/screens/IBPaymentViewController.h"

#include "client/requests/payments/IBPaymentPayService.h"
#include "features/payments/cells/TextParameterCell.h"
#include "features/payments/screens/PaymentResultSection.h"
#include "platform/Decimal.h"
#include "platform/NVLocalized.h"
#include "platform/lists/CollectionView.h"

namespace K = PaymentParameterKey;

IBPaymentViewController::IBPaymentViewController(SessionCalls &calls, QWidget *parent)
    : GenericPaymentViewController(calls, parent)
{
}

void IBPaymentViewController::viewDidLoad()
{
    GenericPaymentViewController::viewDidLoad();
    const QString entity = operatorEntity(form());
    // The entity row is bound to this same key, so the operator's entity goes in among the typed
    // values. Without one the key is left alone for the customer to fill.
    if (!entity.isNull())
        form().values()->insert(K::entity, entity);
}

QStringList IBPaymentViewController::keys()
{
    // Filled by the first call that finds an operator; later calls return the same list. A call
    // made before that gets an empty list and fixes nothing.
    if (form().keys().isEmpty() && wrapper())
        form().setKeys({K::entity, K::reference, K::amount});
    return form().keys();
}

QString IBPaymentViewController::operatorEntity(const PaymentForm &form)
{
    return form.operatorDetail(K::entity);
}

int IBPaymentViewController::referenceLength(const PaymentForm &form)
{
    bool ok = false;
    // A missing or non-numeric detail leaves ok false. So "12" gives 12, while "", "0" and "-3"
    // all give 9.
    const int length = form.operatorDetail(QStringLiteral("referenceLength")).toInt(&ok);
    // A length that is not a positive integer would refuse every reference: the usual length holds.
    return ok && length > 0 ? length : defaultReferenceLength;
}

QString IBPaymentViewController::entityTitle() const
{
    const QString description = form().operatorDetail(QStringLiteral("entityDescription"));
    return description.isEmpty() ? NVLocalized("Payments.Entity") : description;
}

QString IBPaymentViewController::referenceTitle() const
{
    const QString description = form().operatorDetail(QStringLiteral("referenceDescription"));
    // Only the operator's text is put in capitals; the localized title is returned as it stands.
    return description.isEmpty() ? NVLocalized("Payments.Reference") : description.toUpper();
}

bool IBPaymentViewController::validateForm(PaymentForm &form)
{
    const InvalidParameters invalid = form.startValidation();
    // An empty value and a wrong length get different texts. With 5 asked, "1234" gets the length
    // error, naming 5, and "12345" passes.
    const auto checkLength = [&](const QString &key, int length) {
        const QString value = form.value(key);
        if (value.isEmpty())
            invalid->insert(key, NVLocalized("Generic.Error.Empty"));
        else if (value.size() != length)
            invalid->insert(key, NVLocalized("Generic.Error.InvalidLength").arg(length));
    };
    // An entity fixed by the operator is not measured: the customer could not correct it.
    if (operatorEntity(form).isNull())
        checkLength(K::entity, entityLength);
    // Gets the same set of errors, so one added here makes the result false too.
    form.requireAmountAboveZero(*invalid);
    checkLength(K::reference, referenceLength(form));
    return invalid->isEmpty();
}

std::shared_ptr<RestService> IBPaymentViewController::payRequestFor(const PaymentForm &form)
{
    // The operator's entity wins over the form's value, so the request does not rely on
    // viewDidLoad having copied it.
    const QString entity = operatorEntity(form).isNull() ? form.value(K::entity) : operatorEntity(form);
    return std::make_shared<IBPaymentPayService>(form.operatorId(), entity, form.value(K::reference),
                                                 form.sourceAccountId(),
                                                 Decimal::strictFromString(form.value(K::amount)));
}

void IBPaymentViewController::paymentService(const std::function<void(bool)> &completion)
{
    submitPayment(payRequest(), completion);
}

int IBPaymentViewController::numberOfSectionsInCollectionView(CollectionView *collectionView)
{
    return keyedSectionCount(collectionView);
}

int IBPaymentViewController::numberOfItemsInSection(CollectionView *collectionView, int section)
{
    return formItemCount(collectionView, section);
}

CollectionViewCell *IBPaymentViewController::fieldCell(CollectionView *collectionView, const IndexPath &indexPath,
                                                       int field)
{
    if (field == AccountField)
        return PaymentResultSection::accountCell(collectionView, indexPath, sourceAccount());
    // The cast is unchecked: the class registered under this identifier has to be
    // TextParameterCell.
    auto *cell = static_cast<TextParameterCell *>(
        collectionView->dequeueReusableCell(QString::fromLatin1(TextParameterCell::identifier), indexPath));
    const bool editing = currentStep() == 0;
    // A reused cell may have served another row. What only the amount row sets is put back here
    // first, or a reference could be drawn as money.
    cell->setPlaceHolder(QString());
    cell->setIsCurrency(false);
    cell->setEditable(editing);
    switch (field) {
    case EntityField:
        cell->setTitle(entityTitle());
        cell->setRequiredLength(entityLength);
        // Typed only when the operator fixes none.
        cell->setEditable(editing && operatorEntity(form()).isNull());
        bindCell(cell, K::entity, indexPath);
        break;
    case ReferenceField:
        cell->setTitle(referenceTitle());
        cell->setRequiredLength(referenceLength(form()));
        bindCell(cell, K::reference, indexPath);
        break;
    default:
        cell->setTitle(form().amountTitle());
        // Zero where the other rows give their exact length: an amount has none.
        cell->setRequiredLength(0);
        cell->setPlaceHolder(QStringLiteral("0,00"));
        cell->setIsCurrency(true);
        cell->setCurrency(form().currency());
        bindCell(cell, K::amount, indexPath);
        break;
    }
    return cell;
}
