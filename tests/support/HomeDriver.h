#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

class AppFixture;
class HomeLastMovsCell;
class HomeViewController;

// Drives the home screen of the app fixture's window as a customer would, and serves it dashboards of the
// test's own making.
namespace HomeDriver {

// The home screen on top of the reveal container's front stack, if any.
HomeViewController *homeScreen(AppFixture &app);
// Waits until the home screen shows its dashboard or its failure panel and the loader has gone.
bool waitForHome(AppFixture &app);
// Logs in through the login screen, the fields pasted (LoginDriver::Entry), and waits for home.
bool logInToHome(AppFixture &app, const QString &user, const QString &password, bool rememberMe = false);
// Opens the currency button's list and clicks the currency's row; false when the list or the row is missing.
bool chooseCurrency(HomeViewController *home, const QString &currency);
// The row's cell of the movements table, when it is on screen.
HomeLastMovsCell *movementCell(HomeViewController *home, int row);

// Makes the session act for another of the customer's access groups through the client, as the menu does.
bool switchAccessGroup(const QString &groupId);
// A new home screen in place of the front stack, as the menu opens it; waits for it.
HomeViewController *openNewHome(AppFixture &app);

// GET "home" answers this dashboard (the reply's "data") until the faults are cleared.
void serveDashboard(AppFixture &app, const QJsonObject &dashboard);

} // namespace HomeDriver
