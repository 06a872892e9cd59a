/*
 * Signs in as a demo customer, opens the payments menu down to one invoice operator and checks the
 * account picker that follows: which cards it lists and what a tap passes on. The payment screen
 * is replaced through the storyboard's registry, so the tests read the account and the operator
 * straight from the screen that was made. Each test first sets whether the customer's old account
 * is visible and then opens the picker, because the number and index of the cards depend on it.
 * The tests share the list of screens made, which initTest empties.
 */
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/payments/PaymentOperatorWrapper.h"
#include "features/accounts/OperationAccPickerCell.h"
#include "features/payments/screens/PaymentAccViewController.h"
#include "features/payments/screens/PaymentScreenInputs.h"
#include "features/payments/screens/PaymentsMenuViewController.h"
#include "platform/NVLocalized.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/NavigationController.h"
#include "platform/views/NavigationItem.h"
#include "sandbox/SandboxBank.h"
#include "support/AnimationStyle.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/PaymentsMenuDriver.h"
#include "support/TestRegistry.h"
#include "support/TransferDriver.h"
#include "ui/style/BrandPalette.h"
#include "ui/views/TintedImageView.h"

#include <QPointer>
#include <QTest>

namespace TestPaymentAccPickerScope {

// Stands in for the reference operators' payment screen: it keeps the two inputs the picker hands over.
class PaymentScreenStandIn : public ViewController, public PaymentScreenInputs
{
public:
    void setSourceAccount(const std::shared_ptr<BankAccountWrapper> &account) override { sourceAccount = account; }
    void setWrapper(const std::shared_ptr<PaymentOperatorWrapper> &paymentOperator) override
    {
        wrapper = paymentOperator;
    }

    std::shared_ptr<BankAccountWrapper> sourceAccount;
    std::shared_ptr<PaymentOperatorWrapper> wrapper;
};

// The path through the menu, outermost level first; the last title is the name of the operator the
// picker must receive.
const QStringList edmInvoice{QStringLiteral("Água, luz e telecomunicações"), QStringLiteral("EDM"),
                             QStringLiteral("EDM Factura")};

// The source-account picker of a payment: its cards, and the payment screen a card opens.
class TestPaymentAccPicker : public AppTestCase
{
    Q_OBJECT

    QList<QPointer<PaymentScreenStandIn>> m_made;
    // Kept so a test can compare the picker's operator with the menu's own item.
    QPointer<PaymentsMenuViewController> m_menu;

    // maria's old account A1007 is hidden in the demo data; shown, as her account settings would, it may pay.
    void showOldAccount(bool shown)
    {
        m_app->sandbox().bank().ledger().account(DemoCustomers::maria, QStringLiteral("A1007"))->visible = shown;
    }

    // Gives nullptr when the menu does not open, so callers check the result before using it.
    PaymentAccViewController *openPickerAsMaria()
    {
        m_menu = PaymentsMenuDriver::openMenu(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword);
        return m_menu ? PaymentsMenuDriver::openPicker(*m_app, m_menu, edmInvoice) : nullptr;
    }

protected:
    void initCase() override
    {
        // The list holds guarded pointers and does not own the screens: an entry turns null once
        // its screen is deleted. Each call adds one entry, so the size counts the screens made.
        StoryboardNorvik::registerScreen(ScreenId::paymentsInterbancosReferenceController, [this] {
            m_made << new PaymentScreenStandIn;
            return m_made.constLast().data();
        });
    }
    void initTest() override { m_made.clear(); }
    void cleanupCase() override
    {
        // The factory captures this test object, so an empty one takes its place before the object
        // goes.
        StoryboardNorvik::registerScreen(ScreenId::paymentsInterbancosReferenceController, {});
    }

private Q_SLOTS:
    void listsTheAccountsThatMayPay_data()
    {
        QTest::addColumn<bool>("oldAccountShown");
        QTest::addColumn<QStringList>("cards");
        QTest::newRow("as shipped") << false << QStringList{"00012345678901"};
        QTest::newRow("old account shown") << true << QStringList{"00012345678901", "00012345678907"};
    }
    // Current accounts in meticais, not of nature 19: not A1002 (DP), A1003 (USD), A1005 (EUR) or A1006.
    void listsTheAccountsThatMayPay()
    {
        QFETCH(bool, oldAccountShown);
        QFETCH(QStringList, cards);
        showOldAccount(oldAccountShown);
        PaymentAccViewController *picker = openPickerAsMaria();
        QVERIFY(picker);
        QCOMPARE(TransferDriver::cardNumbers(picker), cards);
        QCOMPARE(picker->navigationItem()->title(), NVLocalized("SOURCE_ACCOUNT"));
        // No side-menu button: the back button returns to the menu.
        QVERIFY(picker->navigationItem()->leftBarButtonItems().isEmpty());
        // The first entry on each of the three menu levels is the operator of edmInvoice, and the
        // picker must hold that same object.
        QCOMPARE(picker->paymentOperator(), m_menu->items().at(0)->children.at(0)->children.at(0));
    }

    void cardHandsItsAccountAndTheOperator()
    {
        // With the old account hidden there is a single card, and index 1 below would not exist.
        showOldAccount(true);
        PaymentAccViewController *picker = openPickerAsMaria();
        QVERIFY(picker);
        QVERIFY(TransferDriver::tapCard(picker, 1));
        auto *card = qobject_cast<OperationAccPickerCell *>(
            picker->collectionView()->cellForItemAtIndexPath(IndexPath::forItem(1, 0)));
        QVERIFY(card);
        QCOMPARE(card->imageView()->tintColor(), BrandPalette::brandGreen());
        // The size is tested first, so m_made[0] is read only once a screen exists.
        QVERIFY(
            AppFixture::waitFor([&] { return m_made.size() == 1 && MenuDriver::frontScreen(*m_app) == m_made[0]; }));
        QCOMPARE(m_made[0]->sourceAccount->accountNumber, QStringLiteral("00012345678907"));
        QCOMPARE(m_made[0]->wrapper, picker->paymentOperator());
        QCOMPARE(m_made[0]->wrapper->name, QStringLiteral("EDM Factura"));
    }

    // A second tap while the 0.2 s push is pending makes no second payment screen.
    void twoFastTapsOpenOneScreen()
    {
        showOldAccount(true);
        PaymentAccViewController *picker = openPickerAsMaria();
        QVERIFY(picker);
        const QPointer<NavigationController> stack = picker->navigationController();
        // The push has to take time here, or the second tap would not fall within it.
        AnimationStyle::setInstant(false);
        // The results are kept and tested only after instant animation is back: a failing QVERIFY
        // returns at once and would leave the slow setting on for later tests.
        const bool tapped = TransferDriver::tapCard(picker, 0) && TransferDriver::tapCard(picker, 1);
        // While the list is empty value(0) gives a null pointer, where m_made[0] would be out of
        // range.
        const bool pushed = AppFixture::waitFor([&] { return MenuDriver::frontScreen(*m_app) == m_made.value(0); });
        AnimationStyle::setInstant(true);
        QVERIFY(tapped);
        QVERIFY(pushed);
        QCOMPARE(m_made.size(), 1);
        // The first tap wins: this is the card at index 0, not the one tapped after it.
        QCOMPARE(m_made[0]->sourceAccount->accountNumber, QStringLiteral("00012345678901"));
        // Menu, picker and one payment screen; a second push would make four.
        QCOMPARE(stack->viewControllers().size(), 3);
    }
};

NORVIK_TEST_MAIN(TestPaymentAccPicker)
} // namespace TestPaymentAccPickerScope
#include "TestPaymentAccPicker.moc"
