/*
 * Checks the stacking of overlays in a window and the timing of delayed calls. The stacking test
 * adds an overlay and an alert, presents a screen afterwards and reads the order of the window's
 * children. The others switch instant animation on or off and count how often a delayed function
 * runs.
 */
#include "platform/views/AlertView.h"
#include "platform/views/ViewAnimation.h"
#include "platform/views/ViewController.h"
#include "platform/views/Window.h"
#include "platform/views/WindowOverlays.h"
#include "support/AnimationStyle.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace TestWindowOverlaysScope {

// Overlays stay above screens presented after them; delayed calls follow the instant switch and their context.
class TestWindowOverlays : public QObject
{
    Q_OBJECT

    std::unique_ptr<Window> m_window;

private Q_SLOTS:
    void init()
    {
        // Set before every test, because the delayed-call tests below turn it off and the setting
        // outlasts them.
        AnimationStyle::setInstant(true);
        m_window = std::make_unique<Window>();
        m_window->setRootViewController(new ViewController);
        m_window->makeKeyAndVisible();
    }

    void cleanup() { m_window.reset(); }

    void presentationsGoUnderOverlays()
    {
        auto *overlay = new QWidget(m_window.get());
        overlay->setGeometry(m_window->rect());
        overlay->show();
        WindowOverlays::add(overlay);
        AlertView *alert = AlertView::showAlert(QStringLiteral("Título"), QString(), QStringLiteral("OK"), {});

        auto *presented = new ViewController;
        m_window->rootViewController()->presentViewController(presented, false);

        // Qt keeps sibling widgets in stacking order, the last on top, so a smaller index means
        // further down.
        const QList<QWidget *> order = m_window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        QVERIFY(order.indexOf(presented) < order.indexOf(overlay));
        QVERIFY(order.indexOf(overlay) < order.indexOf(alert));
        QCOMPARE(m_window->childAt(5, 5), alert);
    }

    void delayedCallIsInstantWhenAnimationsAre()
    {
        QObject context;
        int calls = 0;
        ViewAnimation::after(0.9, &context, [&] { ++calls; });
        // No event loop has run since the call, so the function must have run inside after().
        QCOMPARE(calls, 1);
    }

    void delayedCallWaitsItsTime()
    {
        AnimationStyle::setInstant(false);
        QObject context;
        int calls = 0;
        ViewAnimation::after(0.05, &context, [&] { ++calls; });
        // Still zero here; QTRY_COMPARE then processes events until the count reaches 1 or its
        // timeout ends.
        QCOMPARE(calls, 0);
        QTRY_COMPARE(calls, 1);
    }

    void delayedCallAfterItsContextWentDoesNothing()
    {
        AnimationStyle::setInstant(false);
        auto context = std::make_unique<QObject>();
        int calls = 0;
        ViewAnimation::after(0.01, context.get(), [&] { ++calls; });
        context.reset();
        // A later call whose context stays: once it has run, the first one's time has passed.
        QObject staying;
        // With 0.01 against 0.02, the dropped call would come due first, so calls still being 0 is
        // meaningful.
        int later = 0;
        ViewAnimation::after(0.02, &staying, [&] { ++later; });
        QTRY_COMPARE(later, 1);
        QCOMPARE(calls, 0);
    }
};

NORVIK_TEST_MAIN(TestWindowOverlays)
} // namespace TestWindowOverlaysScope
#include "TestWindowOverlays.moc"
