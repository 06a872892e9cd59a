/*
 * Drives InputView, the panel that rises at the window's bottom when the field it is attached to
 * gains the focus, with a PickerView or a DatePicker inside. Three tests share one path: attach
 * the input to `field`, focus it, choose something, then leave by Done, by Cancel or by moving the
 * focus to `other`. They rely on init() leaving no widget focused, since it is the gain of focus
 * that presents the panel. The last test needs no panel: it paints single calendar cells into an
 * image and compares their colours.
 */
#include "support/BrandLook.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "support/TodayWindow.h"

#include "platform/views/DatePicker.h"
#include "platform/views/InputView.h"
#include "platform/views/PickerView.h"
#include "platform/views/ViewController.h"
#include "platform/views/Window.h"
#include "support/AnimationStyle.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace TestInputViewScope {

// The picker's cell painting, reachable from the test.
class PaintedDatePicker : public DatePicker
{
public:
    // The colour of the day's number: the pixel furthest from the cell's background.
    QColor numberColour(QDate date) const
    {
        QImage cell(40, 30, QImage::Format_RGB32);
        QPainter painter(&cell);
        paintCell(&painter, cell.rect(), date);
        painter.end();
        // The corner pixel stands for the background, which holds as long as the number is drawn
        // clear of the corner.
        const QColor background = cell.pixelColor(0, 0);
        QColor furthest = background;
        int distance = 0;
        for (int y = 0; y < cell.height(); ++y) {
            for (int x = 0; x < cell.width(); ++x) {
                const QColor c = cell.pixelColor(x, y);
                // The distance is the sum of the three channel differences. On white, a black
                // pixel scores 765 and a half-grey edge pixel of 128 only 381, so the solid part
                // of a digit wins over its smoothed edges. A cell of one colour never beats 0 and
                // gives the background back.
                const int d = std::abs(c.red() - background.red()) + std::abs(c.green() - background.green())
                    + std::abs(c.blue() - background.blue());
                if (d > distance) {
                    distance = d;
                    furthest = c;
                }
            }
        }
        return furthest;
    }
};

class TestInputView : public QObject
{
    Q_OBJECT

private:
    Window *window = nullptr;
    ViewController *screen = nullptr;
    QLineEdit *field = nullptr;
    QLineEdit *other = nullptr;

    // Clicks the viewport, not the list, because visualItemRect() answers in viewport coordinates.
    // The row must exist and already be in view: nothing here scrolls to it.
    static void clickRow(PickerView *picker, int row)
    {
        auto *list = picker->findChild<QListWidget *>();
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The tests read visibility and geometry straight after a focus change or a click, without
        // waiting, so animations are made instant before any view is built.
        AnimationStyle::setInstant(true);
        applyBrandLook();
    }

    void init()
    {
        window = new Window;
        screen = new ViewController;
        field = new QLineEdit(screen);
        field->setGeometry(20, 100, 200, 30);
        other = new QLineEdit(screen);
        other->setGeometry(20, 150, 200, 30);
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Activating the window may give a field the focus. It is taken away here, because
        // setFocus() on a field that already has it sends no focus event, and the input would not
        // come up.
        if (QWidget *focus = QApplication::focusWidget())
            focus->clearFocus();
    }

