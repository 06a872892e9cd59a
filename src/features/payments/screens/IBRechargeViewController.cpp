/*
 * Sells one option out of a loaded list. loadProducts fetches the options, a tap on the choice row
 * opens the picker, and the picker's answer writes the option and its amount into the form. The
 * form's recharge value is the only record of the choice, and validation, the pay request, the
 * section count and the cells read it through chosenRecharge. The list's arrival and a new choice
 * both end in reloadData, because the number of sections depends on both.
 */
#include "features/payments/screens/IBRechargeViewController.h"

#include "client/core/ResultModels.h"
#include "client/models/payments/IBRechargeWrapper.h"
#include "client/requests/payments/IBRechargeListService.h"
#include "client/requests/payments/IBRechargePayService.h"
#include "features/payments/cells/DescriptionCellMaker.h"
#include "features/payments/cells/ItemDescriptionCell.h"
#include "features/payments/cells/TextParameterCell.h"
#include "features/payments/screens/DropdownPickerOverlayView.h"
#include "features/payments/screens/PaymentResultSection.h"
#include "platform/Decimal.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/lists/CollectionView.h"
#include "ui/cells/UIPickerCollectionViewCell.h"

namespace K = PaymentParameterKey;

IBRechargeViewController::IBRechargeViewController(SessionCalls &calls, QWidget *parent)
    : GenericPaymentViewController(calls, parent)
{
}

void IBRechargeViewController::viewDidLoad()
{
    GenericPaymentViewController::viewDidLoad();
    // Both cells are registered before the options are asked for, since the reload that follows
    // the answer may dequeue them. The identifier comes from IBRechargeWrapper here and in
    // fieldCell, so the two cannot drift apart.
    collectionView()->registerCell(IBRechargeWrapper::detailCellIdentifier(),
                                   DescriptionCellMaker::forClass(IBRechargeWrapper::detailCellClass()));
    collectionView()->registerCell<UIPickerCollectionViewCell>(
        QString::fromLatin1(UIPickerCollectionViewCell::identifier));
    loadProducts();
}

void IBRechargeViewController::loadProducts()
{
    showLoader();
    // The list is asked for by the entity in the operator's detail, so the operator has to be on
    // the form before this runs.
    call(
        std::make_shared<IBRechargeListService>(form().operatorDetail(K::entity)),
        [this](const QVariant &result) {
            // Stored before the reload, which counts its sections from it.
            m_recharges = ResultModels::listOf<IBRechargeWrapper>(result);
            collectionView()->reloadData();
            hideLoader();
        },
        [this](const Error &) {
            // The form stays empty; Previous leaves.
            hideLoader();
        });
}

std::shared_ptr<IBRechargeWrapper> IBRechargeViewController::chosenRecharge(const PaymentForm &form)
{
    // A missing value, or one of another type, comes out as a null pointer. Callers have to test
    // for it.
    return form.values()->value(K::recharge).value<std::shared_ptr<IBRechargeWrapper>>();
}

QStringList IBRechargeViewController::keys()
{
    // There is no entity key: nobody types it, and payRequestFor takes it from the operator's
    // detail.
    if (form().keys().isEmpty())
        form().setKeys({K::reference, K::amount});
    return form().keys();
}

bool IBRechargeViewController::validateForm(PaymentForm &form)
{
    const InvalidParameters invalid = form.startValidation();
    // No cell shows the choice's error: without a choice the form simply does not go on.
    if (!chosenRecharge(form))
        invalid->insert(K::recharge, NVLocalized("Generic.Error.Empty"));
    // The option's own amount.
    form.requireAmountAboveZero(*invalid);
    // Both checks write to one set, so a chosen option whose amount is refused stops the form just
    // as a missing choice does.
    return invalid->isEmpty();
}

std::shared_ptr<RestService> IBRechargeViewController::payRequestFor(const PaymentForm &form)
{
    // Without a choice a request is still built, with a null reference and the amount parsed from
    // a null string. The guards only prevent a null dereference; refusing such a form is
    // validateForm's work.
    const std::shared_ptr<IBRechargeWrapper> option = chosenRecharge(form);
    return std::make_shared<IBRechargePayService>(form.operatorId(), form.operatorDetail(K::entity),
                                                  option ? option->reference : QString(), form.sourceAccountId(),
                                                  Decimal::strictFromString(option ? option->amount : QString()));
}

