#pragma once

#include "features/payments/screens/GenericPaymentViewController.h"

class SAJUEValidateReferenceWrapper;
class SessionCalls;

// Pays a SYSAPP reference of the JUE or, for any other flow, of the INSS. The customer has the server check the
// typed reference first: a valid JUE reference brings the amount and currency to pay, a valid INSS one the
// contribution due ("valorContribuicao"); only an INSS check that gives none leaves the amount to be typed. Only a
// checked reference is paid, with the amount that goes with its check: Edit reopens the reference and drops the
// amount.
class SYSAPPPaymentViewController : public GenericPaymentViewController
{
    Q_OBJECT

public:
    explicit SYSAPPPaymentViewController(SessionCalls &calls, QWidget *parent = nullptr);

    // The kind's rules on a form: its error texts and whether it may go on, its pay request and the reference
    // check's request, each the JUE's or the INSS's by the operator's flow.
    static bool validateForm(PaymentForm &form);
    static std::shared_ptr<RestService> payRequestFor(const PaymentForm &form);
    static std::shared_ptr<RestService> checkRequestFor(const PaymentForm &form);

    // Reference and amount, once an operator is set.
    QStringList keys() override;
    bool validatePayment() override { return validateForm(form()); }
    void paymentService(const std::function<void(bool)> &completion) override;
    std::shared_ptr<RestService> payRequest() const override { return payRequestFor(form()); }

    int numberOfSectionsInCollectionView(CollectionView *collectionView) override;
    int numberOfItemsInSection(CollectionView *collectionView, int section) override;
    QSize sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;

    // Takes over a JUE check's answer: the amount and currency of a valid reference, else the status alert.
    void setupSYSAPPJUESuccessResponse(const SAJUEValidateReferenceWrapper &check);
    // Takes over an INSS check's answer: valid unless it says it is not, with an alert then.
    void setupSYSAPPINSSResponse(const QVariant &reply);
    // The typed reference passed the server's check.
    bool isValidReference() const { return form().isChecked(); }
    // The text key of the alert for a JUE reference that cannot be paid, by its payment status.
    static const char *statusMessageKey(qint64 paymentStatus);

protected:
    CollectionViewCell *fieldCell(CollectionView *collectionView, const IndexPath &indexPath, int field) override;
    // The amount went with the reference checked; another reference brings its own.
    void reopenCheckedValue() override;
    void sendCheck() override;

private:
    enum Field { AccountField, ReferenceField, AmountField };

    static bool isJue(const PaymentForm &form);

    // The amount came with the check, which holds for it: it is shown, not typed.
    bool m_amountChecked = false;
};
