/*
 * Opens a screen through the side menu and waits until it is ready. It logs in only when there is
 * no menu yet and opens the menu only when it is closed, so calls can follow one another in one
 * session; the user and password then go unused.
 */
#include "support/LeafScreenDriver.h"

#include "app/menu/MenuViewController.h"
#include "client/models/session/SessionWrapper.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "platform/views/ViewController.h"
#include "support/AppFixture.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"

#include <QTest>

ViewController *LeafScreenDriver::openLeaf(AppFixture &app, const QString &user, const QString &password,
                                           const QStringList &rows)
{
    if (!MenuDriver::menu(app) && !MenuDriver::logInWithMenu(app, user, password))
        return nullptr;
    if (!MenuDriver::isMenuOpen(app) && !MenuDriver::openMenu(app))
        return nullptr;
    // The screen shown before may still be loading: its loader would hide the new screen's.
    if (!LoginDriver::waitForNoLoader())
        return nullptr;
    // The wait below ends only on another screen than this one, so rows that leave the same screen
    // in front give null.
    ViewController *before = MenuDriver::frontScreen(app);
    for (const QString &row : rows) {
        if (!MenuDriver::tapRow(MenuDriver::menu(app), row))
            return nullptr;
    }
    const bool shown = AppFixture::waitFor([&] {
        ViewController *front = MenuDriver::frontScreen(app);
        return front && front != before && front->isViewLoaded() && front->isVisible() && !MenuDriver::isMenuOpen(app)
            && !LoginDriver::hasLoader();
    });
    return shown ? MenuDriver::frontScreen(app) : nullptr;
}

bool LeafScreenDriver::switchAccessGroup(AppFixture &app, int row)
{
    MenuViewController *menu = MenuDriver::menu(app);
    if (!menu || !MenuDriver::isMenuOpen(app) || !MenuDriver::tapAccessGroup(menu, row))
        return false;
    return AppFixture::waitFor([row] {
        const Session *session = SessionCalls::shared()->session();
        // The chosen index alone does not end the wait: the accounts must be there too, so a group
        // without accounts gives false.
        return session && session->record()->selectedCompanyIndex == row && !session->accounts().list().isEmpty()
            && !LoginDriver::hasLoader();
    });
}
