#include "platform/lists/CollectionView.h"
#include "platform/lists/CollectionViewCell.h"
#include "platform/lists/CollectionViewDataSource.h"
#include "platform/lists/CollectionViewDelegate.h"
#include "platform/lists/EmptyDataSetSource.h"

#include <QLabel>
#include <QScrollBar>
#include <QtTest>

namespace {

class ItemCell : public CollectionViewCell
{
public:
    static inline int made = 0;

    ItemCell() : label(new QLabel(contentView())) { ++made; }

    QLabel *label;
};

class Items : public CollectionViewDataSource, public CollectionViewDelegate, public EmptyDataSetSource
{
public:
    QList<int> items;
    QList<IndexPath> selected;
    QList<IndexPath> displayed;
    QSize size = QSize(100, 100);
    QSize headerSize = QSize(0, 0);

    explicit Items(int count)
    {
        for (int item = 0; item < count; ++item)
            items.append(item);
    }

    int numberOfItemsInSection(CollectionView *, int) override { return int(items.size()); }
    CollectionViewCell *cellForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override
    {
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
    QSize sizeForItemAtIndexPath(CollectionView *, const IndexPath &) override { return size; }
    QSize referenceSizeForHeaderInSection(CollectionView *, int) override { return headerSize; }
    void willDisplayCell(CollectionView *, CollectionViewCell *, const IndexPath &indexPath) override
    {
        displayed.append(indexPath);
    }
    void didSelectItemAtIndexPath(CollectionView *, const IndexPath &indexPath) override { selected.append(indexPath); }
    QString titleForEmptyDataSet(ListView *) override { return "Sem contas"; }
};

} // namespace

class TestCollectionView : public QObject
{
    Q_OBJECT

private:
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

private Q_SLOTS:
    void flowsItemsIntoJustifiedLines_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QRect>("rect");
        // 355 points inside the insets hold three items of 100; the spare 55 points go between them.
        QTest::newRow("first") << 0 << QRect(10, 50, 100, 100);
        QTest::newRow("middle") << 1 << QRect(137, 50, 100, 100);
        QTest::newRow("last of line") << 2 << QRect(265, 50, 100, 100);
        QTest::newRow("second line") << 3 << QRect(10, 160, 100, 100);
        // A line of one item centres it.
        QTest::newRow("alone") << 6 << QRect(137, 270, 100, 100);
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
        QCOMPARE(collection.rectForItemAtIndexPath(IndexPath(0, 0)), QRect(0, 10, 355, 300));
        QCOMPARE(collection.rectForItemAtIndexPath(IndexPath(0, 1)), QRect(375, 10, 355, 300));
        QCOMPARE(collection.contentSize(), QSize(3 * 355 + 2 * 20, 320));
        QCOMPARE(collection.indexPathsForVisibleItems(), QList<IndexPath>{IndexPath(0, 0)});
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
        for (int offset = 0; offset < bar->maximum(); offset += 997) {
            bar->setValue(offset);
            const QList<IndexPath> visible = collection.indexPathsForVisibleItems();
            QVERIFY(visible.size() <= 3 * 8);
            const QRect shown(QPoint(0, offset), collection.viewport()->size());
            for (const IndexPath &indexPath : visible)
                QVERIFY(collection.rectForItemAtIndexPath(indexPath).intersects(shown));
        }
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
        items.items.insert(0, -1);
        collection.insertItemsAtIndexPaths({IndexPath(0, 0)});
        QCOMPARE(collection.cellForItemAtIndexPath(IndexPath(0, 4)), fourth);
        QCOMPARE(collection.indexPathsForSelectedItems(), QList<IndexPath>{IndexPath(0, 2)});
        QCOMPARE(static_cast<ItemCell *>(collection.cellForItemAtIndexPath(IndexPath(0, 0)))->label->text(), "-1");
        QCOMPARE(fourth->geometry(), collection.rectForItemAtIndexPath(IndexPath(0, 4)));

        items.items.clear();
        collection.deleteItemsAtIndexPaths(
            {IndexPath(0, 0), IndexPath(0, 1), IndexPath(0, 2), IndexPath(0, 3), IndexPath(0, 4), IndexPath(0, 5)});
        QCOMPARE(collection.indexPathsForVisibleItems(), QList<IndexPath>());
        QCOMPARE(collection.indexPathsForSelectedItems(), QList<IndexPath>());
        QVERIFY(collection.isEmptyDataSetVisible());
    }
};

QTEST_MAIN(TestCollectionView)
#include "TestCollectionView.moc"
