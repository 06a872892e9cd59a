#pragma once

#include "features/transfers/OperationAccPickerViewController.h"

#include <memory>

class PaymentOperatorWrapper;
class SessionCalls;

// The source-account picker of a payment: the accounts that may pay (the payments menu asks for current accounts
// in meticais, not of nature 19) as cards; a chosen card opens the operator's payment screen with that account.
class PaymentAccViewController : public OperationAccPickerViewController
{
    Q_OBJECT

public:
    explicit PaymentAccViewController(SessionCalls &calls, QWidget *parent = nullptr);

    // The operator node of the payments menu, handed on to the payment screen.
    std::shared_ptr<PaymentOperatorWrapper> paymentOperator() const { return m_paymentOperator; }
    void setPaymentOperator(std::shared_ptr<PaymentOperatorWrapper> paymentOperator);

    // The operator's payment screen, given the card's account and the operator, pushed 0.2 s later; nothing
    // while an earlier push is pending, or when the operator has no payment screen.
    void didSelectItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<PaymentOperatorWrapper> m_paymentOperator;
};
