/*
 * Tests a container that slides a front screen aside to uncover a menu behind it. For each test
 * row, init puts a menu and a navigation stack into a reveal controller on a real window. The
 * tests then move the front by toggle, by offset or by pointer drags, and compare its position
 * with two records: the life-cycle log written by the screens and the list of positions told to
 * the callback. Animations are instant, so both records are complete as soon as a call or a
 * release returns.
 */
#include "support/BrandLook.h"
#include "support/RecordingViewController.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"

#include "platform/views/NavigationController.h"
#include "platform/views/PanGestureRecognizer.h"
#include "platform/views/RevealViewController.h"
#include "platform/views/View.h"
#include "platform/views/Window.h"
#include "support/AnimationStyle.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using Position = RevealViewController::FrontViewPosition;

namespace TestRevealViewControllerScope {

class TestRevealViewController : public QObject
{
    Q_OBJECT

private:
    QStringList log;
    Window *window = nullptr;
    RevealViewController *reveal = nullptr;
    RecordingViewController *menu = nullptr;
    RecordingViewController *home = nullptr;
    QList<Position> told;

    // A point of the window in the coordinates of the widget, which may have moved meanwhile.
    QPoint at(QWidget *widget, int windowX) const
    {
        // Converted anew for each event, because the front moves under the pointer: with the front
        // at x 60, window x 90 is 30 in its own coordinates. The widget must be a descendant of
        // the window for mapFrom to work.
        return widget->mapFrom(window, QPoint(windowX, window->height() / 2));
    }

    // Drags the pointer from one x of the window to another, in steps, over the widget.
    void drag(QWidget *widget, int fromX, int toX) const
    {
        QTest::mousePress(widget, Qt::LeftButton, {}, at(widget, fromX));
        const int steps = 6;
        // Multiplying before dividing makes the last step land exactly on the end: from 20 to 250
        // the moves go to 58, 96, 135, 173, 211 and 250.
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(widget, at(widget, fromX + (toX - fromX) * i / steps));
        QTest::mouseRelease(widget, Qt::LeftButton, {}, at(widget, toX));
    }

private Q_SLOTS:
    void initTestCase()
    {
        AnimationStyle::setInstant(true);
        applyBrandLook();
    }

    void init()
    {
        log.clear();
        told.clear();
        window = new Window;
        menu = new RecordingViewController(QStringLiteral("menu"), &log);
        View::setBackgroundColor(menu, QColor(0x26, 0x72, 0x28));
        auto *menuLayout = new QVBoxLayout(menu);
        for (const char *entry : {"Início", "Contas", "Transferências", "Pagamentos", "Sair"}) {
            auto *label = new QLabel(QString::fromUtf8(entry));
            label->setStyleSheet(QStringLiteral("color: white; font-size: 17px;"));
            menuLayout->addWidget(label);
        }
        menuLayout->addStretch();
        home = new RecordingViewController(QStringLiteral("Início"), &log);
        reveal = new RevealViewController(menu, new NavigationController(home));
        // Leaves 80 of the front in sight: with the window 375 wide, the reveal width is the 295
        // that the tests expect as the open position.
        reveal->setRearViewRevealWidth(window->width() - 80);
        // home is the receiver, so the callback lasts no longer than that screen.
        reveal->setPositionCallback(home, [this](RevealViewController *, Position position) { told.append(position); });
        window->setRootViewController(reveal);
        window->makeKeyAndVisible();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    void cleanup()
    {
        delete window;
        // No event loop runs between tests, so objects waiting for a deferred delete are destroyed
        // here, before init clears the log they may write to.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void startsClosedWithTheFrontOnScreenOnly()
    {
        QCOMPARE(reveal->frontViewPosition(), Position::Left);
        QCOMPARE(reveal->frontViewController()->geometry(), window->rect());
        QVERIFY(!menu->isVisible());
        QVERIFY(log.contains(QStringLiteral("Início.didAppear")));
        QVERIFY(!log.contains(QStringLiteral("menu.willAppear")));
        // home sits inside a navigation controller, so the lookup has to climb past that container
        // to find the reveal controller.
        QCOMPARE(home->revealViewController(), reveal);
        QCOMPARE(menu->parentViewController(), reveal);
    }

    void toggleOpensAndClosesTheMenu()
    {
        log.clear();
        reveal->toggle(true);
        QCOMPARE(reveal->frontViewPosition(), Position::Right);
        QCOMPARE(reveal->frontViewController()->x(), 295);
        QCOMPARE(menu->geometry(), window->rect());
        QVERIFY(menu->isVisible());
        // The front stays partly on screen, so home gets no life-cycle call when the menu opens or
        // closes.
        QCOMPARE(log, (QStringList{"menu.willAppear", "menu.didAppear"}));
        QCOMPARE(told, QList<Position>{Position::Right});
        saveScreenshot(window, QStringLiteral("reveal-open"));

        log.clear();
        reveal->toggle(true);
        QCOMPARE(reveal->frontViewPosition(), Position::Left);
        QCOMPARE(reveal->frontViewController()->x(), 0);
        QCOMPARE(log, (QStringList{"menu.willDisappear", "menu.didDisappear"}));
        QCOMPARE(told, (QList<Position>{Position::Right, Position::Left}));
    }

    void theMenuSlidesInFromItsDisplacement()
    {
        reveal->setRearViewRevealDisplacement(40);
        reveal->setFrontOffset(reveal->rearViewRevealWidth() / 2);
        // Half of 295 is 147 in whole numbers, so about half of the displacement of 40 is still to
        // go and the menu stands at -20; at the full width it reaches 0.
        QCOMPARE(menu->x(), -20);
        reveal->setFrontOffset(reveal->rearViewRevealWidth());
        QCOMPARE(menu->x(), 0);
    }

    void panSettlesOnTheNearerSide_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("open");
        // The middle of the reveal width is about 147. A drag of 230 passes it and opens, one of
        // 100 stays short and springs back, and one of 360 is held at 295.
        QTest::newRow("a long drag opens") << 20 << 250 << true;
        QTest::newRow("a short drag springs back") << 20 << 120 << false;
        QTest::newRow("a drag past the reveal width stops at it") << 10 << 370 << true;
    }

    void panSettlesOnTheNearerSide()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, open);
        QWidget *front = reveal->frontViewController();
        reveal->panGestureRecognizer()->addToView(front);
        QTest::mousePress(front, Qt::LeftButton, {}, at(front, from));
        QTest::mouseMove(front, at(front, from + 60));
        // The front has moved by the full 60, so the distance used to recognise the pan is not
        // lost from the offset.
        QCOMPARE(front->x(), 60);
        QVERIFY(menu->isVisible());
        QTest::mouseMove(front, at(front, from + 70));
        QCOMPARE(front->x(), 70);
        QTest::mouseRelease(front, Qt::LeftButton, {}, at(front, from + 70));
        // Released at 70, less than half way, the front returns. This first pan must leave no
        // trace in the records, since the checks below count just the second one.
        QCOMPARE(front->x(), 0);
        drag(front, from, to);
        QCOMPARE(reveal->frontViewPosition(), open ? Position::Right : Position::Left);
        QCOMPARE(reveal->frontViewController()->x(), open ? 295 : 0);
        // Springing back to the side it started from is not a change of position, so the callback
        // stays silent.
        QCOMPARE(told, open ? QList<Position>{Position::Right} : QList<Position>{});
        QCOMPARE(log.count(QStringLiteral("menu.didAppear")), open ? 1 : 0);
    }

