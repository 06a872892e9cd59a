/*
 * Drives a paging scroll view with mouse drags and a wheel event and checks that it comes to rest
 * on a page boundary. For each test row, init builds a new view 300 wide over content 900 wide,
 * which puts the pages at 0, 300 and 600, and records each reported offset. Animations are made
 * instant first, so a drag's result can be read right after the release.
 */
#include "platform/views/PagingScrollView.h"
#include "support/AnimationStyle.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

namespace TestPagingScrollViewScope {

void drag(QWidget *widget, QPoint from, QPoint to)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(widget, from + (to - from) * step / 4);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
}

class TestPagingScrollView : public QObject
{
    Q_OBJECT

    PagingScrollView *m_view = nullptr;
    QList<int> m_offsets;

private Q_SLOTS:
    void initTestCase() { AnimationStyle::setInstant(true); }

    void init()
    {
        m_view = new PagingScrollView;
        m_view->resize(300, 100);
        auto *pages = new QWidget;
        pages->resize(900, 100);
        m_view->setWidget(pages);
        m_offsets.clear();
        connect(m_view, &PagingScrollView::didScroll, this, [this](int x) { m_offsets.append(x); });
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view));
    }
    void cleanup() { delete m_view; }

    void dragsSettleOnTheNearestPage_data()
    {
        QTest::addColumn<int>("distance");
        QTest::addColumn<int>("offset");
        // Half a page is 150, so a drag of 140 falls back to 0 and one of 160 goes on to 300.
        QTest::newRow("less than half") << 140 << 0;
        QTest::newRow("more than half") << 160 << 300;
        QTest::newRow("past the end") << -50 << 0;
    }

    void dragsSettleOnTheNearestPage()
    {
        QFETCH(int, distance);
        QFETCH(int, offset);
        drag(m_view->viewport(), QPoint(250, 50), QPoint(250 - distance, 50));
        QCOMPARE(m_view->contentOffsetX(), offset);
        // A drag past the start never moves the view, so no scroll is reported.
        QCOMPARE(m_offsets.isEmpty() ? 0 : m_offsets.constLast(), offset);
    }

    void theWheelSettlesOnceAtRest()
    {
        m_view->setContentOffsetX(420);
        QCOMPARE(m_view->nearestPage(), 1);
        // Without a scroll phase the event carries no end of the gesture, so the view itself has
        // to decide when the wheel is at rest.
        QWheelEvent wheel(QPointF(50, 50), m_view->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(-120, 0),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_view->viewport(), &wheel);
        const int moved = m_view->contentOffsetX();
        // The offset is still between pages right after the event, even with instant animations,
        // so the next check has to wait.
        QVERIFY(moved % 300 != 0);
        QTRY_COMPARE(m_view->contentOffsetX() % 300, 0);
    }
};

NORVIK_TEST_MAIN(TestPagingScrollView)
} // namespace TestPagingScrollViewScope
#include "TestPagingScrollView.moc"
