// The account movements screen's own page-append path (the function its reply handler calls) fed 250 pages of
// 20 pre-parsed movements (5,000 rows), then scrolled from top to bottom in 250 painted stops; against a
// QListWidget holding the same rows as item widgets of the same look (a movement cell per row), given the same
// pages. Each list runs in a child process of its own, so that its peak memory is its own: the growth of the
// resident set. Prints the time of the page appended at 5,000 loaded rows, the total of paging and scrolling
// (processor ms of the thread), the peak memory, and the ratios (ours / theirs; below 1 is better).

#include "ResidentMemory.h"
#include "client/models/accounts/AccountMovementsWrapper.h"
#include "client/models/accounts/MovementWrapper.h"
#include "client/session/SessionCalls.h"
#include "features/accounts/MovementCell.h"
#include "features/accounts/screens/AccountMovementsListViewController.h"
#include "platform/lists/TableView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QProcess>
#include <QScrollBar>
#include <QWindow>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {

constexpr int pageCount = 250;
constexpr int pageSize = 20;
// Must stay above 1, because scrollToBottom divides by scrollStops - 1.
constexpr int scrollStops = 250;
const QSize windowSize(375, 667);

// Builds the same rows for both lists: the row number n runs on across pages, so page 2, row 5 is
// n = 45 and the last row is n = 4999.
QList<std::shared_ptr<AccountMovementsWrapper>> makePages()
{
    QList<std::shared_ptr<AccountMovementsWrapper>> pages;
    const QDateTime start(QDate(2024, 5, 9), QTime(10, 0));
    for (int page = 0; page < pageCount; ++page) {
        auto wrapper = std::make_shared<AccountMovementsWrapper>();
        for (int row = 0; row < pageSize; ++row) {
            const int n = page * pageSize + row;
            auto movement = std::make_shared<MovementWrapper>();
            movement->identifier = QStringLiteral("M%1").arg(n);
            movement->movementDescription = QStringLiteral("Transferência %1").arg(n);
            // Every third row is a credit and the rest carry a minus; the decimals are n % 100
            // padded to two digits. So n = 1233 gives "1233.33" and n = 1234 gives "-1234.34".
            movement->amount = QStringLiteral("%1%2.%3")
                                   .arg(n % 3 ? QStringLiteral("-") : QString())
                                   .arg(n % 9973)
                                   .arg(n % 100, 2, 10, QLatin1Char('0'));
            movement->balanceCurrency = QStringLiteral("MZN");
            // Each row is one hour older than the one before, so the pages run from newest to
            // oldest.
            movement->date = start.addSecs(-3600LL * n);
            wrapper->movements.append(movement);
        }
        // False on the last page alone: at page 249, 250 < 250 fails.
        wrapper->hasMore = page + 1 < pageCount;
        pages.append(wrapper);
    }
    return pages;
}

// Counts the processor time of the calling thread only, so waiting and other processes add
// nothing; only differences between two calls mean anything.
double threadMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The widget must be a top-level one: show() then gives it the window handle that the loop reads.
// Events have to be processed here, since exposure arrives as an event.
void waitForExposure(QWidget *widget)
{
    widget->resize(windowSize);
    widget->show();
    while (!widget->windowHandle()->isExposed())
        QCoreApplication::processEvents();
}

void scrollToBottom(QAbstractScrollArea &list)
{
    QScrollBar *bar = list.verticalScrollBar();
    for (int stop = 0; stop < scrollStops; ++stop) {
        // Stop 0 gives 0 and stop 249 gives exactly the maximum. The product is taken in 64 bits
        // so that a tall list cannot overflow int before the division. The maximum is read again
        // at each stop, in case the range changes on the way.
        bar->setValue(int(qint64(bar->maximum()) * stop / (scrollStops - 1)));
        QCoreApplication::sendPostedEvents();
        // repaint() paints at once, where update() could merge several stops into one paint.
        list.viewport()->repaint();
    }
}

