#pragma once

#include "features/payments/screens/GenericPaymentViewController.h"

class SAJUEValidateReferenceWrapper;

// Pays a SYSAPP reference of the JUE or, for any other flow, of the INSS. The customer has the server check the
// typed reference first: a valid JUE reference brings the amount and currency to pay; after a valid INSS check,
// whose reply carries no amount, the customer types it. Only a checked reference is paid, with the amount that
// goes with its check: Edit reopens the reference and drops the amount.
class SYSAPPPaymentViewController : public GenericPaymentViewController
{
    Q_OBJECT

public:
    explicit SYSAPPPaymentViewController(QWidget *parent = nullptr);

    void setWrapper(const std::shared_ptr<PaymentOperatorWrapper> &wrapper) override;
    // Reference and amount, once an operator is set.
    QStringList keys() override;
    bool validatePayment() override;
    void paymentService(const std::function<void(bool)> &completion) override;

    int numberOfSectionsInCollectionView(CollectionView *collectionView) override;
    int numberOfItemsInSection(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    QSize sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;

    // The check button: checks the typed reference (one check at a time, none without a reference), or after a
    // valid check reopens it.
    void validateReference();
    // Takes over a JUE check's answer: the amount and currency of a valid reference, else the status alert.
    void setupSYSAPPJUESuccessResponse(const SAJUEValidateReferenceWrapper &check);
    // Takes over an INSS check's answer: valid unless it says it is not, with an alert then.
    void setupSYSAPPINSSResponse(const QVariant &reply);
    // The typed reference passed the server's check.
    bool isValidReference() const { return m_validReference; }
    // The text key of the alert for a JUE reference that cannot be paid, by its payment status.
    static const char *statusMessageKey(qint64 paymentStatus);

protected:
    void viewDidLoad() override;

private:
    enum Field { AccountField, ReferenceField, AmountField };

    bool isJue() const;
    void checkReference(const QString &reference);
    void reopenReference();
    CollectionViewCell *fieldCell(CollectionView *collectionView, const IndexPath &indexPath, int field);

    bool m_validReference = false;
    bool m_checking = false;
};
