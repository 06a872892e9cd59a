#pragma once

#include "features/payments/screens/GenericPaymentViewController.h"

class SessionCalls;

// Pays an Interbancos reference: entity, reference and amount. The operator's detail fixes the entity (else the
// customer types one of five characters), titles the rows and gives the reference's length (9 unless it names
// a positive length).
class IBPaymentViewController : public GenericPaymentViewController
{
    Q_OBJECT

public:
    static constexpr int entityLength = 5;
    static constexpr int defaultReferenceLength = 9;

    explicit IBPaymentViewController(SessionCalls &calls, QWidget *parent = nullptr);

    // The kind's rules on a form: its error texts and whether it may go on, and its pay request.
    static bool validateForm(PaymentForm &form);
    static std::shared_ptr<RestService> payRequestFor(const PaymentForm &form);
    // The entity the operator fixes; null when its detail has none.
    static QString operatorEntity(const PaymentForm &form);
    static int referenceLength(const PaymentForm &form);

    // Entity, reference and amount, once an operator is set.
    QStringList keys() override;
    bool validatePayment() override { return validateForm(form()); }
    void paymentService(const std::function<void(bool)> &completion) override;
    std::shared_ptr<RestService> payRequest() const override { return payRequestFor(form()); }

    int numberOfSectionsInCollectionView(CollectionView *collectionView) override;
    int numberOfItemsInSection(CollectionView *collectionView, int section) override;

protected:
    void viewDidLoad() override;
    CollectionViewCell *fieldCell(CollectionView *collectionView, const IndexPath &indexPath, int field) override;

private:
    enum Field { AccountField, EntityField, ReferenceField, AmountField };

    QString entityTitle() const;
    QString referenceTitle() const;
};