// One side in this process: prints "last-append-ms total-ms memory-kb".
int runSide(const QString &side)
{
    const QList<std::shared_ptr<AccountMovementsWrapper>> pages = makePages();
    // Read after the pages are built, so that the movements shared by both sides stay out of the
    // growth printed at the end.
    const qint64 before = residentKb("VmRSS:");
    double lastAppendMs = 0;
    double totalMs = 0;
    if (side == "screen") {
        AccountMovementsListViewController screen(*SessionCalls::shared());
        waitForExposure(&screen);
        screen.loadViewIfNeeded();
        // Lets the events left over from showing and loading run before the clock starts.
        QCoreApplication::processEvents();
        const double start = threadMs();
        for (const auto &page : pages) {
            const double pageStart = threadMs();
            screen.appendPage(page);
            QCoreApplication::sendPostedEvents();
            screen.tableView()->viewport()->repaint();
            // Overwritten on each pass, so what remains is the last page, which takes the list
            // from 4,980 rows to 5,000.
            lastAppendMs = threadMs() - pageStart;
        }
        scrollToBottom(*screen.tableView());
        totalMs = threadMs() - start;
    } else {
        // Any argument other than "screen" ends up here.
        QListWidget list;
        list.setUniformItemSizes(true);
        list.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        waitForExposure(&list);
        const double start = threadMs();
        for (const auto &page : pages) {
            const double pageStart = threadMs();
            for (const auto &movement : page->movements) {
                // Constructing the item with the list as parent also appends it, and the list then
                // owns it.
                auto *item = new QListWidgetItem(&list);
                // The item has no text to size it, so the row takes its height from this hint.
                item->setSizeHint(QSize(windowSize.width(), MovementCell::rowHeight));
                auto *cell = new MovementCell;
                cell->setMov(movement);
                // The list takes ownership of the cell, so nothing here deletes it.
                list.setItemWidget(item, cell);
            }
            QCoreApplication::processEvents();
            list.viewport()->repaint();
            lastAppendMs = threadMs() - pageStart;
        }
        scrollToBottom(list);
        totalMs = threadMs() - start;
    }
    // runChild splits this line on spaces and accepts exactly three fields, so nothing else may go
    // to standard output in a child.
    std::printf("%.3f %.1f %lld\n", lastAppendMs, totalMs, static_cast<long long>(residentKb("VmHWM:") - before));
    return 0;
}

// The fields keep the order of the child's output line, as runChild fills them by position.
struct Figures
{
    double lastAppendMs = 0;
    double totalMs = 0;
    double memoryKb = 0;
};

// Starts this same program again with the side as its argument and blocks until it ends, with no
// time limit.
Figures runChild(const QString &side)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {side});
    child.waitForFinished(-1);
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    // A child that could not be started leaves no output, which the field count catches.
    if (child.exitCode() != 0 || fields.size() != 3) {
        std::fprintf(stderr, "BenchMovementList: the %s run failed\n", qPrintable(side));
        std::exit(1);
    }
    return {fields[0].toDouble(), fields[1].toDouble(), fields[2].toDouble()};
}

} // namespace

int main(int argc, char **argv)
{
    // Set before QApplication is constructed, which is when Qt picks its platform; the children
    // inherit it. A platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1)
        return runSide(QString::fromLocal8Bit(argv[1]));

    // The children run one after the other, so they do not compete for the processor.
    const Figures screen = runChild(QStringLiteral("screen"));
    const Figures widgets = runChild(QStringLiteral("widgets"));
    std::printf("BenchMovementList: %d pages of %d movements appended, then scrolled in %d painted stops\n", pageCount,
                pageSize, scrollStops);
    std::printf("  %-40s %16s %12s %10s\n", "", "last append ms", "total ms", "peak MB");
    const auto line = [](const char *name, const Figures &f) {
        std::printf("  %-40s %16.3f %12.1f %10.1f\n", name, f.lastAppendMs, f.totalMs, f.memoryKb / 1024);
    };
    line("movements screen (TableView)", screen);
    line("QListWidget, a movement cell per row", widgets);
    std::printf("append at %d rows: %.3f ms (target under 2)\n", pageCount * pageSize, screen.lastAppendMs);
    std::printf("paging and scrolling against item widgets: %.3f (target at most 1)\n",
                screen.totalMs / widgets.totalMs);
    std::printf("peak memory against item widgets: %.3f (target at most 0.5)\n", screen.memoryKb / widgets.memoryKb);
    return 0;
}
