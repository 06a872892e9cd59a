/*
 * Runs TableView in real windows and checks its layout, cell reuse, selection, swiping, row
 * changes, headers, self-sized rows, drawing and empty state. Rows is both data source and
 * delegate over a plain list of numbers, and it records what the table reports; its subclasses
 * vary the heights, the titles or the cells. Tests usually pass table and rows to show(), which
 * resets the shared cell counters, connects the two and waits for the window. To change rows, a
 * test edits the list first and then tells the table, since the table checks its counts against
 * the source.
 */
#include "platform/lists/EmptyDataSetDelegate.h"
#include "platform/lists/EmptyDataSetSource.h"
#include "platform/lists/EmptyDataSetView.h"
#include "platform/lists/SwipeActionsView.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"
#include "platform/views/View.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

namespace TestTableViewScope {

// A row that counts how often it is made and handed out again.
class RowCell : public TableViewCell
{
public:
    // The counters are static because the table makes the cells itself and gives the test no
    // chance to hand them a counter. They therefore run across tables until show() sets them back
    // to zero.
    static inline int made = 0;
    static inline int reused = 0;

    // The base class is built first, so contentView() can already be the label's parent here, and
    // the label is deleted along with it.
    RowCell() : label(new QLabel(contentView()))
    {
        ++made;
        label->setGeometry(15, 0, 300, 44);
    }
    void prepareForReuse() override
    {
        TableViewCell::prepareForReuse();
        ++reused;
    }

    QLabel *label;
};

// Rows numbered from 0, with paging, swipe actions and selection recorded.
class Rows : public TableViewDataSource, public TableViewDelegate
{
public:
    // The position in the list is the row and the value is its identity. The two start out equal,
    // so after a change the label text tells which item a row now shows.
    QList<int> rows;
    QList<IndexPath> displayed;
    QList<QString> selections;
    QList<IndexPath> swipeTaps;
    int pageSize = 0; // when set, showing the last row appends a page and reloads
    bool swipeable = true;

    explicit Rows(int count)
    {
        for (int row = 0; row < count; ++row)
            rows.append(row);
    }

    int numberOfRowsInSection(TableView *, int) override { return int(rows.size()); }
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override
    {
        // The cast holds because show() registers RowCell under "row"; a table set up by hand must
        // do the same before it asks for cells.
        auto *cell = static_cast<RowCell *>(tableView->dequeueReusableCell("row", indexPath));
        // A reused cell still carries the text of its former row, so the label is set on every
        // request, not just when the cell is new.
        cell->label->setText(QString::number(rows[indexPath.row()]));
        return cell;
    }
    void willDisplayCell(TableView *tableView, TableViewCell *, const IndexPath &indexPath) override
    {
        displayed.append(indexPath);
        // The list grows before the reload, so the row that set this off is no longer the last and
        // does not page again when the reload shows it once more. With 30 rows and a page of 30,
        // row 29 brings the count to 60.
        if (pageSize > 0 && indexPath.row() == rows.size() - 1) {
            const int first = int(rows.size());
            for (int row = first; row < first + pageSize; ++row)
                rows.append(row);
            tableView->reloadData();
        }
    }
    void didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath) override
    {
        // Both callbacks write to one list, so a test can check the order of selecting and
        // deselecting as well as the rows.
        selections.append(QStringLiteral("select %1").arg(indexPath.row()));
    }
    void didDeselectRowAtIndexPath(TableView *, const IndexPath &indexPath) override
    {
        selections.append(QStringLiteral("deselect %1").arg(indexPath.row()));
    }
    QList<SwipeAction> trailingSwipeActionsForRowAtIndexPath(TableView *, const IndexPath &) override
    {
        if (!swipeable)
            return {};
        // The handler captures this, so the Rows object has to outlive any action that was handed
        // to the table.
        const auto record = [this](const IndexPath &indexPath) { swipeTaps.append(indexPath); };
        return {{"Eliminar", Qt::red, record}, {"Resolvida", QColor("#AED581"), record}};
    }
};

class EmptyState : public EmptyDataSetSource, public EmptyDataSetDelegate
{
public:
    bool allowed = true;
    int taps = 0;
    // While this is null the standard title, description and button are used.
    QWidget *customView = nullptr;