    void cleanup()
    {
        delete window;
        // Deferred deletions wait for an event loop, so they are delivered by hand here; otherwise
        // objects released with deleteLater() could live on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void thePickerComesUpWithTheFieldAndDoneReportsTheRow()
    {
        auto *picker = new PickerView;
        picker->setRows({QStringLiteral("Ordem"), QStringLiteral("Poupança"), QStringLiteral("Prazo")});
        auto *input = new InputView(picker, screen);
        input->attachTo(field);
        // Attaching alone shows nothing; the panel waits for the field's focus.
        QVERIFY(!input->isVisible());
        QCOMPARE(picker->selectedRow(), 0);

        field->setFocus();
        QVERIFY(input->isPresented());
        QVERIFY(input->isVisible());
        QCOMPARE(input->geometry().bottom(), window->rect().bottom());
        QCOMPARE(input->width(), window->width());
        QVERIFY(field->hasFocus());

        clickRow(picker, 2);
        QCOMPARE(picker->selectedRow(), 2);
        // The click on a row must leave the focus in the field, since the focus leaving it closes
        // the input before Done can be pressed.
        QVERIFY(field->hasFocus());
        saveScreenshot(window, QStringLiteral("picker"));

        // No row has the number -1, so a final 2 proves that done was emitted and that the picker
        // still held its row at that moment.
        int chosen = -1;
        QSignalSpy cancelled(input, &InputView::cancelled);
        connect(input, &InputView::done, this, [&] { chosen = picker->selectedRow(); });
        QTest::mouseClick(input->doneButton(), Qt::LeftButton);
        QCOMPARE(chosen, 2);
        QCOMPARE(cancelled.count(), 0);
        QVERIFY(!input->isPresented());
        QVERIFY(!input->isVisible());
        QVERIFY(!field->hasFocus());
    }

    void cancelReportsNothingChosenAndTheFocusLeavingClosesQuietly()
    {
        auto *picker = new PickerView;
        picker->setRows({QStringLiteral("MZN"), QStringLiteral("EUR")});
        auto *input = new InputView(picker, screen);
        input->attachTo(field);
        QSignalSpy done(input, &InputView::done);
        QSignalSpy cancelled(input, &InputView::cancelled);

        field->setFocus();
        clickRow(picker, 1);
        QTest::mouseClick(input->cancelButton(), Qt::LeftButton);
        QCOMPARE(cancelled.count(), 1);
        QCOMPARE(done.count(), 0);
        QVERIFY(!input->isVisible());

        // The same input opens again after a cancel. This time the focus moving to the other field
        // closes it, and both counts stay as they were: 1 cancelled, 0 done.
        field->setFocus();
        QVERIFY(input->isPresented());
        other->setFocus();
        QVERIFY(!input->isPresented());
        QCOMPARE(cancelled.count(), 1);
        QCOMPARE(done.count(), 0);
    }

    void theDatePickerStopsAtToday()
    {
        const TodayWindow today;
        auto *dates = new DatePicker;
        dates->setMinimumDate(QDate(1970, 1, 1));
        auto *input = new InputView(dates, screen);
        input->attachTo(field);
        field->setFocus();
        QVERIFY(input->isPresented());
        // No maximum was set above, so this is the picker's own limit.
        QVERIFY(today.holds(dates->maximumDate()));
        // A date out of range moves to the nearest bound. Ten days past the maximum gives the
        // maximum, and the last day of 1969 gives the first of 1970; had it been ignored, the
        // maximum would still be selected.
        dates->setSelectedDate(dates->maximumDate().addDays(10));
        QCOMPARE(dates->selectedDate(), dates->maximumDate());
        dates->setSelectedDate(QDate(1969, 12, 31));
        QCOMPARE(dates->selectedDate(), QDate(1970, 1, 1));
        saveScreenshot(window, QStringLiteral("date-picker"));
        // The last week shows whole above the window's bottom, with room above and below its numbers.
        auto *grid = dates->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
        QVERIFY(grid);
        const int lastRow = grid->model()->rowCount() - 1;
        // The 6 spare pixels leave about 3 above and 3 below a centred number.
        QVERIFY(grid->rowHeight(lastRow) >= grid->fontMetrics().height() + 6);
        QVERIFY(grid->rowViewportPosition(lastRow) + grid->rowHeight(lastRow) <= grid->viewport()->height());
        // The viewport's lower edge is mapped to window coordinates, as a row can fit its grid
        // while the grid itself runs past the window.
        QVERIFY(grid->viewport()->mapTo(window, QPoint(0, grid->viewport()->height())).y() <= window->height());
        QSignalSpy done(input, &InputView::done);
        QTest::mouseClick(input->doneButton(), Qt::LeftButton);
        QCOMPARE(done.count(), 1);
        QVERIFY(!input->isPresented());
    }

    void daysBeyondTheRangeAreDrawnDisabled()
    {
        PaintedDatePicker dates;
        // Both bounds belong to the range: the 1st and the 20th fall outside it, the 10th inside,
        // and the 15th, the last day allowed, must still look enabled. All four lie in the month
        // shown, so none is greyed for belonging to a neighbouring one.
        dates.setDateRange(QDate(2024, 2, 5), QDate(2024, 2, 15));
        dates.setCurrentPage(2024, 2);
        const QColor disabled = dates.palette().color(QPalette::Disabled, QPalette::Text);
        QCOMPARE(dates.numberColour(QDate(2024, 2, 20)), disabled);
        QCOMPARE(dates.numberColour(QDate(2024, 2, 1)), disabled);
        QVERIFY(dates.numberColour(QDate(2024, 2, 10)) != disabled);
        QVERIFY(dates.numberColour(QDate(2024, 2, 15)) != disabled);
    }
};

NORVIK_TEST_MAIN(TestInputView)
} // namespace TestInputViewScope
#include "TestInputView.moc"
