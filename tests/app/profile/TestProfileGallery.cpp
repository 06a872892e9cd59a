/*
 * Walks the profile and the onboarding picture step through their states and saves a screenshot of
 * each. The tests check that every state was reached and every picture saved, not how it looks.
 * The photo steps choose the picture painted by portrait, and the shots are taken of the window
 * held by m_app. The steps of a test cannot be reordered freely, since each shot shows what the
 * steps before it left.
 */
#include "app/profile/ProfileHeaderView.h"
#include "app/profile/ProfileViewController.h"
#include "app/profile/SetupLoginImageViewController.h"
#include "app/session/NVSessionManager.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "platform/views/AlertView.h"
#include "platform/views/NavigationController.h"
#include "platform/views/Window.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/ProfileDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/ZELUIButton.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QTest>

namespace TestProfileGalleryScope {

using namespace DemoCustomers;

using namespace LoginDriver;
using namespace ProfileDriver;

// A portrait-like picture with shapes, so that the blur shows.
QImage portrait()
{
    // A new QImage has undefined pixels, so the gradient has to fill the whole rectangle before
    // the shapes are drawn over it.
    QImage image(600, 600, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 600);
    sky.setColorAt(0, QColor(90, 160, 220));
    sky.setColorAt(1, QColor(240, 200, 120));
    painter.fillRect(image.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(120, 70, 40));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(300, 240), 110, 130);
    painter.setBrush(QColor(200, 40, 60));
    // Reaches down to y 660, 60 below the picture's edge, so the figure is cut off at the bottom
    // like a bust.
    painter.drawRoundedRect(QRect(140, 400, 320, 260), 120, 120);
    return image;
}

// Pictures of the profile and of the onboarding picture step, to look at.
class TestProfileGallery : public AppTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void profile()
    {
        // This customer has two phone numbers, so the edit shot includes the phone choice, and the
        // remembered login brings the forget control into view.
        ProfileViewController *screen = openProfile(*m_app, joao, joaoPassword, true);
        QVERIFY(screen);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("profile-view")));
        QVERIFY(clickBarItem(screen, screen->editItem()));
        QTest::mouseClick(screen->secondPhoneBtn(), Qt::LeftButton);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("profile-edit")));
        QTest::mouseClick(screen->photoBtn(), Qt::LeftButton);
        QVERIFY(waitForSheet());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("profile-photo-sheet")));
        QVERIFY(chooseFromRoll(waitForSheet(), pictureFile(portrait(), "portrait")));
        QVERIFY(clickBarItem(screen, screen->saveItem()));
        QVERIFY(waitForNoLoader());
        // The header is blurred on another thread and may come after the loader has gone. Without
        // this wait the shot could still show the header without a picture.
        QVERIFY(AppFixture::waitFor([&] { return !screen->headerView()->shownImage().isNull(); }));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("profile-blurred-header")));
    }

    void noPhone()
    {
        // A customer without a phone: edit mode has no number to choose between, which changes the
        // layout.
        ProfileViewController *screen = openProfile(*m_app, ana, anaPassword);
        QVERIFY(screen);
        QVERIFY(clickBarItem(screen, screen->editItem()));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("profile-edit-no-phone")));
    }

    void loginImage()
    {
        // Nobody logs in here: the onboarding screens are pushed straight onto the window's
        // navigation stack.
        auto *stack = qobject_cast<NavigationController *>(m_app->window()->rootViewController());
        stack->pushViewController(StoryboardNorvik::instantiateViewController(ScreenId::setupNameViewController),
                                  false);
        // Even a push without animation is waited for, or the shot could catch the screen before
        // it.
        QVERIFY(AppFixture::waitFor([&] { return stack->topViewController()->isVisible(); }));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("setup-name")));
        stack->pushViewController(StoryboardNorvik::instantiateViewController(ScreenId::setupLoginImageViewController),
                                  false);
        auto *screen = topScreen<SetupLoginImageViewController>(*m_app);
        QVERIFY(screen);
        QVERIFY(AppFixture::waitFor([&] { return screen->isVisible(); }));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("setup-login-image")));
        QTest::mouseClick(screen->insertImageBtn(), Qt::LeftButton);
        QVERIFY(chooseFromRoll(waitForSheet(), pictureFile(portrait(), "portrait")));
        // The path ends with the picture chosen but not confirmed.
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("setup-login-image-chosen")));
    }
};

NORVIK_TEST_MAIN(TestProfileGallery)
} // namespace TestProfileGalleryScope
#include "TestProfileGallery.moc"