    QString titleForEmptyDataSet(ListView *) override { return "<b>Sem movimentos</b>"; }
    QString descriptionForEmptyDataSet(ListView *) override { return "Tente mais tarde"; }
    QString buttonTitleForEmptyDataSet(ListView *) override { return "Tentar de novo"; }
    QColor backgroundColorForEmptyDataSet(ListView *) override { return QColor("#F2F9ED"); }
    QWidget *customViewForEmptyDataSet(ListView *) override { return customView; }
    bool emptyDataSetShouldDisplay(ListView *) override { return allowed; }
    void emptyDataSetDidTapButton(ListView *) override { ++taps; }
};

// Rows of varied heights under a titled header and footer, counting the heights the table asks for.
class PagedRows : public Rows
{
public:
    using Rows::Rows;
    // Set back to zero by the test before each page, so that it holds the cost of a single
    // insertion.
    int heightQueries = 0;
    bool titled = false;

    int heightForRowAtIndexPath(TableView *, const IndexPath &indexPath) override
    {
        ++heightQueries;
        // The remainder binds first, so the heights run 30, 40, 50 and then 30 again. Uneven rows
        // expose a layout that multiplies one height by the row number.
        return 30 + rows[indexPath.row()] % 3 * 10;
    }
    QString titleForHeaderInSection(TableView *, int) override { return titled ? "Movimentos" : QString(); }
    QString titleForFooterInSection(TableView *, int) override { return titled ? "Fim" : QString(); }
};

QList<RowCell *> shownCells(TableView &table)
{
    QList<RowCell *> shown;
    // Cells waiting for reuse remain children of the viewport but are hidden, so the visibility
    // test separates them from the rows on show. The result follows the order of the children, not
    // that of the rows.
    for (RowCell *cell : table.viewport()->findChildren<RowCell *>()) {
        if (cell->isVisible())
            shown.append(cell);
    }
    return shown;
}

// Rows whose content asks 50, 60, 70 ... points.
class Tall : public Rows
{
public:
    using Rows::Rows;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override
    {
        // No factory is registered for "tall", so this gives null until a cell is waiting for
        // reuse, and the cell is then built by hand with the same identifier.
        TableViewCell *cell = tableView->dequeueReusableCell("tall");
        if (!cell) {
            cell = new TableViewCell("tall");
            auto *layout = new QVBoxLayout(cell->contentView());
            layout->setContentsMargins(0, 0, 0, 0);
            auto *spacer = new QWidget;
            // The name is how a reused cell finds its spacer again, as a plain TableViewCell has
            // no member for it.
            spacer->setObjectName("spacer");
            layout->addWidget(spacer);
        }
        // Row 0 asks 50 points and row 2 asks 70. It is set on every request because a reused cell
        // still has the height of another row.
        cell->contentView()->findChild<QWidget *>("spacer")->setFixedHeight(50 + 10 * indexPath.row());
        return cell;
    }
};

class TestTableView : public QObject
{
    Q_OBJECT

private:
    void show(TableView &table, Rows &rows)
    {
        // Zeroed before the table gets its source, so that the cells of the first layout are
        // counted.
        RowCell::made = 0;
        RowCell::reused = 0;
        table.registerCell<RowCell>("row");
        table.setDataSource(&rows);
        table.setDelegate(&rows);
        table.resize(375, 667);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
    }

