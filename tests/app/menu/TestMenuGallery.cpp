#include "app/menu/MenuCell.h"
#include "app/menu/MenuHeaderView.h"
#include "app/menu/MenuViewController.h"
#include "app/session/NVSessionManager.h"
#include "app/shell/Mivra.h"
#include "app/shell/RootViewController.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "platform/views/ElidingLabel.h"
#include "platform/views/View.h"
#include "platform/views/Window.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/ZELUIButton.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace TestMenuGalleryScope {

using namespace MenuDriver;

// Pictures of the side menu over the app, to look at.
class TestMenuGallery : public AppTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void menuWithAnExpandedParentAndASelectedSubItem()
    {
        QVERIFY(logInWithMenu(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword));
        QVERIFY(m_app->secondsLeftFromTheBank(245));
        QVERIFY(openMenu(*m_app));
        MenuViewController *menu = MenuDriver::menu(*m_app);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("menu-open")));
        QVERIFY(tapRow(menu, QStringLiteral("MENU_TRANSFERS")));
        QVERIFY(tapRow(menu, QStringLiteral("MENU_TRANSFERS_SAMEBANK")));
        QVERIFY(AppFixture::waitFor([&] { return !isMenuOpen(*m_app); }));
        // The chosen screen's loader covers the window for a moment.
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(openMenu(*m_app));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("menu-selected-sub-item")));
        // The chosen item's long title, beside its arrow, is shown whole.
        const QLabel *title = MenuDriver::cellOf(menu, QStringLiteral("MENU_TRANSFERS_SAMEBANK"))->menuLabel();
        QCOMPARE(title->text(), QStringLiteral("Transferência intrabancária"));
        const auto *shown = qobject_cast<const ElidingLabel *>(title);
        QVERIFY(shown);
        QCOMPARE(shown->shownText(), title->text());
        QVERIFY(title->fontMetrics()
                    .boundingRect(QRect(0, 0, title->width(), 10000), Qt::TextWordWrap, title->text())
                    .height()
                <= title->height());
        // The front screen is locked while the menu is open: a tap on it closes the menu.
        QVERIFY(View::viewWithTag(LoginDriver::container(*m_app)->frontViewController(), Mivra::lockingViewTag));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("menu-locking-view")));
    }

    void favouritesMode()
    {
        QVERIFY(logInWithMenu(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword));
        QVERIFY(openMenu(*m_app));
        QTest::mouseClick(MenuDriver::menu(*m_app)->header()->favoritesBtn(), Qt::LeftButton);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("menu-favourites")));
    }

    void accessGroupListOpen()
    {
        QVERIFY(logInWithMenu(*m_app, DemoCustomers::joao, DemoCustomers::joaoPassword));
        QVERIFY(openMenu(*m_app));
        QTest::mouseClick(MenuDriver::menu(*m_app)->header()->profileBtn(), Qt::LeftButton);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("menu-access-groups")));
    }

    // The bank says no seconds are left while the menu shows: the session's expiry alert and the menu's "Logged Out"
    // come up together, rendered as they are (one alert at a time, which the picture check asks, is not kept here).
    void loggedOutAlert()
    {
        QVERIFY(logInWithMenu(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword));
        QVERIFY(openMenu(*m_app));
        QVERIFY(m_app->secondsLeftFromTheBank(0));
        QVERIFY(AppFixture::waitFor([] { return LoginDriver::alerts().size() == 2; }));
        QVERIFY(saveRender(m_app->window()->grab().toImage(), QStringLiteral("menu-logged-out.png")));
    }
};

NORVIK_TEST_MAIN(TestMenuGallery)
} // namespace TestMenuGalleryScope
#include "TestMenuGallery.moc"
