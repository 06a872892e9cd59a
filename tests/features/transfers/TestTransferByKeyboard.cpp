/*
 * Drives a whole intra-bank transfer with key presses, from the home screen's navigation bar
 * through the menu, account picker, form and confirmation to the result. Along the way it checks
 * that the focus ring sits on the focused control. A step starts by waiting for its screen, then
 * tabs to a control and presses Space or Return, so the steps depend on the order they are in. The
 * last step reads the request that reached the sandbox bank. A second test opens the form directly
 * and measures how the ring looks on the button for saved beneficiaries.
 */
#include "app/menu/MenuCell.h"
#include "app/menu/MenuViewController.h"
#include "features/transfers/OperationAccPickerViewController.h"
#include "features/transfers/cells/NVAccBeneCell.h"
#include "features/transfers/screens/FinalTransferViewController.h"
#include "features/transfers/screens/TransfersConfirmViewController.h"
#include "features/transfers/screens/TransfersViewController.h"
#include "platform/lists/CollectionView.h"
#include "platform/lists/TableView.h"
#include "platform/views/FocusRing.h"
#include "platform/views/NavigationBar.h"
#include "platform/views/NavigationController.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxRequest.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/FocusRingContrast.h"
#include "support/KeyboardDriver.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/ScreenWalk.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "support/TransferDriver.h"
#include "ui/cells/NVButtonCell.h"
#include "ui/controls/ZELUIButton.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace TestTransferByKeyboardScope {

using KeyboardDriver::press;
using KeyboardDriver::tabTo;

using Row = TransfersViewController::Row;

// The spaceless 14-digit account number typed as the destination.
const QString tecnomar = QStringLiteral("00045678901234");

// Polls the front screen until it is a Screen, visible, with no loader over it. The pointer keeps
// what the last poll found, so it is null when another kind of screen was in front, and callers
// check it before use.
template <class Screen>
Screen *waitForFront(AppFixture &app)
{
    Screen *screen = nullptr;
    AppFixture::waitFor([&] {
        screen = qobject_cast<Screen *>(MenuDriver::frontScreen(app));
        return screen && screen->isVisible() && !LoginDriver::hasLoader();
    });
    return screen;
}

