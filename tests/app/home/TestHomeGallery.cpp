/*
 * Takes the app through real logins against the sandbox bank and saves a picture of the home
 * screen at each state of interest. It compares no text or figures: a test fails only when a step
 * on the way, such as a login or a currency choice, or the saving of a picture does not succeed.
 * Each picture is taken of the whole window, so the steps before it decide what it shows.
 */
#include "app/home/HomeViewController.h"
#include "platform/views/Window.h"
#include "sandbox/DashboardRoutes.h"
#include "sandbox/SandboxBank.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/HomeDriver.h"
#include "support/LoginDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/ZELUIButtonWIthTableView.h"

#include <QTest>

namespace TestHomeGalleryScope {

using namespace DemoCustomers;

using namespace HomeDriver;
using namespace LoginDriver;

// Pictures of the home screen to look at: a company group with two currencies, its currency list, the second
// currency chosen, and the failure panel.
class TestHomeGallery : public AppTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void twoCurrencies()
    {
        QVERIFY(logInToHome(*m_app, joao, joaoPassword));
        QVERIFY(switchAccessGroup(QStringLiteral("G2002")));
        HomeViewController *home = openNewHome(*m_app);
        QVERIFY(home);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("home-two-currencies")));
        QTest::mouseClick(home->currencyBtn(), Qt::LeftButton);
        // Without this check a click that opened nothing would still give a picture, named for a
        // list that is not in it.
        QVERIFY(home->currencyBtn()->tableView());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("home-currency-list")));
        QTest::mouseClick(home->currencyBtn(), Qt::LeftButton);
        QVERIFY(chooseCurrency(home, QStringLiteral("USD")));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("home-after-switching-currency")));
    }

    void privateCustomer()
    {
        QVERIFY(logInToHome(*m_app, maria, mariaPassword));
        QVERIFY(chooseCurrency(homeScreen(*m_app), QStringLiteral("MZN")));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("home-private-customer")));
    }

    void failurePanel()
    {
        // Set before the login, because the login is what leads home to ask for its dashboard; a
        // fault set later would meet a screen already filled.
        m_app->server().setFault("GET", QStringLiteral("home"), DashboardRoutes::homeUnavailable());
        QVERIFY(logInToHome(*m_app, maria, mariaPassword));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("home-failure")));
    }
};

NORVIK_TEST_MAIN(TestHomeGallery)
} // namespace TestHomeGalleryScope
#include "TestHomeGallery.moc"
