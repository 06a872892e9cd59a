#pragma once

#include "features/payments/screens/DropdownPickerOverlayViewDelegate.h"
#include "features/payments/screens/GenericPaymentViewController.h"

#include <optional>

class IBRechargeWrapper;
class SessionCalls;

// Buys an Interbancos recharge: a voucher of a fixed amount. The screen loads the options of the operator's
// entity; the customer picks one in the drop-down picker and pays its amount, never a typed one.
class IBRechargeViewController : public GenericPaymentViewController, public DropdownPickerOverlayViewDelegate
{
    Q_OBJECT

public:
    using Recharges = QList<std::shared_ptr<IBRechargeWrapper>>;

    explicit IBRechargeViewController(SessionCalls &calls, QWidget *parent = nullptr);

    // The options in the server's order; none until the list has answered, and after it failed.
    const std::optional<Recharges> &recharges() const { return m_recharges; }
    void setRecharges(const std::optional<Recharges> &recharges) { m_recharges = recharges; }
    // Loads the options, once the screen is loaded.
    void loadProducts();
    // The kind's rules on a form: its error texts and whether it may go on, its pay request and the option chosen.
    static bool validateForm(PaymentForm &form);
    static std::shared_ptr<RestService> payRequestFor(const PaymentForm &form);
    static std::shared_ptr<IBRechargeWrapper> chosenRecharge(const PaymentForm &form);

    // The reference and the amount.
    QStringList keys() override;
    bool validatePayment() override { return validateForm(form()); }
    void paymentService(const std::function<void(bool)> &completion) override;
    std::shared_ptr<RestService> payRequest() const override { return payRequestFor(form()); }

    int numberOfSectionsInCollectionView(CollectionView *collectionView) override;
    int numberOfItemsInSection(CollectionView *collectionView, int section) override;
    // The choice row opens the picker on the options, the current one highlighted.
    void didSelectItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;

    // The option chosen sets the recharge and its amount.
    void dropdownPickerOverlayDidSelectItem(DropdownPickerOverlayView *overlay, const QVariant &item,
                                            int index) override;
    void dropdownPickerOverlayDidClose(DropdownPickerOverlayView *) override {}

protected:
    void viewDidLoad() override;
    CollectionViewCell *fieldCell(CollectionView *collectionView, const IndexPath &indexPath, int field) override;
    // The entity, reference and date the bank answered.
    bool showsResultRows() const override { return true; }

private:
    enum Field { AccountField, ChoiceField, OptionField };

    std::optional<Recharges> m_recharges;
};
