/*
 * Runs a payment in which a checked card number unlocks a choice of packages. Picking an ISP type
 * loads its packages, the base's check button leads to sendCheck, and a positive answer sets the
 * form's check flag, on which the package section's rows depend. choosePackage then copies the
 * package's values into the form, where validation and the summary read them, while the pay
 * request is built from the package object itself. Sections map to the Field enum: shifted by one
 * on the form, equal on the summary, and without the package choice on a signed result.
 */
#include "features/payments/screens/IBMultiChoiceViewController.h"

#include "client/core/KeyPath.h"
#include "client/core/RestService.h"
#include "client/core/ResultModels.h"
#include "client/models/payments/IBMChoicePackageWrapper.h"
#include "client/requests/payments/IBMChoicePackageListService.h"
#include "client/requests/payments/IBMChoicePayService.h"
#include "client/requests/payments/IBMChoiceProviderListService.h"
#include "client/requests/payments/IBMChoiceValidateUserService.h"
#include "features/payments/cells/PackageDescriptionCell.h"
#include "features/payments/cells/TextParameterCell.h"
#include "features/payments/cells/ValidateButtonCell.h"
#include "features/payments/screens/DropdownPickerOverlayView.h"
#include "features/payments/screens/PaymentResultSection.h"
#include "platform/Decimal.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/NullAdditions.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/AlertView.h"
#include "platform/views/View.h"
#include "ui/cells/UIPickerCollectionViewCell.h"

#include <QJsonArray>
#include <QJsonObject>

namespace K = PaymentParameterKey;

namespace {

// The values that come from the chosen package.
const QStringList packageKeys{K::package, K::packageName, K::serviceName, K::duration, K::amount};

} // namespace

IBMultiChoiceViewController::IBMultiChoiceViewController(SessionCalls &calls, QWidget *parent)
    : GenericPaymentViewController(calls, parent)
{
    // Both values are arguments of the check request, so the base's check button must find them
    // filled before it calls sendCheck.
    form().setKeysToCheck({K::ispType, K::cardNumber});
}

void IBMultiChoiceViewController::viewDidLoad()
{
    // The base goes first: the list used below is its private member, which starts as null and
    // which only the base can set.
    GenericPaymentViewController::viewDidLoad();
    collectionView()->registerCell<UIPickerCollectionViewCell>(
        QString::fromLatin1(UIPickerCollectionViewCell::identifier));
    collectionView()->registerCell<PackageDescriptionCell>(QString::fromLatin1(PackageDescriptionCell::identifier));
    loadIspTypes();
}

QStringList IBMultiChoiceViewController::keys()
{
    // The keys are set once, on the first call after an operator is known; until then the list
    // stays empty. Their order is fixed by the Field enum, where the account is 0 and the key at
    // position n is field n + 1, so the card number at position 1 is CardField, 2.
    if (form().keys().isEmpty() && wrapper())
        form().setKeys({K::ispType, K::cardNumber, K::package});
    return form().keys();
}

IBMultiChoiceViewController::Package IBMultiChoiceViewController::package(const PaymentForm &form)
{
    // Gives a null pointer when no package is stored, because QVariant then returns a
    // default-constructed value. Callers use that as the test for "nothing chosen".
    return form.values()->value(K::package).value<Package>();
}

// The lists.

void IBMultiChoiceViewController::loadIspTypes()
{
    // Both handlers hide the loader, so it goes away on failure too. A reply that is no dictionary
    // leaves the list empty, while a failed call leaves it as it was.
    showLoader();
    call(
        std::make_shared<IBMChoiceProviderListService>(),
        [this](const QVariant &reply) {
            hideLoader();
            const auto body = RestService::dictionary(reply);
            m_ispTypes.clear();
            for (const QJsonValue &type : body ? KeyPath::value(*body, u"data.servicesList").toArray() : QJsonArray())
                m_ispTypes.append(type.toString());
        },
        [this](const Error &) { hideLoader(); });
}

void IBMultiChoiceViewController::loadPackagesForIspType(const QString &ispType)
{
    showLoader();
    // The list needs no redraw when the answer comes: the package rows are drawn from the form's
    // chosen package, and m_packages is read only when the package row is tapped.
    call(
        std::make_shared<IBMChoicePackageListService>(form().operatorId(), ispType),
        [this](const QVariant &result) {
            hideLoader();
            m_packages = ResultModels::listOf<IBMChoicePackageWrapper>(result);
        },
        [this](const Error &) {
            hideLoader();
            // Without this, a failed reload would leave the earlier list on offer. An empty list
            // keeps the package row from opening.
            m_packages.clear();
        });
}

