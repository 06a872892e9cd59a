/*
 * Drives the side menu of the running app with mouse and key events and checks what the menu's
 * header and the screens opened from it then show. Each test logs a demo customer in first,
 * through openMenuOf except where the bank's photo has to be in place before the login. The menu
 * pointer got then is kept for the whole test, while the screen in front is looked up again
 * whenever it may have changed. Replies arrive later than the click that asks for them, so the
 * tests wait for a condition before they compare.
 */
#include "app/home/HomeViewController.h"
#include "app/menu/MenuHeaderView.h"
#include "app/menu/MenuViewController.h"
#include "app/profile/ProfileViewController.h"
#include "app/session/NVSessionManager.h"
#include "client/models/session/SessionWrapper.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "platform/lists/CollectionView.h"
#include "platform/lists/TableView.h"
#include "platform/views/AlertView.h"
#include "platform/views/NavigationController.h"
#include "sandbox/SandboxBank.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/HomeDriver.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/ProfileDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/controls/ZELUIButtonWIthTableView.h"

#include <QBuffer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace TestMenuEndToEndScope {

using namespace DemoCustomers;

// Null both when another screen is in front and when home is there without its data, so a test can
// poll this until home is ready.
HomeViewController *shownHome(AppFixture &app)
{
    auto *home = qobject_cast<HomeViewController *>(MenuDriver::frontScreen(app));
    return home && home->home() ? home : nullptr;
}

// Taken as a QImage because images compare by content, which lets a test tell a changed picture
// with a plain !=.
QImage avatar(MenuViewController *menu)
{
    return menu->header()->photo()->pixmap().toImage();
}

// The side menu with the screens it opens: its two modes, home, and the profile's new picture.
class TestMenuEndToEnd : public AppTestCase
{
    Q_OBJECT

    MenuViewController *openMenuOf(const QString &user, const QString &password)
    {
        // The steps run in this order and stop at the first that fails; the null returned then is
        // what the callers' QVERIFY(menu) catches.
        if (!MenuDriver::logInWithMenu(*m_app, user, password) || !LoginDriver::waitForNoLoader()
            || !MenuDriver::openMenu(*m_app))
            return nullptr;
        return MenuDriver::menu(*m_app);
    }

