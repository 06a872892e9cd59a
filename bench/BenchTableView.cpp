// Builds a list of 100,000 rows and scrolls it from top to bottom in 500 even jumps, painting every stop: our
// TableView, whose rows get cells from the reuse queue, against a QListWidget holding the same rows. The
// QListWidget carries an item widget per row, because our rows are widgets too (the platform's two-label cell); its
// plain-item form, which paints text through a delegate and has no widgets at all, is measured as well for scale. Each
// list runs in a child process of its own, so that its peak memory is its own: the growth of the resident set (VmHWM at
// the end less VmRSS before the list was built). Prints the figures and the ratios (ours / theirs; below 1 is better).
// Then paging: 20,000 rows arriving 20 at a time, each page appended at the end while the list shows its
// bottom (as a screen pages when its last row shows), painted after each page; our TableView told of the new
// rows against a QListWidget of plain items given them.
// Timed figures move with the machine's load: our table and the plain items are each run five times in turn, and
// their medians compared; the scroll is also counted in instructions under callgrind (when
// valgrind is installed), our table against the plain items, which a busy machine does not move.

#include "CallgrindCounts.h"
#include "ResidentMemory.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/lists/TableViewDataSource.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QScrollBar>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>

namespace {

constexpr int rowCount = 100'000;
constexpr int rowHeight = 44;
constexpr int scrollStops = 500;
// Runs of our table and of the plain items, taken in turn, whose medians are compared.
constexpr int timedRounds = 5;
constexpr int pagedRows = 20'000;
constexpr int pageSize = 20;
const QSize windowSize(375, 667);

struct Row
{
    QString title;
    QString amount;
};

QList<Row> makeRows()
{
    QList<Row> rows;
    rows.reserve(rowCount);
    for (int row = 0; row < rowCount; ++row)
        rows.append({QStringLiteral("Transferência %1").arg(row),
                     QStringLiteral("%1,%2").arg(row % 9973).arg(row % 100, 2, 10, QLatin1Char('0'))});
    return rows;
}

// The row as both lists show it: the platform's own two-label cell, a title over an amount.
class RowCell : public TableViewCell
{
public:
    RowCell() : TableViewCell(Style::Subtitle, QStringLiteral("row")) {}
    void show(const Row &row)
    {
        textLabel()->setText(row.title);
        detailTextLabel()->setText(row.amount);
    }
};

class Rows : public TableViewDataSource
{
public:
    explicit Rows(const QList<Row> &rows, qsizetype shown = -1) : m_rows(rows), m_shown(shown < 0 ? rows.size() : shown)
    {
    }
    int numberOfRowsInSection(TableView *, int) override { return int(m_shown); }
    // The next page arrives: the rows it adds.
    QList<IndexPath> showPage()
    {
        QList<IndexPath> added;
        for (; added.size() < pageSize && m_shown < m_rows.size(); ++m_shown)
            added.append(IndexPath(0, int(m_shown)));
        return added;
    }
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override
    {
        auto *cell = static_cast<RowCell *>(tableView->dequeueReusableCell("row", indexPath));
        cell->show(m_rows[indexPath.row()]);
        return cell;
    }

private:
    const QList<Row> &m_rows;
    qsizetype m_shown;
};

// From the top to the bottom in even jumps, each stop finished as one turn of the event loop would (the posted
// layout and update requests) and painted; returns the milliseconds. (A page at a time would take the
// QListWidget with item widgets about ten minutes: it moves every one of its 100,000 widgets at each step.)
double scrollToBottom(QAbstractScrollArea &list)
{
    QScrollBar *bar = list.verticalScrollBar();
    QElapsedTimer timer;
    timer.start();
    for (int stop = 0; stop < scrollStops; ++stop) {
        bar->setValue(int(qint64(bar->maximum()) * stop / (scrollStops - 1)));
        QCoreApplication::sendPostedEvents();
        list.viewport()->repaint();
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

// One list of the rows, shown, exposed and painted once: "table", "widgets" (an item widget per row) or "items".
struct ShownList
{
    std::unique_ptr<Rows> dataSource;
    std::unique_ptr<QAbstractScrollArea> list;
};

ShownList showList(const QString &side, const QList<Row> &rows)
{
    ShownList shown;
    if (side == "table") {
        auto *table = new TableView;
        shown.dataSource = std::make_unique<Rows>(rows);
        table->registerCell<RowCell>("row");
        table->setRowHeight(rowHeight);
        table->setDataSource(shown.dataSource.get());
        shown.list.reset(table);
    } else {
        auto *widget = new QListWidget;
        widget->setUniformItemSizes(true);
        widget->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        for (const Row &row : rows) {
            auto *item = new QListWidgetItem(widget);
            item->setSizeHint(QSize(windowSize.width(), rowHeight));
            if (side == "items") {
                item->setText(row.title + QLatin1Char('\t') + row.amount);
            } else {
                auto *cell = new RowCell;
                cell->show(row);
                widget->setItemWidget(item, cell);
            }
        }
        shown.list.reset(widget);
    }
    shown.list->resize(windowSize);
    shown.list->show();
    // Painting only reaches the screen once the window is exposed.
    while (!shown.list->windowHandle()->isExposed())
        QCoreApplication::processEvents();
    shown.list->viewport()->repaint();
    return shown;
}

// One list in this process: prints "build-ms scroll-ms memory-kb".
int runSide(const QString &side)
{
    const qint64 before = residentKb("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    const QList<Row> rows = makeRows();
    const ShownList shown = showList(side, rows);
    const double buildMs = double(timer.nsecsElapsed()) / 1e6;
    const double scrollMs = scrollToBottom(*shown.list);
    std::printf("%.1f %.1f %lld\n", buildMs, scrollMs, static_cast<long long>(residentKb("VmHWM:") - before));
    return 0;
}

#ifdef NORVIK_CALLGRIND
// Run under callgrind: our table and the plain items each built, then their scroll counted alone. (The item
// widgets are left out: building 100,000 widgets under callgrind takes too long.)
int countInstructions()
{
    const QList<Row> rows = makeRows();
    for (const char *side : {"table", "items"}) {
        const ShownList shown = showList(QString::fromLatin1(side), rows);
        CALLGRIND_DUMP_STATS_AT("build");
        scrollToBottom(*shown.list);
        CALLGRIND_DUMP_STATS_AT(qPrintable(QStringLiteral("%1 scroll").arg(QLatin1String(side))));
    }
    return 0;
}
#endif

// Pages of rows appended at the bottom while the list shows it, each painted: prints the milliseconds of
// processor time the thread spent, which a busy machine's other work does not add to.
int runPaging(const QString &side)
{
    const QList<Row> rows = makeRows().mid(0, pagedRows);
    std::unique_ptr<QAbstractScrollArea> list;
    Rows dataSource(rows, 0);
    std::function<bool()> nextPage;
    if (side == "page-table") {
        auto *table = new TableView;
        table->registerCell<RowCell>("row");
        table->setRowHeight(rowHeight);
        table->setDataSource(&dataSource);
        list.reset(table);
        nextPage = [table, &dataSource] {
            table->insertRowsAtIndexPaths(dataSource.showPage());
            return table->numberOfRowsInSection(0) < pagedRows;
        };
    } else {
        auto *widget = new QListWidget;
        widget->setUniformItemSizes(true);
        widget->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        list.reset(widget);
        nextPage = [widget, &rows] {
            for (int i = 0; i < pageSize && widget->count() < rows.size(); ++i) {
                const Row &row = rows[widget->count()];
                auto *item = new QListWidgetItem(row.title + QLatin1Char('\t') + row.amount, widget);
                item->setSizeHint(QSize(windowSize.width(), rowHeight));
            }
            return widget->count() < rows.size();
        };
    }
    list->resize(windowSize);
    list->show();
    while (!list->windowHandle()->isExposed())
        QCoreApplication::processEvents();
    const auto threadMs = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
    };
    const double start = threadMs();
    bool more = true;
    while (more) {
        more = nextPage();
        // The item view lays its items out on a zero timer: one turn of the event loop for both.
        QCoreApplication::processEvents();
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        list->viewport()->repaint();
    }
    std::printf("%.1f\n", threadMs() - start);
    return 0;
}

struct Figures
{
    double buildMs = 0;
    double scrollMs = 0;
    double memoryKb = 0;
};

// The figures a child process printed for one side.
QList<QByteArray> childFigures(const QString &side, qsizetype count)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {side});
    child.waitForFinished(-1);
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (child.exitCode() != 0 || fields.size() != count) {
        std::fprintf(stderr, "BenchTableView: the %s run failed\n", qPrintable(side));
        std::exit(1);
    }
    return fields;
}

Figures runChild(const QString &side)
{
    const QList<QByteArray> fields = childFigures(side, 3);
    return {fields[0].toDouble(), fields[1].toDouble(), fields[2].toDouble()};
}

// Each figure's median over the runs.
Figures medians(const QList<Figures> &runs)
{
    const auto median = [&runs](double Figures::*field) {
        QList<double> values;
        for (const Figures &run : runs)
            values.append(run.*field);
        std::sort(values.begin(), values.end());
        return values.at(values.size() / 2);
    };
    return {median(&Figures::buildMs), median(&Figures::scrollMs), median(&Figures::memoryKb)};
}

// Our table and the plain items, each first in every other round: a child lands on whichever core is free, and
// cores of a shared machine differ in speed.
std::pair<Figures, Figures> alternately(const QString &ours, const QString &theirs)
{
    QList<Figures> oursRuns, theirsRuns;
    for (int round = 0; round < timedRounds; ++round) {
        if (round % 2 == 0)
            oursRuns.append(runChild(ours));
        theirsRuns.append(runChild(theirs));
        if (round % 2 == 1)
            oursRuns.append(runChild(ours));
    }
    return {medians(oursRuns), medians(theirsRuns)};
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#ifdef NORVIK_CALLGRIND
    if (argc > 1 && qstrcmp(argv[1], countingArgument) == 0)
        return countInstructions();
#endif
    if (argc > 1) {
        const QString side = QString::fromLocal8Bit(argv[1]);
        return side.startsWith(QStringLiteral("page-")) ? runPaging(side) : runSide(side);
    }

    const auto [table, items] = alternately(QStringLiteral("table"), QStringLiteral("items"));
    const Figures widgets = runChild("widgets");
    std::printf("BenchTableView: %d rows of %d points in a %dx%d window, scrolled top to bottom in %d stops\n",
                rowCount, rowHeight, windowSize.width(), windowSize.height(), scrollStops);
    std::printf("  %-36s %10s %10s %12s\n", "", "build ms", "scroll ms", "peak MB");
    const auto line = [](const char *name, const Figures &f) {
        std::printf("  %-36s %10.1f %10.1f %12.1f\n", name, f.buildMs, f.scrollMs, f.memoryKb / 1024);
    };
    line("TableView (reuse queue)", table);
    line("QListWidget, an item widget per row", widgets);
    line("QListWidget, plain items", items);
    std::printf("  ratio against item widgets: build %.3f, scroll %.3f, memory %.3f\n", table.buildMs / widgets.buildMs,
                table.scrollMs / widgets.scrollMs, table.memoryKb / widgets.memoryKb);
    std::printf("  ratio against plain items:  build %.3f, scroll %.3f, memory %.3f\n", table.buildMs / items.buildMs,
                table.scrollMs / items.scrollMs, table.memoryKb / items.memoryKb);
    const double pagedTable = childFigures(QStringLiteral("page-table"), 1).first().toDouble();
    const double pagedItems = childFigures(QStringLiteral("page-items"), 1).first().toDouble();
    std::printf("  paging %d rows %d at a time, shown at the bottom (processor ms): TableView %.1f, QListWidget plain "
                "items %.1f\n",
                pagedRows, pageSize, pagedTable, pagedItems);
    std::printf("table scroll against item widgets: %.3f (below 1 is better)\n", table.scrollMs / widgets.scrollMs);
    std::printf("table memory against item widgets: %.3f (below 1 is better)\n", table.memoryKb / widgets.memoryKb);
    std::printf("list append by pages against QListWidget: %.3f (target at most 1)\n", pagedTable / pagedItems);
    std::printf("table scroll against plain items, time: %.3f (target at most 0.40)\n",
                table.scrollMs / items.scrollMs);
    const QString tableScroll = QStringLiteral("table scroll");
    const QString itemsScroll = QStringLiteral("items scroll");
    if (const auto counts = callgrindCounts({tableScroll, itemsScroll})) {
        std::printf("table scroll against plain items, instructions: %.3f (target at most 0.40; TableView %.0f, "
                    "plain items %.0f)\n",
                    counts->value(tableScroll) / counts->value(itemsScroll), counts->value(tableScroll),
                    counts->value(itemsScroll));
    } else {
        std::printf("table scroll instructions: not counted (valgrind missing or its run failed)\n");
    }
    return 0;
}
