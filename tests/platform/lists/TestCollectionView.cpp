/*
 * Drives a real CollectionView window through layout, cell reuse, selection, batch updates,
 * scrolling and dragging. Items serves as data source, delegate and empty-state source at once: it
 * supplies counts, sizes and cells, and records the callbacks that the tests compare. A test
 * changes the items list first or within the batch, then tells the collection what changed, since
 * the view asks the list for its new contents. Rects and offsets are in content coordinates, while
 * cell geometry and mouse positions are in viewport coordinates, so a scrolled test has to
 * subtract the offset.
 */
#include "platform/lists/CollectionView.h"
#include "platform/lists/CollectionViewCell.h"
#include "platform/lists/CollectionViewDataSource.h"
#include "platform/lists/CollectionViewDelegate.h"
#include "platform/lists/EmptyDataSetSource.h"
#include "support/AnimationStyle.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QtTest>
#include <memory>

namespace TestCollectionViewScope {

class ItemCell : public CollectionViewCell
{
public:
    // Counts constructions, not live cells, which is how the long grid test sees that cells are
    // reused. It is shared by all collections, so show() resets it.
    static inline int made = 0;

    ItemCell() : label(new QLabel(contentView())) { ++made; }

    QLabel *label;
};

// Items of varied widths, so that lines hold different numbers of them.
QSize variedSize(int item)
{
    // Since 37 % 5 is 2, the widths repeat every five items as 60, 110, 160, 85, 135, while the
    // heights alternate between 50 and 70. Item 3, for example, gives 111 % 5 = 1, so 85 by 70.
    return QSize(60 + item * 37 % 5 * 25, 50 + item % 2 * 20);
}

// The public fields are both the settings a test makes before or between calls and the log it
// reads afterwards. The log lists only grow, so a test interested in a later step clears them
// first.
class Items : public CollectionViewDataSource, public CollectionViewDelegate, public EmptyDataSetSource
{
public:
    QList<int> items;
    QList<IndexPath> selected;
    QList<IndexPath> deselected;
    QList<IndexPath> displayed;
    QStringList highlights;
    QList<QPair<IndexPath, IndexPath>> moves;
    bool movable = false;
    bool mayDeselect = true;
    bool varied = false;
    int sizeQueries = 0;
    QSize size = QSize(100, 100);
    QSize headerSize = QSize(0, 0);
    QMap<int, QSize> itemSizes; // items whose size differs from size

    explicit Items(int count)
    {
        for (int item = 0; item < count; ++item)
            items.append(item);
    }

    int numberOfItemsInSection(CollectionView *, int) override { return int(items.size()); }
    CollectionViewCell *cellForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override
    {
        // The cast relies on show() having registered ItemCell under this identifier. A reused
        // cell still carries the text of its former item, so the label is set on every call.
        auto *cell = static_cast<ItemCell *>(collectionView->dequeueReusableCell("item", indexPath));
        cell->label->setText(QString::number(items[indexPath.item()]));
        return cell;
    }
    QWidget *viewForSupplementaryElementOfKind(CollectionView *, CollectionElementKind kind,
                                               const IndexPath &indexPath) override
    {
        auto *label = new QLabel(kind == CollectionElementKind::SectionHeader ? "header" : "footer");
        label->setProperty("section", indexPath.section());
        return label;
    }
    QSize sizeForItemAtIndexPath(CollectionView *, const IndexPath &indexPath) override
    {
        // Counted before any choice of size, so that the paging test sees each question the layout
        // asks. A size in itemSizes wins over both the varied and the common one.
        ++sizeQueries;
        if (itemSizes.contains(indexPath.item()))
            return itemSizes.value(indexPath.item());
        return varied ? variedSize(items[indexPath.item()]) : size;
    }
    QSize referenceSizeForHeaderInSection(CollectionView *, int) override { return headerSize; }
    void willDisplayCell(CollectionView *, CollectionViewCell *, const IndexPath &indexPath) override
    {
        displayed.append(indexPath);
    }
    void didSelectItemAtIndexPath(CollectionView *, const IndexPath &indexPath) override { selected.append(indexPath); }
    void didDeselectItemAtIndexPath(CollectionView *, const IndexPath &indexPath) override
    {
        deselected.append(indexPath);
    }
    bool shouldDeselectItemAtIndexPath(CollectionView *, const IndexPath &) override { return mayDeselect; }
    void didHighlightItemAtIndexPath(CollectionView *, const IndexPath &indexPath) override
    {
        highlights.append(QString("on %1").arg(indexPath.item()));
    }
    void didUnhighlightItemAtIndexPath(CollectionView *, const IndexPath &indexPath) override
    {
        highlights.append(QString("off %1").arg(indexPath.item()));
    }
    bool canMoveItemAtIndexPath(CollectionView *, const IndexPath &) override { return movable; }
    void moveItemAtIndexPath(CollectionView *, const IndexPath &from, const IndexPath &to) override
    {
        // QList::move takes the item out and then puts it in, so the target is its index in the
        // finished list: moving 0 to 2 turns 0, 1, 2 into 1, 2, 0.
        moves.append({from, to});
        items.move(from.item(), to.item());
    }
    QString titleForEmptyDataSet(ListView *) override { return "Sem contas"; }
};

class TestCollectionView : public QObject
{
    Q_OBJECT

private:
    // Leaves the collection exposed, so that callers can read cells and send mouse events at once.
    // The collection keeps using the items object after this returns, so it has to live as long as
    // it is being used. A failed QVERIFY leaves only this helper; the calling test runs on.
    void show(CollectionView &collection, Items &items, QSize size = QSize(375, 667))
    {
        ItemCell::made = 0;
        collection.registerCell<ItemCell>("item");
        collection.setDataSource(&items);
        collection.setDelegate(&items);
        collection.setEmptyDataSetSource(&items);
        collection.resize(size);
        collection.show();
        QVERIFY(QTest::qWaitForWindowExposed(&collection));
    }

