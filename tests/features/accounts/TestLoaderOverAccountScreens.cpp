#include "app/base/ZELLoaderView.h"
#include "app/menu/MenuCell.h"
#include "features/accounts/screens/AccountMovementsListViewController.h"
#include "features/accounts/screens/ExtractsViewController.h"
#include "features/accounts/screens/ForeignCoinRequestViewController.h"
#include "features/accounts/screens/ForeignCoinViewController.h"
#include "platform/lists/TableView.h"
#include "platform/views/NavigationController.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxFault.h"
#include "support/AccountsDriver.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/LoaderDriver.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/ZELUIButton.h"

#include <QPointer>
#include <QTest>
#include <QToolButton>

namespace TestLoaderOverAccountScreensScope {

const QStringList movementsLeaf{QStringLiteral("MENU_ACCOUNTS"), QStringLiteral("MENU_ACCOUNTS_MOVEMENTS")};
const QStringList extractsLeaf{QStringLiteral("MENU_ACCOUNTS"), QStringLiteral("MENU_EXTRACTS")};
const QStringList exchangeLeaf{QStringLiteral("MENU_OTHERS"), QStringLiteral("MENU_OTHERS_EXCHANGES")};
// The bank takes longer than the test: the load is still running whenever the customer acts.
const SandboxFault stalled{.delayMs = 8000};

// Where the load starts: Movimentos opened from the menu (its accounts), the currency request opened from Câmbios
// (its branches), a statement of Extractos being opened (its PDF).
enum class Load { Movements, CurrencyRequest, Statement };

// A load the customer can leave, in the app's shown window of its real size: while it runs, its loader covers the
// screen alone, and the bar (back, the menu's button) and the side menu take the customer's clicks on the window;
// leaving cancels the load and its loader goes.
class TestLoaderOverAccountScreens : public AppTestCase
{
    Q_OBJECT

    template <class Screen>
    static Screen *front(AppFixture &app)
    {
        Screen *screen = nullptr;
        AppFixture::waitFor([&] {
            screen = qobject_cast<Screen *>(MenuDriver::frontStack(app)->topViewController());
            return screen && screen->isVisible();
        });
        return screen;
    }

    // Starts the load, stalled at the bank, and returns the screen that shows the loader for it.
    GenericViewController *startLoad(Load load)
    {
        switch (load) {
        case Load::Movements:
            m_app->server().setFault("GET", QStringLiteral("accounts"), stalled);
            if (!MenuDriver::openMenu(*m_app) || !MenuDriver::tapRow(MenuDriver::menu(*m_app), movementsLeaf.at(0))
                || !MenuDriver::tapRow(MenuDriver::menu(*m_app), movementsLeaf.at(1)))
                return nullptr;
            return front<AccountMovementsListViewController>(*m_app);
        case Load::CurrencyRequest: {
            auto *rates = AccountsDriver::openScreen<ForeignCoinViewController>(*m_app, exchangeLeaf);
            if (!rates || !LoginDriver::waitForNoLoader())
                return nullptr;
            m_app->server().setFault("GET", QStringLiteral("branches"), stalled);
            LoaderDriver::clickOnWindow(rates->requestCoinBtn());
            return front<ForeignCoinRequestViewController>(*m_app);
        }
        case Load::Statement: {
            auto *statements = AccountsDriver::openScreen<ExtractsViewController>(*m_app, extractsLeaf);
            if (!statements || !LoginDriver::waitForNoLoader())
                return nullptr;
            m_app->server().setFault("GET", QStringLiteral("extracts/{externalId}/{fileName}"), stalled);
            TableView *list = statements->tableView();
            const QRect row = list->rectForRowAtIndexPath(IndexPath::forRow(0, 0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center() - list->contentOffset());
            return statements;
        }
        }
        return nullptr;
    }

private Q_SLOTS:
    void aLoadLeavesTheBarAndTheMenuFree_data()
    {
        QTest::addColumn<int>("load");
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("Movimentos, the menu") << int(Load::Movements) << true;
        QTest::newRow("Requisição de moeda from Câmbios, back") << int(Load::CurrencyRequest) << false;
        QTest::newRow("Extractos opening a statement, the menu") << int(Load::Statement) << true;
    }
    void aLoadLeavesTheBarAndTheMenuFree()
    {
        QFETCH(int, load);
        QFETCH(bool, byMenu);
        Window *window = m_app->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->size(), QSize(Window::phoneWidth, Window::phoneHeight));
        QVERIFY(MenuDriver::logInWithMenu(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword));
        QVERIFY(LoginDriver::waitForNoLoader());
        QPointer<GenericViewController> screen = startLoad(Load(load));
        QVERIFY(screen);
        QVERIFY(LoaderDriver::waitForLoaderOf(screen));
        QVERIFY(!LoaderDriver::loader()->holdsWindow());
        QVERIFY(LoaderDriver::coversScreenAlone(screen));
        QToolButton *barButton = LoaderDriver::leftBarButton(screen);
        QVERIFY(barButton);
        QVERIFY(LoaderDriver::takesClicks(barButton));
        LoaderDriver::clickOnWindow(barButton);

        if (byMenu) {
            QVERIFY(AppFixture::waitFor([&] { return MenuDriver::isMenuOpen(*m_app); }));
            // The loader went aside with its screen: the menu's rows take the clicks.
            QVERIFY(LoaderDriver::coversScreenAlone(screen));
            for (const QString &group : {exchangeLeaf.at(0), movementsLeaf.at(0)}) {
                MenuCell *row = MenuDriver::cellOf(MenuDriver::menu(*m_app), group);
                QVERIFY(row);
                QVERIFY2(LoaderDriver::takesClicks(row), qPrintable(group));
            }
            QVERIFY(saveScreenshot(window, QStringLiteral("loader-of-a-load-with-the-menu-open")));
            for (const QString &row : exchangeLeaf)
                LoaderDriver::clickOnWindow(MenuDriver::cellOf(MenuDriver::menu(*m_app), row));
            QVERIFY(front<ForeignCoinViewController>(*m_app));
        } else {
            QVERIFY(front<ForeignCoinViewController>(*m_app));
        }
        // Left: the screen has gone, its load is cancelled, not waited for, and its loader has gone with it.
        QVERIFY(AppFixture::waitFor([&] { return !screen; }));
        QVERIFY(AppFixture::waitForRequestsDone(2000));
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(LoginDriver::alerts().isEmpty());
    }
};

NORVIK_TEST_MAIN(TestLoaderOverAccountScreens)
} // namespace TestLoaderOverAccountScreensScope
#include "TestLoaderOverAccountScreens.moc"
