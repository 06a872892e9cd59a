#include "platform/views/TapGestureRecognizer.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <optional>

namespace TestGestureRecognizerScope {

// The application-wide filter beneath every gesture: each mouse event is seen once, whatever reuses its place.
class TestGestureRecognizer : public QObject
{
    Q_OBJECT

    // Sends an event of the type from the same place in memory every time, as the platform's event loop may.
    static void send(std::optional<QMouseEvent> &slot, QWidget *widget, QEvent::Type type, quint64 timestamp)
    {
        const QPointF local(10, 10);
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        slot.emplace(type, local, widget->mapToGlobal(local), button, buttons, Qt::NoModifier);
        slot->setTimestamp(timestamp);
        QApplication::sendEvent(widget, &*slot);
    }

private Q_SLOTS:
    void aPressInTheMillisecondOfAMoveIsATap()
    {
        QWidget view;
        view.resize(100, 100);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        int taps = 0;
        TapGestureRecognizer tap([&](QWidget *) { ++taps; });
        tap.addToView(&view);

        std::optional<QMouseEvent> slot;
        send(slot, &view, QEvent::MouseMove, 1000);
        send(slot, &view, QEvent::MouseButtonPress, 1000);
        send(slot, &view, QEvent::MouseButtonRelease, 1001);
        QCOMPARE(taps, 1);
    }
};

NORVIK_TEST_MAIN(TestGestureRecognizer)
} // namespace TestGestureRecognizerScope
#include "TestGestureRecognizer.moc"