    // Gives the text of each item in section 0, with a null string where an item has no cell. It
    // also checks that each cell stands at its item's rect, which holds only while the content
    // offset is zero. QCOMPARE returns without a value when it fails, so it sits in a lambda of
    // its own; the texts are still collected after a failure.
    static QStringList shownTexts(const CollectionView &collection)
    {
        QStringList texts;
        for (int item = 0; item < collection.numberOfItemsInSection(0); ++item) {
            auto *cell = static_cast<ItemCell *>(collection.cellForItemAtIndexPath(IndexPath(0, item)));
            texts.append(cell ? cell->label->text() : QString());
            if (cell)
                [&] { QCOMPARE(cell->geometry(), collection.rectForItemAtIndexPath(IndexPath(0, item))); }();
        }
        return texts;
    }

    static QPoint centreOf(const CollectionView &collection, int item)
    {
        // Mouse events go to the viewport, so the scrolled distance is taken off the content
        // position.
        return collection.rectForItemAtIndexPath(IndexPath(0, item)).center() - collection.contentOffset();
    }

    static void drag(QWidget *widget, QPoint from, QPoint to)
    {
        QTest::mousePress(widget, Qt::LeftButton, {}, from);
        // Moves in quarters of the way, the last one ending exactly at the target, so that the
        // view sees a drag under way before the release and not a single jump.
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(widget, from + (to - from) * step / 4);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
    }

private Q_SLOTS:
    // With animations instant, a test can compare geometry and completions right after an update.
    // The one test about sliding turns this off and then on again.
    void initTestCase() { AnimationStyle::setInstant(true); }