void IBRechargeViewController::paymentService(const std::function<void(bool)> &completion)
{
    submitPayment(payRequest(), completion);
}

int IBRechargeViewController::numberOfSectionsInCollectionView(CollectionView *collectionView)
{
    // The form opens in stages: no section until both the list and the operator are there, one
    // while nothing is chosen, and the full count after that.
    if (!m_recharges || !wrapper())
        return 0;
    // Holding back the other sections also keeps fieldCell from giving the option's card a null
    // option.
    if (!chosenRecharge(form()))
        return 1;
    return keyedSectionCount(collectionView);
}

int IBRechargeViewController::numberOfItemsInSection(CollectionView *collectionView, int section)
{
    return formItemCount(collectionView, section);
}

CollectionViewCell *IBRechargeViewController::fieldCell(CollectionView *collectionView, const IndexPath &indexPath,
                                                        int field)
{
    const std::shared_ptr<IBRechargeWrapper> option = chosenRecharge(form());
    if (field == AccountField)
        return PaymentResultSection::accountCell(collectionView, indexPath, sourceAccount());
    if (field == ChoiceField) {
        auto *cell = static_cast<UIPickerCollectionViewCell *>(collectionView->dequeueReusableCell(
            QString::fromLatin1(UIPickerCollectionViewCell::identifier), indexPath));
        cell->setTitle(NVLocalized("Payments.Recharges.Recharge"));
        if (option)
            cell->setValue(option->description());
        else
            cell->setPlaceholder(NVLocalized("Payments.Recharges.Recharge.Query"));
        // The same step test as in didSelectItemAtIndexPath, so the row looks editable just when
        // it answers a tap.
        cell->setEditable(currentStep() == 0);
        return cell;
    }
    // The option's row has two shapes: its whole card while the form is filled in, and on later
    // steps a plain amount row bound to the value the picker wrote.
    if (currentStep() == 0) {
        auto *cell = static_cast<ItemDescriptionCell *>(
            collectionView->dequeueReusableCell(IBRechargeWrapper::detailCellIdentifier(), indexPath));
        cell->setItem(QVariant::fromValue(option));
        cell->setup();
        return cell;
    }
    auto *cell = static_cast<TextParameterCell *>(
        collectionView->dequeueReusableCell(QString::fromLatin1(TextParameterCell::identifier), indexPath));
    // Text cells are shared and reused, so a length left by another row is cleared.
    cell->setRequiredLength(0);
    cell->setTitle(form().amountTitle(NVLocalized("Payments.Recharge.Package.Amount")));
    cell->setPlaceHolder(QStringLiteral("0,00"));
    // Drawn as money, as the option's card shows it; it is never typed.
    cell->setIsCurrency(true);
    cell->setEditable(false);
    bindCell(cell, K::amount, indexPath);
    return cell;
}

void IBRechargeViewController::didSelectItemAtIndexPath(CollectionView *, const IndexPath &indexPath)
{
    // The choice row takes taps only while the form is filled in.
    if (currentStep() != 0 || indexPath.section() != 0 || !m_recharges)
        return;
    // Each option travels as a shared pointer inside a QVariant. The picker's callback unwraps
    // exactly that type; any other would come out null and the pick would be ignored.
    QVariantList items;
    for (const auto &option : *m_recharges)
        items.append(QVariant::fromValue(option));
    DropdownPickerOverlayView *overlay = DropdownPickerOverlayView::dropdownWithItems(items, this, this);
    // indexOf compares the pointers, not the options' contents, so the match is found when the
    // choice came from this same list.
    if (const auto option = chosenRecharge(form()))
        overlay->setSelectedIndex(int(m_recharges->indexOf(option)));
}

void IBRechargeViewController::dropdownPickerOverlayDidSelectItem(DropdownPickerOverlayView *, const QVariant &item,
                                                                  int)
{
    const auto option = item.value<std::shared_ptr<IBRechargeWrapper>>();
    // An item that holds no option changes nothing: the earlier choice and amount stay.
    if (!option)
        return;
    // The option and its amount are written together, so the amount validateForm checks is the one
    // payRequestFor takes from the option. A second pick replaces both.
    form().values()->insert(K::recharge, item);
    form().values()->insert(K::amount, option->amount);
    // After a first pick the section count goes from one to the full form, so the whole view is
    // reloaded and not just the choice row.
    collectionView()->reloadData();
}