    void drag(QWidget *widget, QPoint from, QPoint to)
    {
        QTest::mousePress(widget, Qt::LeftButton, {}, from);
        // The pointer travels in quarters, so the widget sees a path instead of one jump. From y
        // 400 to 300 it passes 375, 350 and 325 before it reaches the end.
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(widget, from + (to - from) * step / 4);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
    }

private Q_SLOTS:
    void scrollsHundredThousandRowsWithCellsForTheVisibleRowsOnly()
    {
        TableView table;
        Rows rows(100000);
        show(table, rows);
        const int viewHeight = table.viewport()->height();
        // The two extra rows are the ones cut off at the top and bottom. A viewport 667 high gives
        // 15 + 2 = 17: at offset 40 it shows part of row 0, rows 1 to 15 and the start of row 16.
        const int mostVisible = viewHeight / 44 + 2;
        QScrollBar *bar = table.verticalScrollBar();
        QCOMPARE(bar->maximum(), 100000 * 44 - viewHeight);

        // Steps of half a screen keep some rows on show and replace others. The minimum makes the
        // last step land exactly on the end, which is what stops the loop.
        for (int offset = 0;; offset = std::min(offset + viewHeight / 2, bar->maximum())) {
            bar->setValue(offset);
            const QList<RowCell *> shown = shownCells(table);
            QVERIFY(shown.size() <= mostVisible);
            // The shown cells are exactly the rows under the viewport, in place and labelled.
            const QList<IndexPath> visible = table.indexPathsForVisibleRows();
            QCOMPARE(visible.size(), shown.size());
            QCOMPARE(visible.first().row(), offset / 44);
            // The last pixel on show is offset + viewHeight - 1. Without the -1, a row starting
            // just under the viewport would count as visible whenever the edge falls on a row
            // boundary.
            QCOMPARE(visible.last().row(), std::min(99999, (offset + viewHeight - 1) / 44));
            for (const IndexPath &indexPath : visible) {
                auto *cell = static_cast<RowCell *>(table.cellForRowAtIndexPath(indexPath));
                QCOMPARE(cell->geometry().top(), indexPath.row() * 44 - offset);
                QCOMPARE(cell->label->text(), QString::number(indexPath.row()));
            }
            if (offset == bar->maximum())
                break;
        }
        QCOMPARE(table.indexPathsForVisibleRows().last(), IndexPath(0, 99999));
        // The whole way down made no more cells than one screen and a half needs.
        QVERIFY2(RowCell::made <= mostVisible + mostVisible / 2, qPrintable(QString::number(RowCell::made)));
        // Every cell ever made is still a child of the viewport, so the low count above does not
        // come from deleting cells.
        QVERIFY(table.viewport()->findChildren<RowCell *>().size() == RowCell::made);
        // A deliberately loose bound of 5625; passing 100000 rows with a few dozen cells takes far
        // more reuses than that.
        QVERIFY(RowCell::reused > 90000 / 16);
    }

    void reusesCellsOfRowsThatScrolledAway()
    {
        TableView table;
        Rows rows(100);
        show(table, rows);
        const int made = RowCell::made;
        TableViewCell *first = table.cellForRowAtIndexPath(IndexPath(0, 0));
        QVERIFY(first);
        // Row 60 starts at 2640 and 100 rows can scroll well beyond that, so it really reaches the
        // top and none of the first rows stays on screen.
        table.scrollToRowAtIndexPath(IndexPath(0, 60), ListView::ScrollPosition::Top);
        QCOMPARE(table.cellForRowAtIndexPath(IndexPath(0, 0)), nullptr);
        QCOMPARE(RowCell::made, made);
        // The very cell that showed row 0 now shows another row.
        QVERIFY(table.visibleCells().contains(first));
        // One cell may be left waiting without failing the test.
        QVERIFY(RowCell::reused >= made - 1);
        // A cell asked for without a registered factory and without a waiting cell is null.
        QCOMPARE(table.dequeueReusableCell("unknown"), nullptr);
    }

    void tellsTheDelegateOfEachRowComingOnScreenForPaging()
    {
        TableView table;
        Rows rows(30);
        // Set before show(), but row 29 lies below the first screen, so the first layout does not
        // page yet.
        rows.pageSize = 30;
        show(table, rows);
        // The first layout reports a row once and reports none that is off screen.
        QCOMPARE(rows.displayed.size(), table.indexPathsForVisibleRows().size());
        QCOMPARE(rows.displayed.first(), IndexPath(0, 0));
        // Scrolling to the end pages in more rows, again and again; the table stays where it was.
        for (int page = 0; page < 3; ++page)
            table.verticalScrollBar()->setValue(table.verticalScrollBar()->maximum());
        // Each of the three jumps shows the last row of that moment, 29, 59 and then 89, and adds
        // 30 rows: 30, 60, 90, 120. The maximum is read afresh for each jump because the reload
        // has raised it.
        QCOMPARE(rows.rows.size(), 120);
        QCOMPARE(table.numberOfRowsInSection(0), 120);
        QCOMPARE(table.indexPathsForVisibleRows().last(), IndexPath(0, 89));
        for (int last : {29, 59, 89})
            QVERIFY(rows.displayed.contains(IndexPath(0, last)));
        // The reload keeps the offset, so the new rows start below the viewport. If it moved to
        // the new end, row 90 would be displayed and paging would feed itself.
        QVERIFY(!rows.displayed.contains(IndexPath(0, 90)));
    }

