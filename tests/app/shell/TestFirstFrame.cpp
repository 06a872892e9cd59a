/*
 * Checks when a callback handed to FirstFrame::after runs, with an application-wide event filter
 * counting paints as the witness. The first test shows, repaints, hides and shows one window and
 * expects a single run. The second destroys its window unshown and expects no run, even though
 * another window paints.
 */
#include "app/shell/FirstFrame.h"
#include "support/TestRegistry.h"

#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace TestFirstFrameScope {

// Counts the paints of the widgets of the application.
class Paints : public QObject
{
public:
    // A filter on the application object sees the events of every widget before the widget does,
    // so the child line edit's paints count too.
    Paints() { QCoreApplication::instance()->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        count += event->type() == QEvent::Paint;
        return QObject::eventFilter(watched, event);
    }
};

// What the start leaves until its first screen shows runs once, after the first paint of a window.
class TestFirstFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runsOnceAfterTheFirstPaint()
    {
        QWidget window;
        window.resize(200, 100);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(new QLineEdit);
        int ran = 0;
        int paintsBefore = 0;
        Paints paints;
        FirstFrame::after(&window, [&] {
            ++ran;
            paintsBefore = paints.count;
        });
        // The window is not shown yet, so a callback that waited only for the event loop, and not
        // for a paint, would run here and fail.
        QCoreApplication::processEvents();
        QCOMPARE(ran, 0);

        window.show();
        QTRY_COMPARE(ran, 1);
        QVERIFY(paintsBefore > 0);
        // Gives the callback further chances to run: a forced repaint, then a second showing.
        window.repaint();
        window.hide();
        window.show();
        QCoreApplication::processEvents();
        QCOMPARE(ran, 1);
    }

    void nothingRunsWhenTheWindowGoesUnpainted()
    {
        int ran = 0;
        {
            // The inner block destroys the window before it was ever shown; the counter lives
            // outside, so it can still be read afterwards.
            QWidget window;
            FirstFrame::after(&window, [&ran] { ++ran; });
        }
        QWidget other;
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        other.repaint();
        QCoreApplication::processEvents();
        QCOMPARE(ran, 0);
    }
};

NORVIK_TEST_MAIN(TestFirstFrame)
} // namespace TestFirstFrameScope
#include "TestFirstFrame.moc"