    void panFromAViewOverTheFrontClosesTheMenu()
    {
        reveal->toggle(false);
        // A covering view over the front screen, as the menu's screens put there while it is open.
        auto *cover = new QWidget(reveal->frontViewController());
        cover->setGeometry(reveal->frontViewController()->rect());
        cover->show();
        reveal->panGestureRecognizer()->addToView(cover);
        // The front starts open at 295 and is dragged 240 to the left, which brings it to 55,
        // nearer to the closed side.
        drag(cover, 40, -200);
        QCOMPARE(reveal->frontViewPosition(), Position::Left);
        QCOMPARE(told, (QList<Position>{Position::Right, Position::Left}));
    }

    void aTapIsNoPanAndReachesTheButton()
    {
        auto *button = new QPushButton(QStringLiteral("Entrar"), home);
        button->setGeometry(20, 100, 200, 44);
        button->show();
        QSignalSpy clicked(button, &QPushButton::clicked);
        reveal->panGestureRecognizer()->addToView(reveal->frontViewController());
        // Press and release fall on the same point, so the recognizer on the front sees no
        // movement and the button gets its click.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(reveal->frontViewPosition(), Position::Left);
    }

    void replacingTheFrontDeletesTheOldOne()
    {
        QPointer<ViewController> old = reveal->frontViewController();
        log.clear();
        auto *profile = new RecordingViewController(QStringLiteral("profile"), &log);
        reveal->setFrontViewController(profile);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(old.isNull());
        QCOMPARE(reveal->frontViewController(), profile);
        // The new screen loads before the old one is told to leave. The calls reach home through
        // the navigation controller that held it, and the two screens' will and did calls
        // interleave.
        QCOMPARE(log,
                 (QStringList{"profile.load", "Início.willDisappear", "profile.willAppear", "Início.didDisappear",
                              "profile.didAppear"}));
    }

    void theCallbackStopsWithItsReceiver()
    {
        auto *receiver = new QObject;
        int calls = 0;
        reveal->setPositionCallback(receiver, [&calls](RevealViewController *, Position) { ++calls; });
        reveal->toggle(false);
        // After this the lambda must not run again: the second toggle does change the position,
        // yet the count stays at 1.
        delete receiver;
        reveal->toggle(false);
        QCOMPARE(calls, 1);
        QCOMPARE(reveal->positionCallbackReceiver(), nullptr);
    }
};

NORVIK_TEST_MAIN(TestRevealViewController)
} // namespace TestRevealViewControllerScope
#include "TestRevealViewController.moc"
