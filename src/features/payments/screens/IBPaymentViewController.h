#pragma once

#include "features/payments/screens/GenericPaymentViewController.h"

// Pays an Interbancos reference: entity, reference and amount. The operator's detail fixes the entity (else the
// customer types one of five characters), titles the rows and gives the reference's length (9 unless it names
// a positive length).
class IBPaymentViewController : public GenericPaymentViewController
{
    Q_OBJECT

public:
    static constexpr int entityLength = 5;
    static constexpr int defaultReferenceLength = 9;

    explicit IBPaymentViewController(QWidget *parent = nullptr);

    // Entity, reference and amount, once an operator is set.
    QStringList keys() override;
    bool validatePayment() override;
    void paymentService(const std::function<void(bool)> &completion) override;
    std::shared_ptr<RestService> payRequest() const override;

    int numberOfSectionsInCollectionView(CollectionView *collectionView) override;
    int numberOfItemsInSection(CollectionView *collectionView, int section) override;

    // The entity the operator fixes; null when its detail has none.
    QString operatorEntity() const;
    int referenceLength() const;
    QString entityTitle() const;
    QString referenceTitle() const;

protected:
    void viewDidLoad() override;
    CollectionViewCell *fieldCell(CollectionView *collectionView, const IndexPath &indexPath, int field) override;

private:
    enum Field { AccountField, EntityField, ReferenceField, AmountField };

    QString detailText(const QString &key) const;
};
