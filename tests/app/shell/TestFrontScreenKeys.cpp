#include "app/menu/MenuHeaderView.h"
#include "app/menu/MenuViewController.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/models/accounts/BankBranchWrapper.h"
#include "client/requests/exchange/BranchListService.h"
#include "features/accounts/screens/BranchesViewController.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/views/NavigationController.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/CallOutcome.h"
#include "support/DemoCustomers.h"
#include "support/HomeDriver.h"
#include "support/KeyboardDriver.h"
#include "support/LoaderDriver.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QToolButton>

namespace TestFrontScreenKeysScope {

bool within(const QWidget *area, const QWidget *widget)
{
    return area && widget && (area == widget || area->isAncestorOf(widget));
}

// The keys reach only the screen in front of the window: the side menu while it is open, the pushed screen, whose
// Escape and Alt+Left go back, and in a list Down and Up go from row to row.
class TestFrontScreenKeys : public AppTestCase
{
    Q_OBJECT

    // Logs in and pushes the branch picker on home's stack; focus on its first row.
    BranchesViewController *openBranches()
    {
        if (!MenuDriver::logInWithMenu(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword)
            || !HomeDriver::waitForHome(*m_app))
            return nullptr;
        const QList<std::shared_ptr<BankBranchWrapper>> branches =
            listOf<BankBranchWrapper>(callThrough(std::make_shared<BranchListService>()));
        if (branches.size() < 3)
            return nullptr;
        auto *picker = qobject_cast<BranchesViewController *>(
            StoryboardNorvik::instantiateViewController(ScreenId::branchesViewController));
        picker->setBranches(branches);
        MenuDriver::frontStack(*m_app)->pushViewController(picker, false);
        if (!AppFixture::waitFor([picker] { return picker->isVisible(); }))
            return nullptr;
        QApplication::setActiveWindow(m_app->window());
        return KeyboardDriver::tabTo([picker] { return rowCell(picker, 0); }) ? picker : nullptr;
    }

    static QWidget *rowCell(BranchesViewController *picker, int row)
    {
        return picker->tableView()->cellForRowAtIndexPath(IndexPath::forRow(row, 0));
    }

private Q_SLOTS:
    // Opened from its button by the keyboard, the menu takes every Tab, none going to home beneath it; Escape
    // closes it and the keyboard is back on the button.
    void theOpenMenuAloneTakesTheKeys()
    {
        QVERIFY(MenuDriver::logInWithMenu(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword));
        QVERIFY(HomeDriver::waitForHome(*m_app));
        QApplication::setActiveWindow(m_app->window());
        ViewController *home = MenuDriver::frontScreen(*m_app);
        QPointer<QToolButton> menuButton = LoaderDriver::leftBarButton(home);
        QVERIFY(menuButton);
        QVERIFY(KeyboardDriver::tabTo([&menuButton] { return menuButton.data(); }));
        KeyboardDriver::press(Qt::Key_Space);
        QVERIFY(AppFixture::waitFor([this] { return MenuDriver::isMenuOpen(*m_app); }));
        MenuViewController *menu = MenuDriver::menu(*m_app);
        QVERIFY(AppFixture::waitFor([menu] { return within(menu, QApplication::focusWidget()); }));
        // Its first focus is never the exit, which an early Return would press.
        QVERIFY(QApplication::focusWidget() != menu->header()->exitBtn());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("menu-open-by-keyboard")));

        // Round the menu's stops more than once: every one is the menu's.
        QSet<QWidget *> stops;
        for (int tab = 0; tab < 40; ++tab) {
            KeyboardDriver::press(Qt::Key_Tab);
            QWidget *focus = QApplication::focusWidget();
            QVERIFY2(within(menu, focus), focus ? focus->metaObject()->className() : "nothing");
            stops.insert(focus);
        }
        QVERIFY(stops.size() > 1);

        KeyboardDriver::press(Qt::Key_Escape);
        QVERIFY(AppFixture::waitFor([this] { return !MenuDriver::isMenuOpen(*m_app); }));
        QCOMPARE(QApplication::focusWidget(), menuButton.data());
    }

    void backKeysGoBackFromAPushedScreen_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("Alt+Left") << int(Qt::Key_Left) << int(Qt::AltModifier);
    }
    void backKeysGoBackFromAPushedScreen()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        BranchesViewController *picker = openBranches();
        QVERIFY(picker);
        NavigationController *stack = MenuDriver::frontStack(*m_app);
        QCOMPARE(stack->viewControllers().size(), 2);
        KeyboardDriver::press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(AppFixture::waitFor([stack] { return stack->viewControllers().size() == 1; }));
        QVERIFY(HomeDriver::homeScreen(*m_app));
        // At the stack's root the keys go nowhere.
        KeyboardDriver::press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(stack->viewControllers().size(), 1);
    }

    // Down goes to the next row and Up back, the list following; past the last row Down stays.
    void downAndUpGoFromRowToRow()
    {
        BranchesViewController *picker = openBranches();
        QVERIFY(picker);
        KeyboardDriver::press(Qt::Key_Down);
        QVERIFY(within(rowCell(picker, 1), QApplication::focusWidget()));
        KeyboardDriver::press(Qt::Key_Down);
        QVERIFY(within(rowCell(picker, 2), QApplication::focusWidget()));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("branches-down-by-keyboard")));
        KeyboardDriver::press(Qt::Key_Up);
        QVERIFY(within(rowCell(picker, 1), QApplication::focusWidget()));
        const int rows = picker->tableView()->numberOfRowsInSection(0);
        for (int row = 1; row < rows + 2; ++row)
            KeyboardDriver::press(Qt::Key_Down);
        QVERIFY(within(rowCell(picker, rows - 1), QApplication::focusWidget()));
    }
};

NORVIK_TEST_MAIN(TestFrontScreenKeys)
} // namespace TestFrontScreenKeysScope
#include "TestFrontScreenKeys.moc"