// A customer with the keyboard alone: Tab to a control, Space or Return to use it, and the typing of the fields.
class TestTransferByKeyboard : public AppTestCase
{
    Q_OBJECT

private Q_SLOTS:
    // Space and Return take turns from step to step, so both keys are shown to work on bar
    // buttons, menu entries, cards and form buttons.
    void transferFromHomeToItsResult()
    {
        QVERIFY(MenuDriver::logInWithMenu(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword));
        // Qt gives keyboard focus to widgets of the active window, so this comes before the first
        // Tab.
        QApplication::setActiveWindow(m_app->window());
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(AppFixture::waitUntilQuiet());

        NavigationBar *bar = MenuDriver::frontStack(*m_app)->navigationBar();
        // Whichever control of the bar gets the focus will do: the target is the focused widget
        // itself once it lies inside the bar, and null until then.
        QVERIFY(tabTo([bar] {
            QWidget *focus = QApplication::focusWidget();
            return bar->isAncestorOf(focus) ? focus : nullptr;
        }));
        QCOMPARE(FocusRing::ringed(), QApplication::focusWidget());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("keyboard-ring-bar-button")));
        press(Qt::Key_Space);
        QVERIFY(AppFixture::waitFor([&] { return MenuDriver::isMenuOpen(*m_app); }));

        MenuViewController *menu = MenuDriver::menu(*m_app);
        const ScreenWalk::Walk menuWalk = ScreenWalk::walk(menu);
        QVERIFY2(menuWalk.faults.isEmpty(), qPrintable(menuWalk.faults.join(u"; ")));
        QVERIFY(tabTo([menu] { return MenuDriver::cellOf(menu, QStringLiteral("MENU_TRANSFERS")); }));
        QCOMPARE(FocusRing::ringed(), QApplication::focusWidget());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("keyboard-ring-menu-entry")));
        press(Qt::Key_Return);
        // The intra-bank entry has no row until its parent entry has opened, so the row is awaited
        // before tabbing to its cell.
        QVERIFY(AppFixture::waitFor([&] { return MenuDriver::rowOf(menu, TransferDriver::intraBank) >= 0; }));
        QVERIFY(tabTo([menu] { return MenuDriver::cellOf(menu, TransferDriver::intraBank); }));
        press(Qt::Key_Space);

        auto *picker = waitForFront<OperationAccPickerViewController>(*m_app);
        QVERIFY(picker);
        // The screen can be in front before its accounts are, and the first card exists once they
        // have arrived.
        QVERIFY(AppFixture::waitFor([&] { return !picker->accountArray().isEmpty(); }));
        CollectionView *cards = picker->collectionView();
        QVERIFY(tabTo([cards] { return cards->cellForItemAtIndexPath(IndexPath::forItem(0, 0)); }));
        QCOMPARE(FocusRing::ringed(), QApplication::focusWidget());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("keyboard-ring-account-picker")));
        press(Qt::Key_Return);

        TransfersViewController *form = waitForFront<TransfersViewController>(*m_app);
        QVERIFY(form);
        // No Tab here: the form has to put the focus in the destination field by itself, and the
        // typing below goes to whatever holds the focus.
        QVERIFY(AppFixture::waitFor(
            [&] { return QApplication::focusWidget() == TransferDriver::fieldOf(form, Row::destination); }));
        QTest::keyClicks(QApplication::focusWidget(), tecnomar);
        QVERIFY(tabTo([form] { return TransferDriver::fieldOf(form, Row::amount); }));
        // The last two digits typed are the cents, so 150000 means 1.500,00 and the bank is sent
        // 1500.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("150000"));
        QVERIFY(tabTo([form] {
            auto *cell = qobject_cast<NVButtonCell *>(TransferDriver::rowCell(form, Row::continueButton));
            return cell ? cell->button() : nullptr;
        }));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("keyboard-ring-continue")));
        press(Qt::Key_Space);

        TransfersConfirmViewController *confirm = waitForFront<TransfersConfirmViewController>(*m_app);
        QVERIFY(confirm);
        const ScreenWalk::Walk confirmWalk = ScreenWalk::walk(confirm);
        QVERIFY2(confirmWalk.faults.isEmpty(), qPrintable(confirmWalk.faults.join(u"; ")));
        TableView *table = confirm->tableView();
        // The button is in the last row of the confirmation's table, found by the row count.
        QVERIFY(tabTo([table] {
            auto *cell =
                qobject_cast<NVButtonCell *>(TransferDriver::cellAt(table, table->numberOfRowsInSection(0) - 1));
            return cell ? cell->button() : nullptr;
        }));
        // Emptied just before the key press, so the count below covers what this one press sent.
        m_app->server().clearJournal();
        press(Qt::Key_Return);

        QVERIFY(waitForFront<FinalTransferViewController>(*m_app));
        // Waiting for quiet lets a second request, if the press caused one, arrive before the
        // count.
        QVERIFY(AppFixture::waitUntilQuiet());
        QCOMPARE(m_app->requestsTo(QStringLiteral("transfers"), "POST"), 1);
        QCOMPARE(m_app->sandbox().last(QStringLiteral("transfers")).json.value("amount").toString(),
                 QStringLiteral("1500"));
    }

    // The button that opens the saved beneficiaries keeps its picture under the ring: the customer who reaches it
    // by Tab sees what it opens.
    void theBeneficiaryChooserKeepsItsIcon()
    {
        TransfersViewController *form = TransferDriver::openForm(
            *m_app, DemoCustomers::maria, DemoCustomers::mariaPassword, TransferDriver::intraBank);
        QVERIFY(form);
        auto *destination = qobject_cast<NVAccBeneCell *>(TransferDriver::rowCell(form, Row::destination));
        QVERIFY(destination);
        QPushButton *chooser = destination->beneButton();
        // The target is fixed here, so the lambda returns the same button on each call.
        QVERIFY(tabTo([chooser] { return chooser; }));
        QCOMPARE(FocusRing::ringed(), chooser);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("keyboard-ring-beneficiary-chooser")));
        const FocusRingContrast::Look look = FocusRingContrast::of(chooser);
        QVERIFY2(look.contrast >= 3.0, qPrintable(QStringLiteral("contrast %1").arg(look.contrast)));
        // Zero means the ring covers none of the button's picture.
        QCOMPARE(look.overDrawing, 0);
    }
};

NORVIK_TEST_MAIN(TestTransferByKeyboard)
} // namespace TestTransferByKeyboardScope
#include "TestTransferByKeyboard.moc"