void IBMultiChoiceViewController::chooseIspType(const QString &ispType)
{
    // Picking the same type again keeps the check and the chosen package and only loads the
    // packages anew.
    if (ispType != form().value(K::ispType)) {
        // The check and the packages were the other type's.
        form().values()->insert(K::ispType, ispType);
        // Removes the package values but neither the type just stored nor the card number, so the
        // customer has to check the same card again for the new type.
        reopenCheckedValue();
        m_packages.clear();
    }
    loadPackagesForIspType(ispType);
    collectionView()->reloadData();
}

void IBMultiChoiceViewController::choosePackage(const Package &package)
{
    // The whole package is stored beside its single values: the pay request and the description
    // row need the object, while the validation and the summary rows read the values by key. Both
    // must be written together, or the summary would show something other than what is paid.
    form().values()->insert(K::package, QVariant::fromValue(package));
    form().values()->insert(K::packageName, package->packageName);
    form().values()->insert(K::serviceName, package->packageName);
    form().values()->insert(K::duration, package->nrMonth);
    form().values()->insert(K::amount, package->loadAmount);
    collectionView()->reloadData();
}

void IBMultiChoiceViewController::reopenCheckedValue()
{
    // The base clears the check flag, then the five package keys go. The offered packages stay in
    // m_packages, since after Edit the ISP type is still the same; chooseIspType clears them
    // itself.
    GenericPaymentViewController::reopenCheckedValue();
    for (const QString &key : packageKeys)
        form().values()->remove(key);
}

// The card check.

std::shared_ptr<RestService> IBMultiChoiceViewController::checkRequestFor(const PaymentForm &form)
{
    return std::make_shared<IBMChoiceValidateUserService>(form.operatorId(), form.value(K::ispType),
                                                          form.value(K::cardNumber));
}

void IBMultiChoiceViewController::sendCheck()
{
    runCheck(checkRequestFor(form()), [this](const QVariant &reply) {
        const auto body = RestService::dictionary(reply);
        const QJsonValue valid = body ? KeyPath::value(*body, u"data.validClient") : QJsonValue::Undefined;
        // An answer that doesn't say whether the client is valid changes nothing: the check flag
        // keeps its state and no alert claims that the card was refused.
        if (valid.isUndefined() || valid.isNull())
            return;
        // The flag is set before the redraw because the rows depend on it: once it is true, the
        // card field locks and the package section gets its first row.
        form().setChecked(NullAdditions::boolValue(valid));
        if (form().isChecked())
            collectionView()->reloadData();
        else
            AlertView::showAlert(NVLocalized("ERROR"), NVLocalized("Payments.MultiChoice.CardNumber.NotValid"),
                                 NVLocalized("Generic.OK"), {});
    });
}

// Validation and payment.

bool IBMultiChoiceViewController::validateForm(PaymentForm &form)
{
    // The form may go on only if no entry was added to this map. With a checked card but no
    // package, the loop marks the name, service, duration and amount, and the package test below
    // adds a fifth entry.
    const InvalidParameters invalid = form.startValidation();
    const QString empty = NVLocalized("Generic.Error.Empty");
    for (const QString &key : {K::ispType, K::cardNumber, K::packageName, K::serviceName, K::duration, K::amount}) {
        if (form.value(key).isEmpty())
            invalid->insert(key, empty);
    }
    // The card is paid only as checked, and the package is what the pay request is made of.
    if (!form.isChecked() && !invalid->contains(K::cardNumber))
        invalid->insert(K::cardNumber, NVLocalized("Payments.Error.ValidateFirst"));
    // The amount rule runs only with a package, since without one the amount has already been
    // marked as empty.
    if (!package(form))
        invalid->insert(K::package, empty);
    else
        form.requireAmountAboveZero(*invalid);
    return invalid->isEmpty();
}

std::shared_ptr<RestService> IBMultiChoiceViewController::payRequestFor(const PaymentForm &form)
{
    const Package chosen = package(form);
    if (!chosen)
        return nullptr;
    const QString card = form.value(K::cardNumber);
    // Entity, reference and amount come from the package rather than from the form's text values.
    // The amount still matches the one on the summary, because choosePackage fills both from
    // loadAmount.
    return std::make_shared<IBMChoicePayService>(form.operatorId(), card, card, form.value(K::ispType),
                                                 chosen->servicesPaymentEntity, chosen->loadAmountReference,
                                                 Decimal::strictFromString(chosen->loadAmount), form.sourceAccountId());
}

