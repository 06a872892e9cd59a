#include "app/login/CommunicationPinViewController.h"
#include "app/login/DefinePinViewController.h"
#include "app/login/FirstLoginViewController.h"
#include "app/login/InsertPinViewController.h"
#include "app/login/LoginViewController.h"
#include "app/menu/MenuCell.h"
#include "app/menu/MenuViewController.h"
#include "app/session/NVSessionManager.h"
#include "app/shell/RootViewController.h"
#include "client/session/MemorySecureStore.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "client/session/TokenManager.h"
#include "platform/NVLocalized.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/NavigationController.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxLimits.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/ExpiryDriver.h"
#include "support/FirstLoginDriver.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/ZELUIButton.h"

#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QTest>

namespace TestFirstLoginFlowScope {

using namespace DemoCustomers;

using namespace FirstLoginDriver;
using namespace LoginDriver;

const QString associatePath = QStringLiteral("authentication/associateDevice");

const QString modifyPasswordPath = QStringLiteral("authentication/modifyPassword");
// Whether the window's picture shows the widget as the widget draws itself, but for its right edge, which lies
// under the front screen's shadow while the menu is open.
bool isDrawnOnScreen(const QImage &onScreen, QWidget *widget)
{
    const QImage drawn = widget->grab().toImage();
    const QPoint origin = widget->mapTo(widget->window(), QPoint(0, 0));
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width() - 20; ++x) {
            const QPoint at = origin + QPoint(x, y);
            if (onScreen.rect().contains(at) && onScreen.pixel(at) != drawn.pixel(x, y))
                return false;
        }
    }
    return true;
}

// The login screen's roads after a login: the first login of a customer who must choose a password, and the
// offer of a quick-login PIN to one who asked to be remembered and has no bank PIN.
class TestFirstLoginFlow : public AppTestCase
{
    Q_OBJECT

    // Whether the screen ever stood on top of the login stack while waiting for the container.
    template <class Screen>
    bool passesThrough(const std::function<void()> &action)
    {
        bool seen = false;
        action();
        AppFixture::waitFor([&] {
            seen = seen || topScreen<Screen>(*m_app);
            return container(*m_app) != nullptr;
        });
        return seen;
    }

private Q_SLOTS:
    void firstLoginThenAPinOfTheirOwn()
    {
        DefinePinViewController *screen = pinDefinition(*m_app);
        QVERIFY(screen);
        const SandboxRequest change = m_app->sandbox().last(QStringLiteral("authentication/modifyPassword"));
        QCOMPARE(change.json.value(u"oldPassword").toString(), ruiPassword);
        QCOMPARE(change.json.value(u"newPassword").toString(), newPassword);
        QCOMPARE(m_app->sandbox().bank().customer(rui)->status(), 1);
        QVERIFY(TokenManager::token().isEmpty());

        tapKeys(screen->pinPad()->keyPad(), newPin + newPin);
        QVERIFY(AppFixture::waitFor([&] { return container(*m_app) != nullptr; }));
        const SandboxRequest association = m_app->sandbox().last(associatePath);
        QCOMPARE(association.json.value(u"pin").toString(), newPin);
        QCOMPARE(association.json.value(u"deviceIdentifier").toString(), TokenManager::vendorIdentifier());
        // The bank binds the device with the password the customer has just chosen.
        QCOMPARE(association.json.value(u"username").toString(), rui);
        QCOMPARE(association.json.value(u"password").toString(), newPassword);
        const QString nonce = association.json.value(u"nonce").toVariant().toString();
        QVERIFY(!nonce.isEmpty());
        QCOMPARE(QSettings().value(TokenManager::nonceKey).toString(), nonce);
        QVERIFY(!TokenManager::token().isEmpty());
        QCOMPARE(m_app->store()->read(TokenManager::tokenKey), std::optional(TokenManager::token()));
        QCOMPARE(m_app->requestsTo(associatePath), 1);

        // Logout: the PIN screen comes first, and the new PIN logs in.
        NVSessionManager::sharedManager()->logoutUser();
        m_app->window()->rootViewController()->dismissViewController(false);
        QVERIFY(AppFixture::waitFor([&] { return pinScreen(*m_app) != nullptr; }));
        tapKeys(pinScreen(*m_app)->keyPad(), newPin);
        QVERIFY(AppFixture::waitFor([&] { return container(*m_app) != nullptr; }));
        QCOMPARE(
            m_app->sandbox().last(QStringLiteral("authentication/rememberMeLogin")).field(QStringLiteral("password")),
            newPin);
    }

    void theNewPasswordAndPinOutliveARestart()
    {
        DefinePinViewController *screen = pinDefinition(*m_app);
        QVERIFY(screen);
        tapKeys(screen->pinPad()->keyPad(), newPin + newPin);
        QVERIFY(AppFixture::waitFor([&] { return container(*m_app) != nullptr; }));
        NVSessionManager::sharedManager()->endSession();
        m_app->restart();
        InsertPinViewController *pin = pinScreen(*m_app);
        QVERIFY(pin);
        tapKeys(pin->keyPad(), newPin);
        QVERIFY(AppFixture::waitFor([&] { return container(*m_app) != nullptr; }));
    }

