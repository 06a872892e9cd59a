/*
 * Joins a chosen account to the payment operator and opens that operator's payment screen. The
 * operator has to be set before a card is tapped, as a tap without one only marks the card. The
 * new screen takes both through PaymentScreenInputs, so its concrete class need not be known here.
 */
#include "features/payments/screens/PaymentAccViewController.h"

#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/models/payments/PaymentOperatorWrapper.h"
#include "features/payments/PaymentScreens.h"
#include "features/payments/screens/PaymentScreenInputs.h"
#include "platform/NVLocalized.h"
#include "platform/views/NavigationItem.h"

#include <QAction>

PaymentAccViewController::PaymentAccViewController(SessionCalls &calls, QWidget *parent)
    : OperationAccPickerViewController(calls, parent)
{
}

void PaymentAccViewController::setPaymentOperator(std::shared_ptr<PaymentOperatorWrapper> paymentOperator)
{
    m_paymentOperator = std::move(paymentOperator);
}

void PaymentAccViewController::viewDidLoad()
{
    OperationAccPickerViewController::viewDidLoad();
    navigationItem()->setTitle(NVLocalized("SOURCE_ACCOUNT"));
}

void PaymentAccViewController::viewDidAppear(bool animated)
{
    OperationAccPickerViewController::viewDidAppear(animated);
    // The base gives its screens the side-menu button; this one sits above the menu, so the back button shows.
    const QList<QAction *> menuButtons = navigationItem()->leftBarButtonItems();
    // The bar lets go of the buttons before they are deleted, so it never holds a dangling action.
    navigationItem()->setLeftBarButtonItems({});
    for (QAction *button : menuButtons)
        button->deleteLater();
}

void PaymentAccViewController::didSelectItemAtIndexPath(CollectionView *, const IndexPath &indexPath)
{
    // Comes before the guard, so the card is marked even when nothing opens.
    setCardChosen(indexPath, true);
    if (isPushPending() || !m_paymentOperator)
        return;
    ViewController *screen = StoryboardNorvik::instantiateViewController(
        PaymentScreens::identifierForFlow(m_paymentOperator->flowType), StoryboardName::operations);
    // Also null when no screen was made; deleting null does nothing. Until it is pushed, the
    // screen belongs to this method.
    auto *payment = dynamic_cast<PaymentScreenInputs *>(screen);
    if (!payment) {
        delete screen;
        return;
    }
    payment->setSourceAccount(accountArray().value(indexPath.item()));
    payment->setWrapper(m_paymentOperator);
    pushLater(screen);
}