void IBMultiChoiceViewController::paymentService(const std::function<void(bool)> &completion)
{
    const std::shared_ptr<RestService> request = payRequest();
    // Without a package nothing is sent, but the completion must still be called; false keeps the
    // customer on the summary.
    if (!request) {
        completion(false);
        return;
    }
    submitPayment(request, completion);
}

// The list.

int IBMultiChoiceViewController::numberOfSectionsInCollectionView(CollectionView *collectionView)
{
    // The summary shows the package's four values after the keys.
    return keyedSectionCount(collectionView) + (currentStep() == 1 ? AmountField - PackageField : 0);
}

int IBMultiChoiceViewController::numberOfItemsInSection(CollectionView *collectionView, int section)
{
    // On the form the account has no section, so each field sits one section lower than its enum
    // value: type 0, card 1, package 2.
    if (currentStep() == 0) {
        // The card has its check row; the package rows wait for a checked card.
        if (section == CardField - 1)
            return 2;
        // No rows before the card is checked, one for the choice afterwards, and a second for the
        // description once a package is chosen. That second row can therefore count on a package
        // being there.
        if (section == PackageField - 1)
            return isValidClient() ? (package(form()) ? 2 : 1) : 0;
    }
    // The summary has no package choice: its values follow.
    if (currentStep() == 1 && section == PackageField)
        return 0;
    // On the summary, four keyed sections plus four package values give sections 0 to 7, equal to
    // the Field values. Section 3 has to stay in that count even though it is empty, or the values
    // after it would shift.
    return formItemCount(collectionView, section);
}

QSize IBMultiChoiceViewController::sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath)
{
    // Only second rows have heights of their own here: the check button under the card and the
    // description under the package choice. The description's height depends on the package and
    // the list's width.
    if (currentStep() == 0 && indexPath.item() == 1) {
        const int width = collectionView->viewport()->width();
        if (indexPath.section() == CardField - 1)
            return QSize(width, ValidateButtonCell::rowHeight);
        if (indexPath.section() == PackageField - 1)
            return QSize(width,
                         PackageDescriptionCell::expectedHeightForItem(QVariant::fromValue(package(form())), width));
    }
    return GenericPaymentViewController::sizeForItemAtIndexPath(collectionView, indexPath);
}

void IBMultiChoiceViewController::didSelectItemAtIndexPath(CollectionView *, const IndexPath &indexPath)
{
    // Second rows are left out because they hold the check button and the package description, not
    // a choice.
    if (currentStep() != 0 || indexPath.item() != 0)
        return;
    if (indexPath.section() == IspTypeField - 1) {
        QVariantList items;
        for (const QString &type : std::as_const(m_ispTypes))
            items.append(type);
        auto *overlay = DropdownPickerOverlayView::dropdownWithItems(items, this, this);
        // indexOf gives -1 while no type is chosen, and the overlay then opens without a
        // preselected entry.
        const int chosen = int(m_ispTypes.indexOf(form().value(K::ispType)));
        if (chosen >= 0)
            overlay->setSelectedIndex(chosen);
    } else if (indexPath.section() == PackageField - 1 && !m_packages.isEmpty()) {
        const Package current = package(form());
        QVariantList items;
        int chosen = -1;
        for (const Package &offered : std::as_const(m_packages)) {
            // By its identifier: the list may have been loaded again since the choice.
            if (current && offered->loadAmountReference == current->loadAmountReference)
                chosen = int(items.size());
            items.append(QVariant::fromValue(offered));
        }
        auto *overlay = DropdownPickerOverlayView::dropdownWithItems(items, this, this);
        if (chosen >= 0)
            overlay->setSelectedIndex(chosen);
        // Both overlays report to the same delegate method, which tells them apart by this tag; an
        // overlay without it is taken for the ISP type's.
        View::setTag(overlay, packageOverlayTag);
    }
}

void IBMultiChoiceViewController::dropdownPickerOverlayDidSelectItem(DropdownPickerOverlayView *overlay,
                                                                     const QVariant &item, int)
{
    if (View::tag(overlay) == packageOverlayTag) {
        // An item that holds no package converts to null and is ignored, as choosePackage
        // dereferences its argument.
        if (const auto chosen = item.value<Package>())
            choosePackage(chosen);
    } else {
        chooseIspType(item.toString());
    }
}

