/*
 * Drives a section index strip with simulated mouse input and checks where the table beside it
 * scrolls. The data source builds its sections from a list of row counts, so the expected offsets
 * can be worked out by hand. Each test gets a fresh window holding table and strip; the source
 * outlives them, so a test that depends on offsets sets the sizes and calls reloadData() before it
 * sets the titles.
 */
#include "platform/lists/SectionIndexView.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/lists/TableViewDataSource.h"
#include "support/TestRegistry.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

namespace TestSectionIndexViewScope {

// Sections of the given sizes, 44-point rows, a header only over a section with rows.
class Sections : public TableViewDataSource
{
public:
    QList<int> sizes;

    int numberOfSectionsInTableView(TableView *) override { return int(sizes.size()); }
    int numberOfRowsInSection(TableView *, int section) override { return sizes.at(section); }
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override
    {
        return tableView->dequeueReusableCell("row", indexPath);
    }
    QString titleForHeaderInSection(TableView *, int section) override
    {
        // Section 0 is titled A, section 1 B and so on. The null string for an empty section means
        // no header, so that section takes no height at all.
        return sizes.at(section) > 0 ? QString(QChar(u'A' + section)) : QString();
    }
};

class TestSectionIndexView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(375, 667);
        m_table = new TableView(m_window.get());
        m_table->setGeometry(0, 0, 355, 400);
        m_table->registerCell<TableViewCell>("row");
        m_table->setDataSource(&m_sections);
        m_index = new SectionIndexView(m_window.get());
        m_index->setGeometry(355, 0, SectionIndexView::width, 400);
        m_index->setTableView(m_table);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // The table and the strip are children of the window and go with it; their pointers are stale
    // until init() sets them again.
    void cleanup() { m_window.reset(); }

    // Section tops: A 0, B (empty) 28 + 3 * 44 = 160, C 160, D 160 + 28 + 20 * 44 = 1068; the content is
    // 1068 + 28 + 44 = 1140 high in a 400-point table, so the offset stops at 740.
    void entryScrollsToTheSectionOfItsPosition_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("offset");
        QTest::newRow("first") << 0 << 0;
        QTest::newRow("an empty section, where it would start") << 1 << 160;
        QTest::newRow("a section with rows") << 2 << 160;
        QTest::newRow("near the end, as far as the content goes") << 3 << 740;
    }
    void entryScrollsToTheSectionOfItsPosition()
    {
        QFETCH(int, entry);
        QFETCH(int, offset);
        m_sections.sizes = {3, 0, 20, 1};
        m_table->reloadData();
        m_index->setTitles({"A", "B", "C", "D"});
        // None of the expected offsets is 300, so even the first entry has to move the table to
        // pass.
        m_table->setContentOffset(QPoint(0, 300));
        QSignalSpy selected(m_index, &SectionIndexView::entrySelected);
        QTest::mouseClick(m_index, Qt::LeftButton, {}, m_index->entryCenter(entry));
        QCOMPARE(m_table->contentOffset().y(), offset);
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first().first().toInt(), entry);
    }

    void dragAlongTheStripScrollsSectionBySection()
    {
        m_sections.sizes = {20, 20, 20};
        m_table->reloadData();
        m_index->setTitles({"A", "B", "C"});
        QSignalSpy selected(m_index, &SectionIndexView::entrySelected);
        QTest::mousePress(m_index, Qt::LeftButton, {}, m_index->entryCenter(0));
        QTest::mouseMove(m_index, m_index->entryCenter(1));
        // Section A is its 28-point header and 20 rows, so B starts at 908, well short of the
        // largest offset.
        QCOMPARE(m_table->contentOffset().y(), 28 + 20 * 44);
        // One point lower is still the entry of B, so this move must not report it a second time.
        QTest::mouseMove(m_index, m_index->entryCenter(1) + QPoint(0, 1));
        QTest::mouseRelease(m_index, Qt::LeftButton, {}, m_index->entryCenter(1));
        // One signal for the press on A and one for the move to B; the release adds none.
        QCOMPARE(selected.size(), 2);
    }

    void withoutTitlesTheStripHides()
    {
        m_index->setTitles({"A"});
        QVERIFY(m_index->isVisible());
        m_index->setTitles({});
        QVERIFY(!m_index->isVisible());
        // With no entries there is nothing to hit, and -1 says so even for a point that lay on the
        // strip.
        QCOMPARE(m_index->entryAt(QPoint(10, 200)), -1);
    }

private:
    std::unique_ptr<QWidget> m_window;
    TableView *m_table = nullptr;
    SectionIndexView *m_index = nullptr;
    Sections m_sections;
};

NORVIK_TEST_MAIN(TestSectionIndexView)
} // namespace TestSectionIndexViewScope
#include "TestSectionIndexView.moc"