    void flowsItemsIntoJustifiedLines_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QRect>("rect");
        // 355 points inside the insets hold three items of 100; the spare 55 points go between them.
        QTest::newRow("first") << 0 << QRect(10, 50, 100, 100);
        // The spare 55 points make two gaps of 27.5, so the second item starts at 10 + 100 + 27.5,
        // cut to 137, and the third ends at the right inset. The top of 50 is the header's 40 plus
        // the inset's 10.
        QTest::newRow("middle") << 1 << QRect(137, 50, 100, 100);
        QTest::newRow("last of line") << 2 << QRect(265, 50, 100, 100);
        QTest::newRow("second line") << 3 << QRect(10, 160, 100, 100);
        // A line of one item centres it.
        QTest::newRow("alone") << 6 << QRect(137, 270, 100, 100);
    }
    // A collection paged a page at a time: each page costs what it adds (its last line flows again), and the
    // items stand where a reload of every item would put them, across the scroll directions.
    void appendedPagesLayOutAsAReloadWould_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<QSize>("headerSize");
        QTest::newRow("from empty") << 0 << 7 << false << QSize();
        QTest::newRow("onto a part-filled line") << 5 << 7 << false << QSize();
        QTest::newRow("single items") << 3 << 1 << false << QSize();
        QTest::newRow("under a header") << 5 << 7 << false << QSize(375, 40);
        QTest::newRow("horizontal") << 5 << 7 << true << QSize(40, 667);
    }
    void appendedPagesLayOutAsAReloadWould()
    {
        QFETCH(int, first);
        QFETCH(int, pageSize);
        QFETCH(bool, horizontal);
        QFETCH(QSize, headerSize);
        const auto direction =
            horizontal ? CollectionView::ScrollDirection::Horizontal : CollectionView::ScrollDirection::Vertical;
        CollectionView paged;
        paged.setScrollDirection(direction);
        Items items(first);
        items.varied = true;
        items.headerSize = headerSize;
        show(paged, items);
        for (int page = 0; page < 40; ++page) {
            // Reset before each page, so the comparison below covers that page alone. It demands
            // one size question per added item: asking again for the items already laid out would
            // make a long list slower with every page.
            items.sizeQueries = 0;
            QList<IndexPath> added;
            for (int i = 0; i < pageSize; ++i) {
                // The path is taken before the append, when the size is still the index the new
                // item will get. The appended value equals that index too, so the items match
                // those of the second collection.
                added.append(IndexPath(0, int(items.items.size())));
                items.items.append(int(items.items.size()));
            }
            paged.insertItemsAtIndexPaths(added);
            QCOMPARE(items.sizeQueries, pageSize);
        }

        CollectionView reloaded;
        reloaded.setScrollDirection(direction);
        Items all(int(items.items.size()));
        all.varied = true;
        all.headerSize = headerSize;
        show(reloaded, all);
        QCOMPARE(paged.contentSize(), reloaded.contentSize());
        for (int item = 0; item < items.items.size(); ++item)
            QCOMPARE(paged.rectForItemAtIndexPath(IndexPath(0, item)),
                     reloaded.rectForItemAtIndexPath(IndexPath(0, item)));
    }

    void flowsItemsIntoJustifiedLines()
    {
        QFETCH(int, item);
        QFETCH(QRect, rect);
        CollectionView collection;
        collection.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        collection.setSectionInset(QMargins(10, 10, 10, 20));
        Items items(7);
        items.headerSize = QSize(0, 40);
        show(collection, items);
        QCOMPARE(collection.rectForItemAtIndexPath(IndexPath(0, item)), rect);
        QCOMPARE(collection.cellForItemAtIndexPath(IndexPath(0, item))->geometry(), rect);
        // Seven items make three lines of 100 with two gaps of 10 between them; with the header
        // and the insets the height is 390.
        QCOMPARE(collection.contentSize(), QSize(375, 40 + 10 + 3 * 100 + 2 * 10 + 20));
        auto *header = qobject_cast<QLabel *>(collection.supplementaryView(CollectionElementKind::SectionHeader, 0));
        QVERIFY(header);
        QCOMPARE(header->geometry(), QRect(0, 0, 375, 40));
    }

    void scrollsHorizontallyOneCardPerColumn()
    {
        CollectionView collection;
        collection.setScrollDirection(CollectionView::ScrollDirection::Horizontal);
        collection.setMinimumLineSpacing(20);
        Items items(3);
        items.size = QSize(355, 300);
        show(collection, items, QSize(375, 320));
        // The card is 300 high in a viewport of 320, and the spare 20 is split above and below,
        // hence the top of 10.
        QCOMPARE(collection.rectForItemAtIndexPath(IndexPath(0, 0)), QRect(0, 10, 355, 300));
        QCOMPARE(collection.rectForItemAtIndexPath(IndexPath(0, 1)), QRect(375, 10, 355, 300));
        QCOMPARE(collection.contentSize(), QSize(3 * 355 + 2 * 20, 320));
        QCOMPARE(collection.indexPathsForVisibleItems(), QList<IndexPath>{IndexPath(0, 0)});
        // The cards start at 0, 375 and 750. A viewport 375 wide shows only the first at offset 0,
        // parts of two at 200, and only the second at 375, because the third starts just past its
        // right edge.
        collection.setContentOffset(QPoint(200, 0));
        QCOMPARE(collection.indexPathsForVisibleItems(), QList<IndexPath>({IndexPath(0, 0), IndexPath(0, 1)}));
        collection.setContentOffset(QPoint(375, 0));
        QCOMPARE(collection.contentOffset(), QPoint(375, 0));
        QCOMPARE(collection.cellForItemAtIndexPath(IndexPath(0, 1))->geometry().topLeft(), QPoint(0, 10));
        QCOMPARE(collection.indexPathsForVisibleItems(), QList<IndexPath>{IndexPath(0, 1)});
    }

    void keepsCellsForVisibleItemsOnlyInALongGrid()
    {
        CollectionView collection;
        Items items(100000);
        show(collection, items);
        QScrollBar *bar = collection.verticalScrollBar();
        // A step of 997 is more than the height of the viewport, so each jump replaces all visible
        // rows. It is also 7 more than nine rows of 110, so the viewport's edge cuts the rows at a
        // different place each time.
        for (int offset = 0; offset < bar->maximum(); offset += 997) {
            bar->setValue(offset);
            const QList<IndexPath> visible = collection.indexPathsForVisibleItems();
            // Rows of 100 every 110 points put at most seven in a height of 667, so three columns
            // of eight leave a row to spare.
            QVERIFY(visible.size() <= 3 * 8);
            const QRect shown(QPoint(0, offset), collection.viewport()->size());
            for (const IndexPath &indexPath : visible)
                QVERIFY(collection.rectForItemAtIndexPath(indexPath).intersects(shown));
        }
        // Counted over all the jumps: cells that scroll out must serve the rows that scroll in, or
        // this number would grow with every step.
        QVERIFY(ItemCell::made <= 3 * 9);
    }

    void selectsTappedItemsAndFollowsInsertsAndDeletes()
    {
        CollectionView collection;
        Items items(5);
        show(collection, items);
        const QRect second = collection.rectForItemAtIndexPath(IndexPath(0, 1));
        QTest::mouseClick(collection.viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(items.selected, QList<IndexPath>{IndexPath(0, 1)});
        QCOMPARE(collection.indexPathsForSelectedItems(), QList<IndexPath>{IndexPath(0, 1)});

        CollectionViewCell *fourth = collection.cellForItemAtIndexPath(IndexPath(0, 3));
        // The list changes before the collection is told, since the insert makes the view ask for
        // the new cell. Everything behind the new item moves up one: the selection from 1 to 2,
        // and the cell of item 3 to 4 without being made anew.
        items.items.insert(0, -1);
        collection.insertItemsAtIndexPaths({IndexPath(0, 0)});
        QCOMPARE(collection.cellForItemAtIndexPath(IndexPath(0, 4)), fourth);
        QCOMPARE(collection.indexPathsForSelectedItems(), QList<IndexPath>{IndexPath(0, 2)});
        QCOMPARE(static_cast<ItemCell *>(collection.cellForItemAtIndexPath(IndexPath(0, 0)))->label->text(), "-1");
        QCOMPARE(fourth->geometry(), collection.rectForItemAtIndexPath(IndexPath(0, 4)));

        items.items.clear();
        // All six paths name the items as they stood before the call, so they do not shift as
        // earlier ones go.
        collection.deleteItemsAtIndexPaths(
            {IndexPath(0, 0), IndexPath(0, 1), IndexPath(0, 2), IndexPath(0, 3), IndexPath(0, 4), IndexPath(0, 5)});
        QCOMPARE(collection.indexPathsForVisibleItems(), QList<IndexPath>());
        QCOMPARE(collection.indexPathsForSelectedItems(), QList<IndexPath>());
        QVERIFY(collection.isEmptyDataSetVisible());
    }

    void reloadsItemsInPlaceKeepingTheOffsetAndTheOtherCells()
    {
        CollectionView collection;
        Items items(60);
        items.size = QSize(300, 100);
        collection.setMinimumLineSpacing(0);
        show(collection, items);
        // Items 300 wide stand one to a line, with no spacing, so item n starts at n * 100 and
        // this offset lies within item 2. Item 4 grows below that point from 100 to 300, which
        // moves item 5 from 500 to 700. Both neighbours stay in view, so their cells must be the
        // same objects as before.
        collection.setContentOffset(QPoint(0, 250));
        CollectionViewCell *kept = collection.cellForItemAtIndexPath(IndexPath(0, 3));
        CollectionViewCell *other = collection.cellForItemAtIndexPath(IndexPath(0, 5));
        QVERIFY(kept && other);

        items.items[4] = 44;
        items.itemSizes.insert(4, QSize(300, 300));
        collection.reloadItemsAtIndexPaths({IndexPath(0, 4)});

        QCOMPARE(collection.contentOffset(), QPoint(0, 250));
        QCOMPARE(collection.cellForItemAtIndexPath(IndexPath(0, 3)), kept);
        QCOMPARE(collection.cellForItemAtIndexPath(IndexPath(0, 5)), other);
        const QRect fourth = collection.rectForItemAtIndexPath(IndexPath(0, 4));
        QCOMPARE(fourth.top(), 400);
        QCOMPARE(fourth.height(), 300);
        QCOMPARE(collection.rectForItemAtIndexPath(IndexPath(0, 5)).top(), 700);
        auto *reloaded = static_cast<ItemCell *>(collection.cellForItemAtIndexPath(IndexPath(0, 4)));
        QCOMPARE(reloaded->label->text(), "44");
        QCOMPARE(reloaded->geometry(), fourth.translated(0, -250));
        QCOMPARE(other->geometry().top(), 700 - 250);
    }

    void appliesABatchOfInsertsAndDeletesAsOneChange_data()
    {
        QTest::addColumn<bool>("countsMatch");
        QTest::newRow("one insert and two deletes") << true;
        QTest::newRow("counts that do not match reload") << false;
    }
    void appliesABatchOfInsertsAndDeletesAsOneChange()
    {
        QFETCH(bool, countsMatch);
        CollectionView collection;
        Items items(5);
        show(collection, items);
        CollectionViewCell *kept = collection.cellForItemAtIndexPath(IndexPath(0, 4));
        items.displayed.clear();
        int completions = 0;
        // Set before the batch, because an expected message that never comes fails the test as
        // well.
        if (!countsMatch)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("counts do not match"));
        collection.performBatchUpdates(
            [&] {
                // Deletes name the rows as they were, inserts as they are after the batch, whatever the order.
                collection.insertItemsAtIndexPaths({IndexPath(0, 0)});
                // Items 1 and 3 of the old list go, although the insert at 0 was called first. Out
                // of 0 to 4 remain 0, 2 and 4, and -1 goes in front: 5 - 2 + 1 = 4 items.
                collection.deleteItemsAtIndexPaths({IndexPath(0, 1), IndexPath(0, 3)});
                items.items = {-1, 0, 2, 4};
                if (!countsMatch)
                    items.items.append(5);
                // Inside the batch the collection still shows the old state, even though the list
                // has already changed.
                QCOMPARE(shownTexts(collection), QStringList({"0", "1", "2", "3", "4"}));
            },
            [&](bool finished) {
                QVERIFY(finished);
                ++completions;
            });
        QCOMPARE(completions, 1);
        if (countsMatch) {
            QCOMPARE(shownTexts(collection), QStringList({"-1", "0", "2", "4"}));
            // The cell of old item 4 is carried to place 3, and only the inserted item is reported
            // as displayed. After mismatched counts, all five are displayed anew.
            QCOMPARE(collection.cellForItemAtIndexPath(IndexPath(0, 3)), kept);
            QCOMPARE(items.displayed, QList<IndexPath>{IndexPath(0, 0)});
        } else {
            QCOMPARE(shownTexts(collection), QStringList({"-1", "0", "2", "4", "5"}));
            QCOMPARE(items.displayed.size(), 5);
        }
    }

    void slidesKeptItemsAndRunsNoCompletionOnceTheCollectionIsGone()
    {
        AnimationStyle::setInstant(false);
        auto collection = std::make_unique<CollectionView>();
        Items items(3);
        show(*collection, items);
        CollectionViewCell *second = collection->cellForItemAtIndexPath(IndexPath(0, 1));
        const QRect secondRect = second->geometry();
        int completions = 0;
        collection->performBatchUpdates(
            [&] {
                items.items.removeFirst();
                collection->deleteItemsAtIndexPaths({IndexPath(0, 0)});
            },
            [&](bool) { ++completions; });
        // The slide starts where the item was.
        QCOMPARE(collection->cellForItemAtIndexPath(IndexPath(0, 0)), second);
        // No events are handled between the update and this check, so the slide has not moved the
        // cell yet: it already answers for item 0 but still stands at the old place of item 1.
        QCOMPARE(second->geometry(), secondRect);
        QCOMPARE(completions, 0);
        // Destroys the collection in the middle of the slide. The completion belongs to an update
        // that never finished, so it must not run from the destructor either.
        collection.reset();
        AnimationStyle::setInstant(true);
        QCOMPARE(completions, 0);
    }

    void keepsTheSelectionWhenTheDelegateMayNotDeselect_data()
    {
        QTest::addColumn<bool>("mayDeselect");
        QTest::addColumn<QList<IndexPath>>("selected");
        QTest::addColumn<QList<IndexPath>>("deselected");
        QTest::newRow("may") << true << QList<IndexPath>{IndexPath(0, 3)} << QList<IndexPath>{IndexPath(0, 1)};
        // When the delegate refuses, the second tap still selects its item, so both stay selected
        // and no deselection is reported.
        QTest::newRow("may not") << false << QList<IndexPath>{IndexPath(0, 1), IndexPath(0, 3)} << QList<IndexPath>();
    }
    void keepsTheSelectionWhenTheDelegateMayNotDeselect()
    {
        QFETCH(bool, mayDeselect);
        QFETCH(QList<IndexPath>, selected);
        QFETCH(QList<IndexPath>, deselected);
        CollectionView collection;
        Items items(5);
        items.mayDeselect = mayDeselect;
        show(collection, items);
        QTest::mouseClick(collection.viewport(), Qt::LeftButton, {}, centreOf(collection, 1));
        QTest::mouseClick(collection.viewport(), Qt::LeftButton, {}, centreOf(collection, 3));
        QCOMPARE(items.selected, QList<IndexPath>({IndexPath(0, 1), IndexPath(0, 3)}));
        QCOMPARE(items.deselected, deselected);
        QCOMPARE(collection.indexPathsForSelectedItems(), selected);
        QCOMPARE(collection.cellForItemAtIndexPath(IndexPath(0, 1))->isSelected(), !mayDeselect);
        QVERIFY(collection.cellForItemAtIndexPath(IndexPath(0, 3))->isSelected());
    }

    void scrollsAnItemToTheMiddle_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("offset");
        // Rows of 100 points every 110 in a viewport of 300: the row's centre lands at 150.
        QTest::newRow("middle") << 10 << 10 * 110 + 50 - 150;
        QTest::newRow("first, clamped at the top") << 0 << 0;
        // Item 19 would be centred at 19 * 110 + 50 - 150 = 1990, but the content is 2190 high, so
        // the offset stops at 1890. Item 0 would need -100 and stops at 0.
        QTest::newRow("last, clamped at the bottom") << 19 << 20 * 110 - 10 - 300;
    }
    void scrollsAnItemToTheMiddle()
    {
        QFETCH(int, item);
        QFETCH(int, offset);
        CollectionView collection;
        collection.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Items items(20);
        items.size = QSize(300, 100);
        show(collection, items, QSize(375, 300));
        // Starts away from both ends, so that the row expecting 0 has to scroll as well.
        collection.setContentOffset(QPoint(0, 500));
        collection.scrollToItemAtIndexPath(IndexPath(0, item), ListView::ScrollPosition::CenteredVertically, true);
        QCOMPARE(collection.contentOffset(), QPoint(0, offset));
    }

    void dragsAMovableItemIntoAnotherPlace_data()
    {
        QTest::addColumn<bool>("movable");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("movable") << true << QStringList({"1", "2", "0", "3", "4"});
        QTest::newRow("not movable") << false << QStringList({"0", "1", "2", "3", "4"});
    }
    void dragsAMovableItemIntoAnotherPlace()
    {
        QFETCH(bool, movable);
        QFETCH(QStringList, texts);
        CollectionView collection;
        Items items(5);
        items.movable = movable;
        show(collection, items);
        CollectionViewCell *first = collection.cellForItemAtIndexPath(IndexPath(0, 0));
        drag(collection.viewport(), centreOf(collection, 0), centreOf(collection, 2));
        using Move = QPair<IndexPath, IndexPath>;
        const QList<Move> moves = movable ? QList<Move>{{IndexPath(0, 0), IndexPath(0, 2)}} : QList<Move>();
        QCOMPARE(items.moves, moves);
        QCOMPARE(shownTexts(collection), texts);
        QCOMPARE(collection.cellForItemAtIndexPath(IndexPath(0, movable ? 2 : 0)), first);
        // Neither row may end in a tap: a press that travels this far selects nothing, even when
        // the item cannot be moved.
        QCOMPARE(items.selected, QList<IndexPath>());
    }

    void liftedItemFollowsThePointerAndTheOthersMakeRoom()
    {
        CollectionView collection;
        Items items(5);
        items.movable = true;
        show(collection, items);
        const QPoint from = centreOf(collection, 0);
        const QPoint to = centreOf(collection, 2) + QPoint(5, 5);
        QTest::mousePress(collection.viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(collection.viewport(), from + QPoint(20, 0));
        QTest::mouseMove(collection.viewport(), to);
        const QRect firstRect = collection.rectForItemAtIndexPath(IndexPath(0, 0));
        // During the drag the index paths keep their old meaning and only the cells move. The
        // lifted cell is offset by the whole way from the press, not from the move that lifted it,
        // while items 1 and 2 take the places of 0 and 1. The data source hears of the move only
        // on release.
        QCOMPARE(collection.cellForItemAtIndexPath(IndexPath(0, 0))->geometry(), firstRect.translated(to - from));
        QCOMPARE(collection.cellForItemAtIndexPath(IndexPath(0, 1))->geometry(), firstRect);
        QCOMPARE(collection.cellForItemAtIndexPath(IndexPath(0, 2))->geometry(),
                 collection.rectForItemAtIndexPath(IndexPath(0, 1)));
        QCOMPARE(items.moves.size(), 0);
        QTest::mouseRelease(collection.viewport(), Qt::LeftButton, {}, to);
        QCOMPARE(items.moves.size(), 1);
    }

    void highlightsWhilePressed_data()
    {
        QTest::addColumn<int>("distance");
        QTest::addColumn<QStringList>("highlights");
        QTest::addColumn<QList<IndexPath>>("selected");
        const int start = QApplication::startDragDistance();
        QTest::newRow("tap") << 0 << QStringList({"on 1", "off 1"}) << QList<IndexPath>{IndexPath(0, 1)};
        QTest::newRow("drag shorter than the start distance is a tap")
            << start - 1 << QStringList({"on 1", "off 1"}) << QList<IndexPath>{IndexPath(0, 1)};
        // The drag goes straight down from the centre and is short. With a start distance of 10 it
        // covers 20 points, which stays inside the item's own 100, so the item lands where it was
        // and no move is reported. The highlight still ends, but without a selection.
        QTest::newRow("drag") << start + 10 << QStringList({"on 1", "off 1"}) << QList<IndexPath>();
    }
    void highlightsWhilePressed()
    {
        QFETCH(int, distance);
        QFETCH(QStringList, highlights);
        QFETCH(QList<IndexPath>, selected);
        CollectionView collection;
        Items items(5);
        items.movable = true;
        show(collection, items);
        const QPoint from = centreOf(collection, 1);
        QTest::mousePress(collection.viewport(), Qt::LeftButton, {}, from);
        QCOMPARE(items.highlights, QStringList{"on 1"});
        QVERIFY(collection.cellForItemAtIndexPath(IndexPath(0, 1))->isHighlighted());
        QTest::mouseMove(collection.viewport(), from + QPoint(0, distance));
        QTest::mouseRelease(collection.viewport(), Qt::LeftButton, {}, from + QPoint(0, distance));
        QCOMPARE(items.highlights, highlights);
        QVERIFY(!collection.cellForItemAtIndexPath(IndexPath(0, 1))->isHighlighted());
        QCOMPARE(items.selected, selected);
        QCOMPARE(items.moves.size(), 0);
    }
};

NORVIK_TEST_MAIN(TestCollectionView)
} // namespace TestCollectionViewScope
#include "TestCollectionView.moc"