    // Whether the PIN is offered after a login that entered the app.
    void offer_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("rememberMe");
        QTest::addColumn<bool>("tokenStored");

        QTest::newRow("bank PIN, remembered") << maria << mariaPassword << true << true;
        QTest::newRow("bank PIN, not remembered") << maria << mariaPassword << false << false;
    }

    void offer()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, rememberMe);
        QFETCH(bool, tokenStored);

        const bool offered = passesThrough<CommunicationPinViewController>(
            [&] { submitLogin(loginScreen(*m_app), user, password, rememberMe); });
        QVERIFY(container(*m_app));
        QVERIFY(!offered);
        QCOMPARE(!TokenManager::token().isEmpty(), tokenStored);
        QCOMPARE(m_app->requestsTo(associatePath), 0);
    }

    // The session runs out while the customer chooses a password or a PIN: the expiry's OK brings back the
    // login screen alone.
    void expiryLeavesOnlyTheLoginScreen_data()
    {
        QTest::addColumn<QString>("stage");
        QTest::newRow("first login") << QStringLiteral("first login");
        QTest::newRow("PIN offer") << QStringLiteral("offer");
        QTest::newRow("PIN definition") << QStringLiteral("definition");
    }
    void expiryLeavesOnlyTheLoginScreen()
    {
        QFETCH(QString, stage);
        if (stage == u"first login")
            QVERIFY(firstLogin(*m_app, true));
        else if (stage == u"offer")
            QVERIFY(pinOffer(*m_app));
        else
            QVERIFY(pinDefinition(*m_app));

        SessionCalls::shared()->session()->updateSessionTime(5);
        QVERIFY(ExpiryDriver::alert());
        ExpiryDriver::alert()->dismissWithClickedButtonIndex(0, true);

        auto *navigation = qobject_cast<NavigationController *>(m_app->window()->rootViewController());
        QVERIFY(AppFixture::waitFor([&] { return navigation->viewControllers().size() == 1; }));
        QVERIFY(topScreen<LoginViewController>(*m_app));
        QVERIFY(!SessionCalls::shared()->session());
    }

    // The bank ends the session while the first-login customer chooses his password or sets his PIN: six logins
    // elsewhere replace it, or three wrong passwords elsewhere lock his user name. The screen's next call tells it
    // once, the lock with when it ends, and the alert's OK brings back the login screen alone.
    void aSessionEndedElsewhereIsToldOnce_data()
    {
        QTest::addColumn<bool>("settingThePin");
        QTest::addColumn<bool>("locked");
        QTest::newRow("six logins elsewhere, setting the PIN") << true << false;
        QTest::newRow("three wrong passwords elsewhere, setting the PIN") << true << true;
        QTest::newRow("six logins elsewhere, choosing the password") << false << false;
        QTest::newRow("three wrong passwords elsewhere, choosing the password") << false << true;
    }
    void aSessionEndedElsewhereIsToldOnce()
    {
        QFETCH(bool, settingThePin);
        QFETCH(bool, locked);
        DefinePinViewController *definition = settingThePin ? pinDefinition(*m_app) : nullptr;
        FirstLoginViewController *first = settingThePin ? nullptr : firstLogin(*m_app, false);
        QVERIFY(definition || first);
        QVERIFY(m_app->waitUntilQuiet());
        SandboxBank &bank = m_app->sandbox().bank();
        if (locked) {
            for (int wrong = 0; wrong < SandboxBank::maxPasswordTries; ++wrong)
                bank.passwordLock(rui).fail(rui);
        } else {
            // The other logins come later than the app's last call, whose session is then the idlest.
            bank.sessions().advanceClock(1);
            for (int login = 0; login < SandboxLimits::maxSessionsPerCustomer; ++login)
                bank.openSession(rui);
        }

        if (definition) {
            tapKeys(definition->pinPad()->keyPad(), newPin + newPin);
        } else {
            typeNewPassword(first, newPassword, newPassword);
            QTest::mouseClick(first->continueBtn(), Qt::LeftButton);
        }
        const QStringList told = sessionEndTold(*m_app);
        QCOMPARE(told.size(), 1);
        if (locked) {
            const QRegularExpression lockEnd(QStringLiteral("pode tentar de novo a partir das \\d\\d:\\d\\d"));
            QVERIFY2(lockEnd.match(told.constFirst()).hasMatch(), qPrintable(told.constFirst()));
        } else {
            QCOMPARE(told.constFirst(),
                     QStringLiteral("A sua sessão terminou porque foi iniciada uma nova sessão com o seu utilizador."));
        }
        QCOMPARE(m_app->requestsTo(settingThePin ? associatePath : modifyPasswordPath), 1);
        if (settingThePin && locked)
            QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("first-login-locked-setting-the-pin")));
        QVERIFY(confirmSessionEnd(*m_app));
        QVERIFY(loginScreen(*m_app));
        QVERIFY(!SessionCalls::shared()->session());
    }

    // After the first login, with or without a PIN of their own, the side menu is whole and every row shows its
    // title, as at any later login. The customer takes a while over the new password or the PIN: the menu has
    // arrived before the app is entered.
    void theMenuIsWholeAfterAFirstLogin_data()
    {
        QTest::addColumn<bool>("rememberMe");
        QTest::newRow("without remember-me") << false;
        QTest::newRow("with remember-me and a PIN") << true;
    }
    void theMenuIsWholeAfterAFirstLogin()
    {
        QFETCH(bool, rememberMe);
        const auto menuArrived = [] {
            return SessionCalls::shared()->session() && !SessionCalls::shared()->session()->menu().items().isEmpty();
        };
        if (rememberMe) {
            DefinePinViewController *definition = pinDefinition(*m_app);
            QVERIFY(definition);
            QVERIFY(AppFixture::waitFor(menuArrived));
            tapKeys(definition->pinPad()->keyPad(), newPin + newPin);
        } else {
            FirstLoginViewController *screen = firstLogin(*m_app, false);
            QVERIFY(screen);
            typeNewPassword(screen, newPassword, newPassword);
            QVERIFY(AppFixture::waitFor(menuArrived));
            QTest::mouseClick(screen->continueBtn(), Qt::LeftButton);
        }
        QVERIFY(AppFixture::waitFor([&] { return container(*m_app) != nullptr; }));
        // The hidden menu takes its size before it shows, as a rendering of the window makes it do.
        container(*m_app)->grab();
        QVERIFY(MenuDriver::openMenu(*m_app));
        MenuViewController *menu = MenuDriver::menu(*m_app);
        QVERIFY(menu);
        const QStringList titles = MenuDriver::rowTitles(menu);
        for (const char *key : {"MENU_HOME", "MENU_ACCOUNTS", "MENU_OTHERS", "MENU_PROFILE", "MENU_INSURANCE"})
            QVERIFY2(titles.contains(QLatin1String(key)), qPrintable(titles.join(u'|')));
        // As it first shows, before any scroll or tap, every row in view is drawn on the screen: what the window
        // shows, not a new rendering of the widgets, which draws rows the screen was left without.
        CollectionView *list = menu->collectionView();
        const auto notOnScreen = [&] {
            const QImage onScreen = m_app->window()->screen()->grabWindow(m_app->window()->winId()).toImage();
            const QRect shown(list->contentOffset(), list->viewport()->size());
            QStringList missing;
            for (int row = 0; row < titles.size(); ++row) {
                const QRect rect = list->rectForItemAtIndexPath(IndexPath::forItem(row, 0));
                auto *cell = qobject_cast<MenuCell *>(list->cellForItemAtIndexPath(IndexPath::forItem(row, 0)));
                if (rect.intersects(shown)
                    && !(cell && cell->isVisible() && cell->menuLabel()->text() == NVLocalized(titles.at(row))
                         && isDrawnOnScreen(onScreen, cell)))
                    missing.append(titles.at(row));
            }
            return missing;
        };
        QTRY_COMPARE(notOnScreen(), QStringList());
        QVERIFY(MenuDriver::tapRow(menu, QStringLiteral("MENU_ACCOUNTS")));
        QVERIFY(AppFixture::waitFor([&] { return MenuDriver::rowTitles(menu).size() > titles.size(); }));
        QVERIFY(AppFixture::waitUntilQuiet());
        menu->collectionView()->setContentOffset(QPoint(0, 0));
        QVERIFY(saveScreenshot(m_app->window(),
                               QStringLiteral("menu-after-first-login-%1").arg(rememberMe ? "pin" : "password")));
        for (const QString &title : MenuDriver::rowTitles(menu)) {
            MenuCell *cell = MenuDriver::cellOf(menu, title);
            QVERIFY2(cell, qPrintable(title));
            QVERIFY(cell->isVisible());
            QCOMPARE(cell->menuLabel()->text(), NVLocalized(title));
            QVERIFY(cell->menuLabel()->isVisible());
            QVERIFY(cell->menuLabel()->width() > 0);
        }
    }

    void passwordChangeWithoutRememberMeEntersTheApp()
    {
        FirstLoginViewController *screen = firstLogin(*m_app, false);
        QVERIFY(screen);
        typeNewPassword(screen, newPassword, newPassword);
        const bool offered = passesThrough<CommunicationPinViewController>(
            [&] { QTest::mouseClick(screen->continueBtn(), Qt::LeftButton); });
        QVERIFY(container(*m_app));
        QVERIFY(!offered);
        QVERIFY(TokenManager::token().isEmpty());
        // Back at the login screen after the logout, with the new password.
        NVSessionManager::sharedManager()->logoutUser();
        m_app->window()->rootViewController()->dismissViewController(false);
        QVERIFY(AppFixture::waitFor([&] { return loginScreen(*m_app) != nullptr; }));
        QVERIFY(logIn(*m_app, rui, newPassword));
    }
};

NORVIK_TEST_MAIN(TestFirstLoginFlow)
} // namespace TestFirstLoginFlowScope
#include "TestFirstLoginFlow.moc"