CollectionViewCell *IBMultiChoiceViewController::fieldCell(CollectionView *collectionView, const IndexPath &indexPath,
                                                           int field)
{
    // The signed result has no package choice.
    if (currentStep() == 2 && field >= PackageField)
        ++field;
    // On a signed result the fields after the card have moved up by one to skip the choice: 3
    // becomes PackageNameField (4), and 6 becomes AmountField (7).
    switch (field) {
    case AccountField:
        return PaymentResultSection::accountCell(collectionView, indexPath, sourceAccount());
    case IspTypeField: {
        auto *cell = static_cast<UIPickerCollectionViewCell *>(collectionView->dequeueReusableCell(
            QString::fromLatin1(UIPickerCollectionViewCell::identifier), indexPath));
        cell->setTitle(NVLocalized("Payments.MultiChoice.IspType"));
        const QString ispType = form().value(K::ispType);
        if (ispType.isEmpty())
            cell->setPlaceholder(NVLocalized("Payments.MultiChoice.IspType.Query"));
        else
            cell->setValue(ispType);
        cell->setEditable(currentStep() == 0);
        return cell;
    }
    case CardField:
        return cardCell(collectionView, indexPath);
    case PackageField:
        return packageCell(collectionView, indexPath);
    default:
        return packageValueCell(collectionView, indexPath, field);
    }
}

CollectionViewCell *IBMultiChoiceViewController::cardCell(CollectionView *collectionView, const IndexPath &indexPath)
{
    if (indexPath.item() == 1)
        return checkButtonCell(collectionView, indexPath);
    auto *cell = static_cast<TextParameterCell *>(
        collectionView->dequeueReusableCell(QString::fromLatin1(TextParameterCell::identifier), indexPath));
    cell->setTitle(NVLocalized("Payments.MultiChoice.CardNumber"));
    cell->setPlaceHolder(QString());
    cell->setIsCurrency(false);
    cell->setRequiredLength(0);
    // A checked card number is locked, so the number paid is the one the bank confirmed. Changing
    // it takes Edit, which drops the check first.
    cell->setEditable(currentStep() == 0 && !isValidClient());
    bindCell(cell, K::cardNumber, indexPath);
    return cell;
}

CollectionViewCell *IBMultiChoiceViewController::packageCell(CollectionView *collectionView, const IndexPath &indexPath)
{
    const Package chosen = package(form());
    if (indexPath.item() == 1) {
        auto *cell = static_cast<PackageDescriptionCell *>(
            collectionView->dequeueReusableCell(QString::fromLatin1(PackageDescriptionCell::identifier), indexPath));
        cell->setItem(QVariant::fromValue(chosen));
        cell->setEditable(true);
        bindCell(cell, K::package, indexPath);
        return cell;
    }
    auto *cell = static_cast<UIPickerCollectionViewCell *>(
        collectionView->dequeueReusableCell(QString::fromLatin1(UIPickerCollectionViewCell::identifier), indexPath));
    cell->setTitle(NVLocalized("Payments.MultiChoice.Package"));
    if (chosen)
        cell->setValue(chosen->description());
    else
        cell->setPlaceholder(NVLocalized("Payments.MultiChoice.Package.Query"));
    // Always editable, because this row appears only on the form: the summary gives its section no
    // rows and the signed result skips the field.
    cell->setEditable(true);
    return cell;
}

CollectionViewCell *IBMultiChoiceViewController::packageValueCell(CollectionView *collectionView,
                                                                  const IndexPath &indexPath, int field)
{
    auto *cell = static_cast<TextParameterCell *>(
        collectionView->dequeueReusableCell(QString::fromLatin1(TextParameterCell::identifier), indexPath));
    QString title;
    QString key;
    switch (field) {
    case PackageNameField:
        title = NVLocalized("Payments.MultiChoice.Package");
        key = K::packageName;
        break;
    case ServiceNameField:
        title = NVLocalized("Payments.Recharge.Package.Name");
        key = K::serviceName;
        break;
    case DurationField:
        title = NVLocalized("Payments.Recharge.Package.Duration");
        key = K::duration;
        break;
    default:
        title = NVLocalized("Payments.Recharge.Package.Amount");
        key = K::amount;
        break;
    }
    // Set before the amount's title is rewritten below, so the placeholder keeps the plain label.
    cell->setPlaceHolder(title);
    if (field == AmountField)
        title = form().amountTitle(title);
    cell->setTitle(title);
    cell->setRequiredLength(0);
    // Set for each field, not just the amount, because a reused cell may have last shown a
    // different one.
    cell->setIsCurrency(field == AmountField);
    cell->setCurrency(QString());
    cell->setEditable(false);
    bindCell(cell, key, indexPath);
    return cell;
}
