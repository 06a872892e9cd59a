#pragma once

#include <QString>
#include <QStringList>

class AppFixture;
class ViewController;

// Opens the screens of the side menu's leaves as a customer would, and switches the company's access group.
namespace LeafScreenDriver {

// Logs in, opens the menu, clicks the rows of the title keys in turn and waits until the front screen is a
// Screen with no loader left; null when any step fails.
ViewController *openLeaf(AppFixture &app, const QString &user, const QString &password, const QStringList &rows);
template <class Screen>
Screen *openLeaf(AppFixture &app, const QString &user, const QString &password, const QStringList &rows)
{
    return qobject_cast<Screen *>(openLeaf(app, user, password, rows));
}
// From the open menu: the access-group switcher, then the group's row; waits until the group's accounts have
// arrived.
bool switchAccessGroup(AppFixture &app, int row);

} // namespace LeafScreenDriver
