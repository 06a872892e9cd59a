#pragma once

#include "features/payments/screens/DropdownPickerOverlayViewDelegate.h"
#include "features/payments/screens/GenericPaymentViewController.h"

class IBMChoicePackageWrapper;
class SessionCalls;

// Pays a MultiChoice package: the customer picks an ISP type, types the card number and has the bank check it for
// that type, then picks one of the type's packages, whose name, duration and amount are paid. A check holds for the
// type and card it checked: a new type, or Edit, drops it together with the package and its values.
class IBMultiChoiceViewController : public GenericPaymentViewController, public DropdownPickerOverlayViewDelegate
{
    Q_OBJECT

public:
    using Package = std::shared_ptr<IBMChoicePackageWrapper>;

    static constexpr int packageOverlayTag = 2;

    explicit IBMultiChoiceViewController(SessionCalls &calls, QWidget *parent = nullptr);

    // The kind's rules on a form: its error texts and whether it may go on, its pay request (null without a
    // package), the card check's request and the package chosen.
    static bool validateForm(PaymentForm &form);
    static std::shared_ptr<RestService> payRequestFor(const PaymentForm &form);
    static std::shared_ptr<RestService> checkRequestFor(const PaymentForm &form);
    static Package package(const PaymentForm &form);

    // ISP type, card number and package, once an operator is set.
    QStringList keys() override;
    bool validatePayment() override { return validateForm(form()); }
    void paymentService(const std::function<void(bool)> &completion) override;
    std::shared_ptr<RestService> payRequest() const override { return payRequestFor(form()); }

    int numberOfSectionsInCollectionView(CollectionView *collectionView) override;
    int numberOfItemsInSection(CollectionView *collectionView, int section) override;
    QSize sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    // At step 0 the ISP-type row opens the types, the package row the packages once there are some.
    void didSelectItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;

    void dropdownPickerOverlayDidSelectItem(DropdownPickerOverlayView *overlay, const QVariant &item,
                                            int index) override;
    void dropdownPickerOverlayDidClose(DropdownPickerOverlayView *) override {}

    // The provider's ISP types, in the server's order; empty until the list has answered.
    QStringList ispTypes() const { return m_ispTypes; }
    // The packages of the ISP type chosen; none until its list has answered.
    QList<Package> packages() const { return m_packages; }
    // The bank confirmed the card number for the ISP type chosen.
    bool isValidClient() const { return form().isChecked(); }

    void loadIspTypes();
    void loadPackagesForIspType(const QString &ispType);

protected:
    void viewDidLoad() override;
    // A signed result lists what was asked: every field but the package choice, the amount included.
    CollectionViewCell *fieldCell(CollectionView *collectionView, const IndexPath &indexPath, int field) override;
    // Drops the card check and the package with the values that come from it.
    void reopenCheckedValue() override;
    void sendCheck() override;
    // The entity, reference and date the bank answered.
    bool showsResultRows() const override { return true; }

private:
    enum Field {
        AccountField,
        IspTypeField,
        CardField,
        PackageField,
        PackageNameField,
        ServiceNameField,
        DurationField,
        AmountField
    };

    CollectionViewCell *cardCell(CollectionView *collectionView, const IndexPath &indexPath);
    CollectionViewCell *packageCell(CollectionView *collectionView, const IndexPath &indexPath);
    CollectionViewCell *packageValueCell(CollectionView *collectionView, const IndexPath &indexPath, int field);
    void chooseIspType(const QString &ispType);
    void choosePackage(const Package &package);

    QStringList m_ispTypes;
    QList<Package> m_packages;
};