    // The profile from the menu's row, once it shows without a loader.
    ProfileViewController *openProfileFrom(MenuViewController *menu)
    {
        ProfileViewController *profile = nullptr;
        // The wait is skipped when the row cannot be tapped. The lambda sets profile afresh on
        // each poll, since another screen may still be in front at first.
        const bool shown = MenuDriver::tapRow(menu, QStringLiteral("MENU_PROFILE")) && AppFixture::waitFor([&] {
                               profile = qobject_cast<ProfileViewController *>(MenuDriver::frontScreen(*m_app));
                               return profile && profile->isVisible() && !LoginDriver::hasLoader();
                           });
        // After a timeout profile may point at a screen that is still loading, so the flag decides
        // and not the pointer.
        return shown ? profile : nullptr;
    }

private Q_SLOTS:
    void favouritesModeListsThemAndOnlyItDrags()
    {
        MenuViewController *menu = openMenuOf(maria, mariaPassword);
        QVERIFY(menu);
        CollectionView *list = menu->collectionView();
        const QStringList rows = MenuDriver::rowTitles(menu);
        // In menu mode a press and drag over the rows moves none of them.
        const QPoint start = list->rectForItemAtIndexPath(IndexPath::forRow(0, 0)).center();
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, start);
        QTest::mouseMove(list->viewport(), start + QPoint(0, 60));
        QTest::mouseMove(list->viewport(), start + QPoint(0, 120));
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, start + QPoint(0, 120));
        QCOMPARE(MenuDriver::rowTitles(menu), rows);

        QTest::mouseClick(menu->header()->favoritesBtn(), Qt::LeftButton);
        // The same collection view serves both modes, so its item count tells when the favourites
        // have replaced the menu's rows.
        QVERIFY(AppFixture::waitFor([&] { return list->numberOfItemsInSection(0) == 3; }));
        // The data source is asked directly here; no favourite is dragged.
        QVERIFY(list->dataSource()->canMoveItemAtIndexPath(list, IndexPath::forRow(0, 0)));

        QTest::mouseClick(menu->header()->menuBtn(), Qt::LeftButton);
        QCOMPARE(MenuDriver::rowTitles(menu), rows);
    }

    void groupSwitchShowsTheSecondGroupsDashboard()
    {
        MenuViewController *menu = openMenuOf(joao, joaoPassword);
        QVERIFY(menu);
        QVERIFY(AppFixture::waitFor([&] { return shownHome(*m_app) != nullptr; }));
        QTest::mouseClick(menu->header()->profileBtn(), Qt::LeftButton);
        TableView *groups = menu->accessGroupList();
        QVERIFY(groups);
        const QRect second = groups->rectForRowAtIndexPath(IndexPath::forRow(1, 0));
        // The row's rectangle is in content coordinates, and taking off the scroll offset gives
        // the point in the viewport that the click needs.
        QTest::mouseClick(groups->viewport(), Qt::LeftButton, {}, second.center() - groups->contentOffset());

        QVERIFY(AppFixture::waitFor([&] {
            // Looked up on each poll, as the switch may put another home in front and a kept
            // pointer could dangle.
            HomeViewController *home = shownHome(*m_app);
            return home && home->currencyBtn()->tableData() == QStringList({"MZN", "USD"});
        }));
        QCOMPARE(shownHome(*m_app)->middleViewBottomLabel()->text(), QStringLiteral("1.786.350,00"));
    }

    void menuHomeOpensANewHome()
    {
        MenuViewController *menu = openMenuOf(maria, mariaPassword);
        QVERIFY(menu);
        QVERIFY(AppFixture::waitFor([&] { return shownHome(*m_app) != nullptr; }));
        // A QPointer turns null when its object is destroyed, so it can show that the old home is
        // really gone.
        const QPointer<ViewController> before = MenuDriver::frontScreen(*m_app);

        QVERIFY(MenuDriver::tapRow(menu, QStringLiteral("MENU_HOME")));
        // Both halves matter: the old screen deleted, and a new one in front with its data.
        QVERIFY(AppFixture::waitFor([&] { return !before && shownHome(*m_app) != nullptr; }));
        // One controller on the stack means home was not pushed on top of another screen.
        QCOMPARE(MenuDriver::frontStack(*m_app)->viewControllers().size(), 1);
    }

    void profileUploadChangesTheMenuAvatar()
    {
        MenuViewController *menu = openMenuOf(maria, mariaPassword);
        QVERIFY(menu);
        // Kept from before the upload, to recognise the moment the header's picture changes.
        const QImage empty = avatar(menu);
        ProfileViewController *profile = openProfileFrom(menu);
        QVERIFY(profile);

        QVERIFY(ProfileDriver::clickBarItem(profile, profile->editItem()));
        QTest::mouseClick(profile->photoBtn(), Qt::LeftButton);
        AlertView *sheet = ProfileDriver::waitForSheet();
        QVERIFY(sheet);
        // One plain colour keeps the centre pixel the same however the picture is scaled or
        // cropped on its way to the header.
        QImage picture(640, 480, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(ProfileDriver::chooseFromRoll(sheet, ProfileDriver::pictureFile(picture, QStringLiteral("menu"))));
        QVERIFY(ProfileDriver::clickBarItem(profile, profile->saveItem()));

        QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(QStringLiteral("customers/mobileimage")) == 1; }));
        // A wait of its own, because the request being counted does not mean the header has its
        // new picture yet.
        QVERIFY(AppFixture::waitFor([&] { return avatar(menu) != empty; }));
        const QImage shown = avatar(menu);
        QCOMPARE(shown.pixelColor(shown.rect().center()), QColor(Qt::darkCyan));
    }

    void theBanksPalettePhotoShowsInTheMenuAfterLogin()
    {
        // A palette PNG, as image tools make of a plain colour.
        QImage palette(300, 300, QImage::Format_Indexed8);
        // The table has a single entry, so filling with index 0 makes every pixel blue.
        palette.setColorTable({qRgb(0, 0, 255)});
        palette.fill(0);
        QByteArray png;
        QBuffer buffer(&png);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && palette.save(&buffer, "PNG"));
        // Byte 25 follows the 8-byte signature, the chunk's length and type (8), width and height
        // (8) and the bit depth (1). The check proves that the writer kept the palette.
        QCOMPARE(png.at(25), char(3)); // colour type 3: indexed
        // Stored before the login, so that the session's record can receive it.
        m_app->sandbox().bank().profiles().photos().insert(maria, png);

        QVERIFY(MenuDriver::logInWithMenu(*m_app, maria, mariaPassword));
        QVERIFY(AppFixture::waitFor([] {
            const auto &record = SessionCalls::shared()->session()->record();
            return record && !record->profilePic.isNull();
        }));
        QVERIFY(MenuDriver::openMenu(*m_app));
        MenuViewController *menu = MenuDriver::menu(*m_app);
        const QImage shown = avatar(menu);
        QCOMPARE(shown.pixelColor(shown.rect().center()), QColor(Qt::blue));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("menu-palette-photo")));
    }

    void aSavedShortNameShowsInTheMenu()
    {
        MenuViewController *menu = openMenuOf(maria, mariaPassword);
        QVERIFY(menu);
        QCOMPARE(menu->header()->name(), QStringLiteral("Maria"));
        ProfileViewController *profile = openProfileFrom(menu);
        QVERIFY(profile);

        QVERIFY(ProfileDriver::clickBarItem(profile, profile->editItem()));
        // With the old name selected, the typed keys replace it instead of adding to it.
        profile->shortNameTextField()->selectAll();
        QTest::keyClicks(profile->shortNameTextField(), QStringLiteral("Mimi"));
        QVERIFY(ProfileDriver::clickBarItem(profile, profile->saveItem()));
        // The save is over once the profile has left editing and no loader remains; only then is
        // the menu opened again.
        QVERIFY(AppFixture::waitFor([&] { return !profile->isEditing() && !LoginDriver::hasLoader(); }));

        QVERIFY(MenuDriver::openMenu(*m_app));
        QCOMPARE(menu->header()->name(), QStringLiteral("Mimi"));
        QCOMPARE(menu->header()->nameLabel()->text(), QStringLiteral("Mimi"));
    }
};

NORVIK_TEST_MAIN(TestMenuEndToEnd)
} // namespace TestMenuEndToEndScope
#include "TestMenuEndToEnd.moc"
