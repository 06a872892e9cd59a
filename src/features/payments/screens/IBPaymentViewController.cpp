#include "features/payments/screens/IBPaymentViewController.h"

#include "client/models/accounts/BankAccountWrapper.h"
#include "client/requests/payments/IBPaymentPayService.h"
#include "features/payments/cells/TextParameterCell.h"
#include "platform/Decimal.h"
#include "platform/NVLocalized.h"
#include "platform/lists/CollectionView.h"

#include <QJsonObject>

namespace K = PaymentParameterKey;

IBPaymentViewController::IBPaymentViewController(QWidget *parent) : GenericPaymentViewController(parent) {}

void IBPaymentViewController::viewDidLoad()
{
    GenericPaymentViewController::viewDidLoad();
    const QString entity = operatorEntity();
    if (!entity.isNull())
        paymentParameters()->insert(K::entity, entity);
}

QStringList IBPaymentViewController::keys()
{
    if (GenericPaymentViewController::keys().isEmpty() && wrapper())
        setKeys({K::entity, K::reference, K::amount});
    return GenericPaymentViewController::keys();
}

QString IBPaymentViewController::detailText(const QString &key) const
{
    if (!wrapper())
        return QString();
    const QJsonValue value = wrapper()->detail.toObject().value(key);
    return value.isString() ? value.toString() : QString();
}

QString IBPaymentViewController::operatorEntity() const
{
    return detailText(K::entity);
}

int IBPaymentViewController::referenceLength() const
{
    bool ok = false;
    const int length = detailText(QStringLiteral("referenceLength")).toInt(&ok);
    // A length that is not a positive integer would refuse every reference: the usual length holds.
    return ok && length > 0 ? length : defaultReferenceLength;
}

QString IBPaymentViewController::entityTitle() const
{
    const QString description = detailText(QStringLiteral("entityDescription"));
    return description.isEmpty() ? NVLocalized("Payments.Entity") : description;
}

QString IBPaymentViewController::referenceTitle() const
{
    const QString description = detailText(QStringLiteral("referenceDescription"));
    return description.isEmpty() ? NVLocalized("Payments.Reference") : description.toUpper();
}

bool IBPaymentViewController::validatePayment()
{
    const InvalidParameters invalid = startValidation();
    const auto checkLength = [&](const QString &key, int length) {
        const QString value = parameter(key);
        if (value.isEmpty())
            invalid->insert(key, NVLocalized("Generic.Error.Empty"));
        else if (value.size() != length)
            invalid->insert(key, NVLocalized("Generic.Error.InvalidLength").arg(length));
    };
    if (operatorEntity().isNull())
        checkLength(K::entity, entityLength);
    requireAmountAboveZero(*invalid);
    checkLength(K::reference, referenceLength());
    return invalid->isEmpty();
}

std::shared_ptr<RestService> IBPaymentViewController::payRequest() const
{
    const QString entity = operatorEntity().isNull() ? parameter(K::entity) : operatorEntity();
    return std::make_shared<IBPaymentPayService>(
        wrapper() ? wrapper()->operatorId : QString(), entity, parameter(K::reference),
        sourceAccount() ? sourceAccount()->accountId : QString(), Decimal::strictFromString(parameter(K::amount)));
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
        return sourceAccountCell(collectionView, indexPath);
    auto *cell = static_cast<TextParameterCell *>(
        collectionView->dequeueReusableCell(QString::fromLatin1(TextParameterCell::identifier), indexPath));
    const bool editing = currentStep() == 0;
    cell->setPlaceHolder(QString());
    cell->setIsCurrency(false);
    cell->setEditable(editing);
    switch (field) {
    case EntityField:
        cell->setTitle(entityTitle());
        cell->setRequiredLength(entityLength);
        // Typed only when the operator fixes none.
        cell->setEditable(editing && operatorEntity().isNull());
        bindCell(cell, K::entity, indexPath);
        break;
    case ReferenceField:
        cell->setTitle(referenceTitle());
        cell->setRequiredLength(referenceLength());
        bindCell(cell, K::reference, indexPath);
        break;
    default:
        cell->setTitle(amountTitle());
        cell->setRequiredLength(0);
        cell->setPlaceHolder(QStringLiteral("0,00"));
        cell->setIsCurrency(true);
        cell->setCurrency(currency());
        bindCell(cell, K::amount, indexPath);
        break;
    }
    return cell;
}
