/*
 * Checks that a page control hides itself for fewer than two pages, keeps its current page in
 * range and paints the current dot in its own tint. Each test builds its own control, so no state
 * passes between them. The drawing test reads its colours back from a grabbed image.
 */
#include "platform/views/PageControl.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace TestPageControlScope {

class TestPageControl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shownOnlyForSeveralPages_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("shown");
        QTest::newRow("none") << 0 << false;
        QTest::newRow("one") << 1 << false;
        QTest::newRow("two") << 2 << true;
        QTest::newRow("negative") << -3 << false;
    }

    void shownOnlyForSeveralPages()
    {
        QFETCH(int, pages);
        QFETCH(bool, shown);
        // A child can be visible only while its parent is, so the host is shown before the check;
        // it also deletes the control.
        QWidget host;
        auto *control = new PageControl(&host);
        control->setNumberOfPages(pages);
        host.show();
        QCOMPARE(control->isVisible(), shown);
        QVERIFY(control->numberOfPages() >= 0);
    }

    void currentPageStaysWithinThePages()
    {
        PageControl control;
        control.setNumberOfPages(3);
        control.setCurrentPage(2);
        QCOMPARE(control.currentPage(), 2);
        control.setCurrentPage(7);
        QCOMPARE(control.currentPage(), 2);
        control.setCurrentPage(-1);
        QCOMPARE(control.currentPage(), 0);
        control.setCurrentPage(2);
        control.setNumberOfPages(2);
        // Shrinking from three pages to two removes index 2, so the current page falls back to the
        // new last index, 1.
        QCOMPARE(control.currentPage(), 1);
    }

    void drawsTheCurrentDotInItsOwnTint()
    {
        PageControl control;
        control.setPageIndicatorTintColor(Qt::red);
        control.setCurrentPageIndicatorTintColor(Qt::blue);
        control.setNumberOfPages(2);
        control.setCurrentPage(1);
        control.resize(control.sizeHint());
        const QImage image = control.grab().toImage();
        const int middle = image.height() / 2;
        // The samples lie 3 pixels in from the left edge and, through width - 4, 3 pixels in from
        // the right.
        QCOMPARE(image.pixelColor(3, middle), QColor(Qt::red));
        QCOMPARE(image.pixelColor(image.width() - 4, middle), QColor(Qt::blue));
    }
};

NORVIK_TEST_MAIN(TestPageControl)
} // namespace TestPageControlScope
#include "TestPageControl.moc"
