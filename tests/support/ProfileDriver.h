#pragma once

#include <QString>

class AlertView;
class AppFixture;
class ProfileViewController;
class QAction;
class QImage;
class QToolButton;
class ViewController;

// Opens the profile as the side menu does and drives it, and the picture sheet and picker of the screens that
// take a picture, as a customer would.
namespace ProfileDriver {

// Logs in, waits for the container without a loader, and puts a navigation stack with a new profile as its
// front screen; null when any step did not come.
ProfileViewController *openProfile(AppFixture &app, const QString &user, const QString &password,
                                   bool rememberMe = false);
// The profile in front of the running session's container; null when it does not show.
ProfileViewController *showProfile(AppFixture &app);
// The front stack's bar button of the action, when it shows.
QToolButton *barButton(ViewController *screen, QAction *action);
// Clicks the action's bar button; false when it does not show.
bool clickBarItem(ViewController *screen, QAction *action);
// The picture sheet once it shows (waited for), else null.
AlertView *waitForSheet();
// Saves the picture as a PNG file in a folder that lasts for the test program, and gives its path.
QString pictureFile(const QImage &image, const QString &name);
// The picture sheet's "CAMERA_ROLL" button; -1 without one.
int rollIndex(const AlertView *sheet);
// With the picture sheet showing: "CAMERA_ROLL", then the file typed into the picker and Return. False when
// the picker did not come or did not go.
bool chooseFromRoll(AlertView *sheet, const QString &path);

} // namespace ProfileDriver