    void selectsTappedRowsAndTellsTheDelegate()
    {
        TableView table;
        Rows rows(20);
        show(table, rows);
        QWidget *viewport = table.viewport();
        // Press and release are sent apart to catch the highlight in between. Row 2 covers 88 to
        // 131, and the press is at 98.
        QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(100, 44 * 2 + 10));
        QVERIFY(table.cellForRowAtIndexPath(IndexPath(0, 2))->isHighlighted());
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(100, 44 * 2 + 10));
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(100, 44 * 5 + 10));
        // The old row is deselected before the new one is selected.
        QCOMPARE(rows.selections, QList<QString>({"select 2", "deselect 2", "select 5"}));
        QCOMPARE(table.indexPathForSelectedRow(), IndexPath(0, 5));
        QVERIFY(table.cellForRowAtIndexPath(IndexPath(0, 5))->isSelected());
        QVERIFY(!table.cellForRowAtIndexPath(IndexPath(0, 2))->isSelected());
        // A label inside the row passes the tap on to the table.
        auto *cell = static_cast<RowCell *>(table.cellForRowAtIndexPath(IndexPath(0, 7)));
        QTest::mouseClick(cell->label, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(rows.selections.last(), "select 7");
        // A drag scrolls and selects nothing.
        drag(viewport, QPoint(100, 400), QPoint(100, 300));
        // Twenty rows are 880 points high, so a viewport of 667 leaves 213 to scroll and the drag
        // of 100 is not cut short.
        QCOMPARE(table.contentOffset().y(), 100);
        QCOMPARE(rows.selections.last(), "select 7");
    }

    void cellLabelsDrawInTheColoursTheirRowsGiveThem()
    {
        TableView table;
        Rows rows(3);
        show(table, rows);
        auto *cell = static_cast<RowCell *>(table.cellForRowAtIndexPath(IndexPath(0, 0)));
        cell->label->setText("XXXXXXXX");
        QPalette palette = cell->label->palette();
        palette.setColor(QPalette::WindowText, Qt::red);
        cell->label->setPalette(palette);
        const QImage image = cell->grab().toImage();
        bool red = false;
        // Smoothed edges blend with the background, so the search is for a single pixel of pure
        // red, which the wide text makes easy to find.
        for (int y = 0; y < image.height() && !red; ++y) {
            for (int x = 0; x < image.width() && !red; ++x)
                red = image.pixelColor(x, y) == QColor(Qt::red);
        }
        QVERIFY(red);
    }

    // A row whose background is clear, or not set, shows the list's colour through it; an opaque one hides it.
    void rowsShowTheListThroughAClearBackground_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("selectedBackground");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QColor>("shown");

        const QColor list(Qt::red);
        const QColor selection(0xD9, 0xD9, 0xD9);
        QTest::newRow("white") << QColor(Qt::white) << selection << false << QColor(Qt::white);
        QTest::newRow("clear") << QColor(Qt::transparent) << selection << false << list;
        // A default QColor is invalid, which here stands for a background that was never set.
        QTest::newRow("none") << QColor() << selection << false << list;
        // The list's red is expected, not the row's white: the selection colour takes the place of
        // the row's own background and is not painted over it.
        QTest::newRow("selected, clear selection") << QColor(Qt::white) << QColor(Qt::transparent) << true << list;
        QTest::newRow("selected over a clear row") << QColor(Qt::transparent) << selection << true << selection;
        QTest::newRow("selected, no selection colour") << QColor(Qt::transparent) << QColor() << true << list;
    }
    void rowsShowTheListThroughAClearBackground()
    {
        QFETCH(QColor, background);
        QFETCH(QColor, selectedBackground);
        QFETCH(bool, selected);
        QFETCH(QColor, shown);

        TableView table;
        Rows rows(3);
        show(table, rows);
        // Red is used by none of the rows, so a red pixel can only come from the list behind them.
        View::setBackgroundColor(table.viewport(), Qt::red);
        TableViewCell *cell = table.cellForRowAtIndexPath(IndexPath(0, 1));
        cell->setBackgroundColor(background);
        cell->setSelectedBackgroundColor(selectedBackground);
        cell->setSelected(selected);
        // Inside the row's label, right of its text.
        const QPoint point = cell->mapTo(&table, QPoint(300, 5));
        // The pixel is read from the screen, where cell and list are already combined; a grab of
        // the cell alone could not show the list's colour through it. Painting happens later in
        // the event loop, so the comparison is retried until it holds or times out.
        QTRY_COMPARE(table.screen()->grabWindow(table.winId()).toImage().pixelColor(point), shown);
    }

    void swipeActionsOpenByDragAndRunTheirCallback()
    {
        TableView table;
        Rows rows(20);
        show(table, rows);
        QWidget *viewport = table.viewport();
        // Row 3 covers 132 to 175, so y is 152, near its middle.
        const int y = 44 * 3 + 20;
        drag(viewport, QPoint(300, y), QPoint(100, y));
        QCOMPARE(table.indexPathForSwipedRow(), IndexPath(0, 3));
        SwipeActionsView *actions = table.swipeActionsView();
        auto *cell = static_cast<TableViewCell *>(table.cellForRowAtIndexPath(IndexPath(0, 3)));
        // Leftward movement is negative, and an open row is shifted by exactly the width of its
        // actions.
        QCOMPARE(cell->swipeOffset(), -actions->fullWidth());
        QVERIFY(actions->isVisible());
        // QRect::right() is the last column inside the rectangle, so flush with the edge means
        // width - 1.
        QCOMPARE(actions->geometry().right(), viewport->width() - 1);
        QCOMPARE(actions->geometry().top(), cell->geometry().top());
        QCOMPARE(rows.selections, QList<QString>());

        // The first action sits at the right edge; tapping it closes the row and reports it.
        const QList<QRect> rects = actions->actionRects();
        QVERIFY(rects[0].left() > rects[1].left());
        QTest::mouseClick(actions, Qt::LeftButton, {}, rects[0].center());
        QCOMPARE(rows.swipeTaps, QList<IndexPath>{IndexPath(0, 3)});
        // A default IndexPath means that no row is open.
        QCOMPARE(table.indexPathForSwipedRow(), IndexPath());
        QCOMPARE(cell->swipeOffset(), 0);
        QVERIFY(!actions->isVisible());

        // A short drag slides back; a tap elsewhere closes open actions without selecting.
        drag(viewport, QPoint(300, y), QPoint(280, y));
        QCOMPARE(table.indexPathForSwipedRow(), IndexPath());
        table.showSwipeActionsForRowAtIndexPath(IndexPath(0, 5));
        QCOMPARE(table.cellForRowAtIndexPath(IndexPath(0, 5))->swipeOffset(), -actions->fullWidth());
        // The tap falls on row 0 while row 5 is open. It is used up by closing the actions, so it
        // must not select row 0 as well.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(50, 10));
        QCOMPARE(table.indexPathForSwipedRow(), IndexPath());
        QCOMPARE(rows.selections, QList<QString>());

        // Rows without actions scroll instead.
        rows.swipeable = false;
        drag(viewport, QPoint(300, y), QPoint(100, y));
        QCOMPARE(table.indexPathForSwipedRow(), IndexPath());
    }

    void swipeActionCallbackMayReloadTheTable()
    {
        TableView table;
        Rows rows(20);
        show(table, rows);
        table.showSwipeActionsForRowAtIndexPath(IndexPath(0, 0));
        SwipeActionsView *actions = table.swipeActionsView();
        rows.swipeTaps.clear();
        // Takes the usual actions and swaps just the first handler, the one at the right edge that
        // the click below hits.
        QList<SwipeAction> deleting = rows.trailingSwipeActionsForRowAtIndexPath(&table, IndexPath(0, 0));
        // The handler runs in the middle of the click, so the table gets rebuilt while the actions
        // view is still handling its own event.
        deleting[0].handler = [&](const IndexPath &indexPath) {
            rows.rows.removeAt(indexPath.row());
            table.reloadData();
        };
        actions->setActions(deleting);
        QTest::mouseClick(actions, Qt::LeftButton, {}, actions->actionRects()[0].center());
        QCOMPARE(table.numberOfRowsInSection(0), 19);
        // Value 0 is gone, so row 0 now shows the item that was numbered 1.
        QCOMPARE(static_cast<RowCell *>(table.cellForRowAtIndexPath(IndexPath(0, 0)))->label->text(), "1");
    }

    void insertsAndDeletesRowsKeepingTheOtherCells()
    {
        TableView table;
        Rows rows(10);
        show(table, rows);
        TableViewCell *three = table.cellForRowAtIndexPath(IndexPath(0, 3));
        TableViewCell *one = table.cellForRowAtIndexPath(IndexPath(0, 1));
        table.selectRowAtIndexPath(IndexPath(0, 4));

        // The source changes first: the table compares its old count less the deletions with what
        // the source reports.
        rows.rows.removeAt(1);
        table.deleteRowsAtIndexPaths({IndexPath(0, 1)});
        QCOMPARE(table.numberOfRowsInSection(0), 9);
        // Deleting row 1 moves row 3 to row 2 with the very same cell, and the selection goes
        // along from row 4 to row 3.
        QCOMPARE(table.cellForRowAtIndexPath(IndexPath(0, 2)), three);
        QCOMPARE(three->geometry().top(), 2 * 44);
        QCOMPARE(table.indexPathForSelectedRow(), IndexPath(0, 3));
        // The deleted row's cell may be reused, but it must no longer stand for row 1.
        QVERIFY(!table.visibleCells().contains(one) || table.indexPathForCell(one) != IndexPath(0, 1));

        rows.rows.insert(0, -1);
        rows.rows.insert(1, -2);
        // The paths name the positions after the insertion and come in descending order to show
        // that order does not matter. Two rows above push the kept cell from 2 to 4 and the
        // selection from 3 to 5.
        table.insertRowsAtIndexPaths({IndexPath(0, 1), IndexPath(0, 0)});
        QCOMPARE(table.cellForRowAtIndexPath(IndexPath(0, 4)), three);
        QCOMPARE(static_cast<RowCell *>(table.cellForRowAtIndexPath(IndexPath(0, 0)))->label->text(), "-1");
        QCOMPARE(static_cast<RowCell *>(table.cellForRowAtIndexPath(IndexPath(0, 1)))->label->text(), "-2");
        QCOMPARE(table.indexPathForSelectedRow(), IndexPath(0, 5));
        QCOMPARE(table.indexPathsForVisibleRows().size(), 11);

        // Counts that do not add up reload everything instead of guessing.
        rows.rows.append(99);
        // Besides keeping the warning out of the log, this makes the test fail if the warning
        // never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("counts do not match"));
        table.deleteRowsAtIndexPaths({IndexPath(0, 0)});
        QCOMPARE(table.numberOfRowsInSection(0), 12);
        QCOMPARE(static_cast<RowCell *>(table.cellForRowAtIndexPath(IndexPath(0, 11)))->label->text(), "99");
    }

    // A list paged a page at a time: each appended page costs what it adds, and the rows stand where a
    // reload of every row would put them.
    void appendedPagesLayOutAsAReloadWould_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<bool>("titled");
        QTest::newRow("from empty") << 0 << 20 << false;
        QTest::newRow("onto a screenful") << 20 << 20 << false;
        QTest::newRow("single rows") << 5 << 1 << false;
        QTest::newRow("with header and footer") << 20 << 20 << true;
    }
    void appendedPagesLayOutAsAReloadWould()
    {
        QFETCH(int, first);
        QFETCH(int, pageSize);
        QFETCH(bool, titled);
        TableView paged;
        PagedRows rows(first);
        rows.titled = titled;
        show(paged, rows);
        const QList<TableViewCell *> cells = paged.visibleCells();
        for (int page = 0; page < 50; ++page) {
            rows.heightQueries = 0;
            QList<IndexPath> added;
            for (int i = 0; i < pageSize; ++i) {
                // The path is taken before the append, when the list's size is the row the new
                // item will get.
                added.append(IndexPath(0, int(rows.rows.size())));
                rows.rows.append(int(rows.rows.size()));
            }
            paged.insertRowsAtIndexPaths(added);
            // Measuring the new rows and no others keeps a page's cost independent of the rows
            // already there; asking again for earlier heights would show as a larger count.
            QCOMPARE(rows.heightQueries, pageSize);
        }
        // Twenty rows are six rounds of 120 plus 30 and 40, or 790 points, which already fills the
        // viewport. The cases starting with 0 or 5 rows do not, so they do need new cells.
        if (first > 15)
            QCOMPARE(paged.visibleCells(), cells); // rows off screen made no cells

        TableView reloaded;
        // Built with the final count, it holds the same values as the paged list and so the same
        // heights, but is laid out in a single reload.
        PagedRows all(int(rows.rows.size()));
        all.titled = titled;
        show(reloaded, all);
        QCOMPARE(paged.contentSize(), reloaded.contentSize());
        for (int row = 0; row < rows.rows.size(); ++row)
            QCOMPARE(paged.rectForRowAtIndexPath(IndexPath(0, row)), reloaded.rectForRowAtIndexPath(IndexPath(0, row)));
        // At the end of the list, any error in the height added by the pages would show up as
        // different visible rows.
        paged.verticalScrollBar()->setValue(paged.verticalScrollBar()->maximum());
        reloaded.verticalScrollBar()->setValue(reloaded.verticalScrollBar()->maximum());
        QCOMPARE(paged.indexPathsForVisibleRows(), reloaded.indexPathsForVisibleRows());
    }

    void sectionHeadersStayAtTheTopWhileTheirRowsScroll()
    {
        class Sections : public Rows
        {
        public:
            using Rows::Rows;
            int numberOfSectionsInTableView(TableView *) override { return 3; }
            QString titleForHeaderInSection(TableView *, int section) override
            {
                // The middle section has no title, which tests that the rows of section 1 follow
                // those of section 0 directly, with no gap for a header.
                return section == 1 ? QString() : QStringLiteral("Section %1").arg(section);
            }
        };
        TableView table;
        Sections rows(30);
        show(table, rows);
        // Three sections of 1320 points and two headers of 28 make 4016.
        QCOMPARE(table.contentSize().height(), 3 * 30 * 44 + 2 * 28);
        QCOMPARE(table.rectForRowAtIndexPath(IndexPath(1, 0)).top(), 28 + 30 * 44);
        auto *header = qobject_cast<QLabel *>(table.headerViewForSection(0));
        QVERIFY(header);
        QCOMPARE(header->text(), "Section 0");
        QCOMPARE(header->textFormat(), Qt::PlainText);
        table.setContentOffset(QPoint(0, 300));
        // Scrolled with its section, the header would stand at -300; it is held at the top
        // instead.
        QCOMPARE(header->geometry().top(), 0);
        QCOMPARE(table.headerViewForSection(1), nullptr);
        // The last rows of a section push its header up.
        table.setContentOffset(QPoint(0, 30 * 44 + 10));
        QCOMPARE(header->geometry().top(), -10);
        // Section 2 starts at 2668 and the offset is 2768, so its header is 100 points past its
        // own place and is held at the top.
        table.setContentOffset(QPoint(0, 2 * 30 * 44 + 28 + 100));
        QCOMPARE(table.headerViewForSection(2)->geometry().top(), 0);
    }

    void tableHeaderViewScrollsWithTheRowsAndAddsItsHeight()
    {
        TableView table;
        Rows rows(30);
        show(table, rows);
        QWidget owner;
        auto *first = new QWidget(&owner);
        // The height of 120 is kept, while the width of 10 gives way to that of the viewport.
        first->resize(10, 120);
        table.setTableHeaderView(first);
        QCOMPARE(table.contentSize().height(), 120 + 30 * 44);
        QCOMPARE(table.rectForRowAtIndexPath(IndexPath(0, 0)).top(), 120);
        QCOMPARE(first->geometry(), QRect(0, 0, table.viewport()->width(), 120));
        table.setContentOffset(QPoint(0, 50));
        QCOMPARE(first->geometry().top(), -50);
        // The point is relative to the viewport: 75 plus the offset of 50 is 125 in the content,
        // five points into row 0, which starts at 120.
        QCOMPARE(table.indexPathForRowAtPoint(QPoint(10, 75)), IndexPath(0, 0));

        // A replacement takes the place; the first goes back to its owner, hidden.
        auto *second = new QWidget(&owner);
        second->resize(10, 40);
        table.setTableHeaderView(second);
        QCOMPARE(first->parentWidget(), &owner);
        QVERIFY(first->isHidden());
        QCOMPARE(table.contentSize().height(), 40 + 30 * 44);
        // Null takes the header away, its height with it, and returns the view to its owner like a
        // replacement does.
        table.setTableHeaderView(nullptr);
        QCOMPARE(table.contentSize().height(), 30 * 44);
        QCOMPARE(second->parentWidget(), &owner);
    }

    void automaticRowsTakeTheHeightTheirContentAsks()
    {
        TableView table;
        table.setRowHeight(TableView::automaticDimension);
        // The estimate matches none of the real heights of 51, 61 and 71, so a row left unmeasured
        // would fail the checks.
        table.setEstimatedRowHeight(60);
        Tall rows(3);
        show(table, rows);
        // Each row is its content and the separator under it.
        QCOMPARE(table.rectForRowAtIndexPath(IndexPath(0, 0)).height(), 51);
        QCOMPARE(table.rectForRowAtIndexPath(IndexPath(0, 2)).height(), 71);
        QCOMPARE(table.cellForRowAtIndexPath(IndexPath(0, 1))->geometry().top(), 51);
        QCOMPARE(table.contentSize().height(), 51 + 61 + 71);
    }

    void automaticRowsOnScreenKeepTheirHeightWhenTheWidthChanges()
    {
        TableView table;
        table.setRowHeight(TableView::automaticDimension);
        table.setEstimatedRowHeight(60);
        Tall rows(3);
        show(table, rows);
        // The cells stay; their rows are measured again at the new width, not set back to the estimate.
        table.resize(300, 667);
        QCOMPARE(table.rectForRowAtIndexPath(IndexPath(0, 0)).height(), 51);
        QCOMPARE(table.rectForRowAtIndexPath(IndexPath(0, 2)).height(), 71);
        QCOMPARE(table.cellForRowAtIndexPath(IndexPath(0, 2))->geometry().top(), 51 + 61);
        QCOMPARE(table.contentSize().height(), 51 + 61 + 71);
    }

    // Rows made while the list is hidden, then at its new size by a rendering of the window (a fade, a picture),
    // are on the window's picture once the list shows, as each row draws itself.
    void rowsMadeHiddenAndResizedAreDrawnOnceShown()
    {
        QWidget window;
        window.resize(375, 667);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *table = new TableView(&window);
        table->hide();
        Rows rows(30);
        table->registerCell<RowCell>("row");
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        table->resize(260, 290);
        // Cells are made here while nothing is visible, at 290 points high, which has room for
        // seven rows at most.
        table->reloadData();
        table->setGeometry(0, 0, 375, 667);
        // Rendering the window can bring the hidden table's pending layout up to date before it
        // has ever been shown.
        window.grab();
        table->show();
        // The texts of the rows shown that the window's picture does not hold yet.
        const auto notOnScreen = [&] {
            const QImage onScreen = window.screen()->grabWindow(window.winId()).toImage();
            QStringList texts;
            for (RowCell *cell : shownCells(*table)) {
                // The scroll indicator lies over the rows' right edge; the last row runs past the window's bottom.
                const QRect rect =
                    QRect(cell->mapTo(&window, QPoint(0, 0)), cell->size() - QSize(10, 0)).intersected(window.rect());
                // QImage treats pictures of different formats as unequal, so the drawn cell is
                // converted to the format of the screen picture first.
                const QImage drawn = cell->grab().toImage().convertToFormat(onScreen.format());
                // The same clipped area is cut from both pictures; moving it back to the origin
                // turns window coordinates into the cell's own.
                if (onScreen.copy(rect) != drawn.copy(rect.translated(-rect.topLeft())))
                    texts.append(cell->label->text());
            }
            return texts;
        };
        // With no cells shown the list of missing texts would be empty too and prove nothing. More
        // than ten also shows that the rows fill the new height, not the old one.
        QVERIFY(shownCells(*table).size() > 10);
        // The whole comparison is repeated while the screen catches up, and a failure names the
        // first text that is still missing.
        QTRY_COMPARE(notOnScreen(), QStringList());
    }

    void emptyStateShowsWhileTheListHasNoRows()
    {
        TableView table;
        Rows rows(0);
        EmptyState empty;
        table.setEmptyDataSetSource(&empty);
        table.setEmptyDataSetDelegate(&empty);
        show(table, rows);
        QVERIFY(table.isEmptyDataSetVisible());
        EmptyDataSetView *overlay = table.emptyDataSetView();
        QCOMPARE(overlay->geometry(), table.viewport()->geometry());
        QCOMPARE(overlay->titleLabel()->text(), "<b>Sem movimentos</b>");
        // The title contains tags on purpose, to check that they are shown as typed.
        QCOMPARE(overlay->titleLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(overlay->descriptionLabel()->text(), "Tente mais tarde");
        QTest::mouseClick(overlay->button(), Qt::LeftButton);
        QCOMPARE(empty.taps, 1);

        rows.rows = {1, 2};
        table.reloadData();
        QVERIFY(!table.isEmptyDataSetVisible());
        rows.rows.clear();
        // The empty state has to return after a deletion as well, not just after a reload. The
        // list is already cleared, so the counts agree at zero.
        table.deleteRowsAtIndexPaths({IndexPath(0, 0), IndexPath(0, 1)});
        QVERIFY(table.isEmptyDataSetVisible());

        // The delegate may forbid it; a custom view replaces the standard content.
        empty.allowed = false;
        table.reloadData();
        QVERIFY(!table.isEmptyDataSetVisible());
        empty.allowed = true;
        QWidget custom;
        // Read again at the next reload, when the widget becomes a child of the overlay and the
        // standard labels are hidden.
        empty.customView = &custom;
        table.reloadData();
        QVERIFY(table.isEmptyDataSetVisible());
        QCOMPARE(custom.parentWidget(), overlay);
        QVERIFY(custom.isVisible());
        QVERIFY(!overlay->titleLabel()->isVisible());
        // A parent deletes its children, so this widget on the stack is taken out of the overlay
        // and its lifetime is left to this scope.
        custom.setParent(nullptr);
    }
};

NORVIK_TEST_MAIN(TestTableView)
} // namespace TestTableViewScope
#include "TestTableView.moc"
