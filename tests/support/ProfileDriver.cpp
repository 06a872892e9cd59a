/*
 * Opens the profile by putting it on the running container, clicks its bar buttons, and takes a
 * picture through the sheet and the file picker. For a picture the order is to save a file with
 * pictureFile, click the bar item that brings the sheet, wait for the sheet, then pass both to
 * chooseFromRoll. Waits poll until the wanted widget shows or goes, and a step that does not come
 * yields null or false.
 */
#include "support/ProfileDriver.h"

#include "app/profile/ProfileViewController.h"
#include "app/shell/RootViewController.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "platform/NVLocalized.h"
#include "platform/views/AlertView.h"
#include "platform/views/ImagePickerController.h"
#include "platform/views/NavigationBar.h"
#include "platform/views/NavigationController.h"
#include "platform/views/Window.h"
#include "support/AppFixture.h"
#include "support/LoginDriver.h"

#include <QAction>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

ProfileViewController *ProfileDriver::openProfile(AppFixture &app, const QString &user, const QString &password,
                                                  bool rememberMe)
{
    if (!LoginDriver::logIn(app, user, password, rememberMe, LoginDriver::Entry::Pasted)
        || !LoginDriver::waitForNoLoader())
        return nullptr;
    return showProfile(app);
}

ProfileViewController *ProfileDriver::showProfile(AppFixture &app)
{
    auto *profile = qobject_cast<ProfileViewController *>(
        StoryboardNorvik::instantiateViewController(ScreenId::profileViewController));
    if (!profile)
        return nullptr;
    // The profile gets a navigation stack of its own as the new front screen; barButton needs that
    // stack to find the bar.
    LoginDriver::container(app)->setFrontViewController(new NavigationController(profile));
    return AppFixture::waitFor([profile] { return profile->isVisible(); }) ? profile : nullptr;
}

// Finds the button by its tooltip, which it shares with the action. An action with an empty
// tooltip is never matched, and of two visible buttons with the same tooltip the first is taken.
QToolButton *ProfileDriver::barButton(ViewController *screen, QAction *action)
{
    NavigationController *stack = screen->navigationController();
    if (!stack || !action)
        return nullptr;
    for (QToolButton *button : stack->navigationBar()->findChildren<QToolButton *>()) {
        if (button->isVisible() && !action->toolTip().isEmpty() && button->toolTip() == action->toolTip())
            return button;
    }
    return nullptr;
}

bool ProfileDriver::clickBarItem(ViewController *screen, QAction *action)
{
    QToolButton *button = barButton(screen, action);
    if (!button)
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

AlertView *ProfileDriver::waitForSheet()
{
    AlertView *sheet = nullptr;
    AppFixture::waitFor([&] {
        const QList<AlertView *> showing = LoginDriver::alerts();
        // Only the last alert counts: an action sheet that is followed by another alert in the
        // list is not returned.
        sheet = showing.isEmpty() || showing.constLast()->style() != AlertView::Style::ActionSheet
            ? nullptr
            : showing.constLast();
        return sheet != nullptr;
    });
    return sheet;
}

QString ProfileDriver::pictureFile(const QImage &image, const QString &name)
{
    // Being static, the folder lives until the program ends and is then removed with its files. A
    // second picture with the same name replaces the first, and a failed save gives an empty path.
    static QTemporaryDir folder;
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    return image.save(path) ? path : QString();
}

int ProfileDriver::rollIndex(const AlertView *sheet)
{
    for (int index = 0; index < sheet->numberOfButtons(); ++index) {
        if (sheet->buttonTitleAtIndex(index) == NVLocalized("CAMERA_ROLL"))
            return index;
    }
    return -1;
}

bool ProfileDriver::chooseFromRoll(AlertView *sheet, const QString &path)
{
    // The sheet must have the "CAMERA_ROLL" button, as its index is used without a check for -1.
    QTest::mouseClick(sheet->buttonAtIndex(rollIndex(sheet)), Qt::LeftButton);
    ImagePickerController *picker = nullptr;
    AppFixture::waitFor(
        [&] { return (picker = Window::keyWindow()->findChild<ImagePickerController *>()) != nullptr; });
    if (!picker)
        return false;
    // "fileNameEdit" is the object name of the name field in Qt's own file dialog; a native dialog
    // has no such child, and the method then gives up.
    auto *name = picker->fileDialog()->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!name)
        return false;
    name->setText(path);
    QTest::keyClick(name, Qt::Key_Return);
    // The picker leaving the key window is the sign that Return was accepted.
    return AppFixture::waitFor([] { return !Window::keyWindow()->findChild<ImagePickerController *>(); });
}
