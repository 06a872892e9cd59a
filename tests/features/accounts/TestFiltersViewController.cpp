/*
 * Drives the filter form over the account movements list through its real widgets, then checks
 * what the list shows and which query reaches the sandboxed bank. Each test reaches the form
 * through openForm, which logs in, opens the list, keeps it in m_list and taps its filter button.
 * Values then go in by typing, picking or pasting, and Apply hands them to the list, which asks
 * for movements again. Because opening the list already sends requests, tests that count them
 * clear the server's journal first and wait for requests and loader to finish before comparing.
 * The free helpers above the class work the calendar by the object names of its inner widgets.
 */
#include "app/base/NVEmptyView.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/models/accounts/MovementWrapper.h"
#include "features/accounts/FiltersViewController.h"
#include "features/accounts/screens/AccountMovementsListViewController.h"
#include "features/accounts/screens/SheetBar.h"
#include "platform/Decimal.h"
#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "platform/views/DatePicker.h"
#include "platform/views/InputView.h"
#include "platform/views/PickerView.h"
#include "platform/views/View.h"
#include "platform/views/Window.h"
#include "support/AccountsDriver.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/FiltersDriver.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/PinnedTimeZone.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "support/TodayWindow.h"
#include "ui/cells/NVButtonCell.h"
#include "ui/cells/NVCurrencyTextFieldCell.h"
#include "ui/cells/NVPickerCell.h"
#include "ui/controls/ChooserButton.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace TestFiltersViewControllerScope {

using namespace Qt::StringLiterals;

// The path whose requests are counted and whose last query is read back, so the customer used by
// openForm must land on the movements of this account.
const QString a1001Path = u"accounts/A1001/movements"_s;
using Tag = FiltersViewController::Tag;

// Looks a child up by object name at any depth. The qt_calendar_ names belong to Qt's own calendar
// widget, not to this program, and a name that matches nothing gives null.
QWidget *part(DatePicker *picker, const char *name)
{
    return picker->findChild<QWidget *>(QString::fromLatin1(name));
}

// Types the year into the picker's year field, as a customer does after touching the year.
void typeYear(DatePicker *picker, int year)
{
    // The year shows as a button until it is clicked. The click brings up the spin box and gives
    // it the keyboard, which is why the focus is checked before typing.
    QTest::mouseClick(part(picker, "qt_calendar_yearbutton"), Qt::LeftButton);
    auto *field = qobject_cast<QSpinBox *>(part(picker, "qt_calendar_yearedit"));
    QVERIFY(field && field->hasFocus());
    // Selecting the old year first makes the digits replace it. Without this they would be added
    // to the four digits already there.
    field->selectAll();
    QTest::keyClicks(field, QByteArray::number(year).constData());
    // Return ends the editing, which is when the calendar turns to the typed year.
    QTest::keyClick(field, Qt::Key_Return);
}

// Chooses the month in the picker's month list, as it pops up.
void chooseMonth(DatePicker *picker, int month)
{
    // The timer is set before the click because the month button runs its menu in a nested event
    // loop: the click does not return until the menu closes. The timer fires inside that loop,
    // finds the open menu and chooses from it.
    QTimer::singleShot(0, picker, [month] {
        auto *list = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!list)
            return;
        for (QAction *action : list->actions()) {
            // Each action carries its month number as data, so the match does not depend on the
            // language of the month names: 5 finds May in any locale.
            if (action->data().toInt() == month) {
                list->setActiveAction(action);
                QTest::keyClick(list, Qt::Key_Return);
                return;
            }
        }
        // With no matching month the menu still has to close, or the click that opened it would
        // never return.
        list->close();
    });
    QTest::mouseClick(part(picker, "qt_calendar_monthbutton"), Qt::LeftButton);
    // The offscreen platform leaves the closed list's window active, where a desktop gives the activation back.
    picker->window()->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), picker->window());
}

// The day's place on the picker's grid, in the grid's viewport.
QPoint dayPoint(DatePicker *picker, int day)
{
    // The grid is the calendar's inner table, and the point returned is in its viewport's
    // coordinates, so callers must click the viewport and not the table or the picker.
    auto *grid = qobject_cast<QTableView *>(part(picker, "qt_calendar_calendarview"));
    const QAbstractItemModel *model = grid->model();
    // Row 0 holds the weekday names, so the days begin at row 1.
    for (int row = 1; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            // Only one cell of a month grid shows the 15th, or any day between the 8th and the 21st.
            if (model->data(index).toInt() == day)
                return grid->visualRect(index).center();
        }
    }
    // A day that is not on the grid gives a null point, which QTest::mouseClick reads as the
    // middle of the widget. Pass only days that the shown month has.
    return {};
}

// The filter form, filled through its widgets over the account movements, and what the list then asks for.
class TestFiltersViewController : public AppTestCase
{
    Q_OBJECT

    QPointer<AccountMovementsListViewController> m_list;

    // Returns the form on screen, or null as soon as one step fails, so callers verify the pointer
    // before using it. The order matters: the list's first requests and its loader must be
    // finished before the filter button is clicked, so that they are not mistaken for the effect
    // of a filter. It also sets m_list, which tests may read only after this call.
    FiltersViewController *openForm()
    {
        if (!MenuDriver::logInWithMenu(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword)
            || !LoginDriver::waitForNoLoader())
            return nullptr;
        m_list = AccountsDriver::openScreen<AccountMovementsListViewController>(
            *m_app, {u"MENU_ACCOUNTS"_s, u"MENU_ACCOUNTS_MOVEMENTS"_s});
        if (!m_list || !AppFixture::waitForRequestsDone() || !LoginDriver::waitForNoLoader()
            || !AccountsDriver::clickBarItem(m_list, m_list->filterBarBtn()))
            return nullptr;
        return FiltersDriver::shownForm(m_app->window());
    }

    // The form with a band of amounts and a start date typed and chosen.
    FiltersViewController *openFilledForm()
    {
        // Leaves a minimum of 100.50, a maximum of 2000.00 and a start date of 1 April 2024, the
        // values that callers later look for in fields and query. Direction and end date stay
        // untouched.
        FiltersViewController *form = openForm();
        if (!form || !FiltersDriver::type(form, Tag::MinValueTag, u"100,5"_s)
            || !FiltersDriver::type(form, Tag::MaxValueTag, u"2000,00"_s)
            || !FiltersDriver::chooseDate(form, Tag::FromTag, QDate(2024, 4, 1)))
            return nullptr;
        return form;
    }

protected:
    // The expected queries give the limits of a day as UTC instants, such as
    // 2024-04-01T00:00:00.000Z. With the zone pinned, a day chosen in the picker has the same
    // limits whatever the machine's own zone.
    void initCase() override { pinTimeZone("UTC"); }

private Q_SLOTS:
    // A null string or an invalid date means that the field is never touched. The query column
    // holds the whole query expected, less the parameters common to all requests, so a filter left
    // out must be absent and not merely empty. The direction is sent even when untouched, as 0.
    void theFormSendsWhatWasChosen_data()
    {
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QJsonObject>("query");

        QTest::newRow("untouched") << QString() << QString() << QDate() << QDate() << QString()
                                   << QJsonObject{{"movementTransferType", "0"}};
        QTest::newRow("comma") << "100,5" << QString() << QDate() << QDate() << QString()
                               << QJsonObject{{"minValue", "100.50"}, {"movementTransferType", "0"}};
        // Without a comma the last two digits are the decimals, so 10050 becomes 100.50. With a
        // comma the part before it is the units, so 2000,00 becomes 2000.00. Débito is sent as 1
        // and Crédito, in the next row, as 2.
        QTest::newRow("digits from the right")
            << "10050"
            << "2000,00" << QDate() << QDate() << "Débito"
            << QJsonObject{{"minValue", "100.50"}, {"maxValue", "2000.00"}, {"movementTransferType", "1"}};
        QTest::newRow("cleared maximum") << QString() << "" << QDate() << QDate() << "Crédito"
                                         << QJsonObject{{"movementTransferType", "2"}};
        // The end date runs to the last millisecond of its day, so that movements made during 30
        // April are still inside the range.
        QTest::newRow("whole days") << QString() << QString() << QDate(2024, 4, 1) << QDate(2024, 4, 30) << QString()
                                    << QJsonObject{{"beginDate", "2024-04-01T00:00:00.000Z"},
                                                   {"endDate", "2024-04-30T23:59:59.999Z"},
                                                   {"movementTransferType", "0"}};
    }

    // Fills in only the fields the row names, applies, and compares the one query sent with the
    // row's. It then checks that the list's filter button agrees with that query.
    void theFormSendsWhatWasChosen()
    {
        QFETCH(QString, minimum);
        QFETCH(QString, maximum);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, direction);
        QFETCH(QJsonObject, query);
        FiltersViewController *form = openForm();
        QVERIFY(form);
        QCOMPARE(form->title(), u"Filtros"_s);
        QVERIFY(!m_list->isFilterShownInForce());
        if (!minimum.isNull())
            QVERIFY(FiltersDriver::type(form, Tag::MinValueTag, minimum));
        if (!maximum.isNull()) {
            // A first amount of 75 is typed so that the row's value has something to replace. If
            // the second entry were added to the first, or the first survived, the maximum in the
            // query would differ.
            QVERIFY(FiltersDriver::type(form, Tag::MaxValueTag, u"75"_s));
            QVERIFY(FiltersDriver::type(form, Tag::MaxValueTag, maximum));
        }
        if (from.isValid())
            QVERIFY(FiltersDriver::chooseDate(form, Tag::FromTag, from));
        if (to.isValid())
            QVERIFY(FiltersDriver::chooseDate(form, Tag::ToTag, to));
        if (!direction.isNull())
            QVERIFY(FiltersDriver::chooseText(form, Tag::DebitCreditTag, direction));
        // Drops the requests made while the list opened, so the count below covers only those that
        // Apply causes.
        m_app->server().clearJournal();
        QVERIFY(FiltersDriver::press(form, Tag::ApplyTag));
        // Apply is pressed a second time straight away, as in a double tap. The count of 1 below
        // requires that the second press sends nothing more.
        QVERIFY(FiltersDriver::press(form, Tag::ApplyTag));
        QVERIFY(AppFixture::waitForRequestsDone() && LoginDriver::waitForNoLoader());
        QCOMPARE(m_app->requestsTo(a1001Path), 1);
        QJsonObject sent = m_app->sandbox().last(a1001Path).query.toJson();
        // These parameters go with the request whatever the filter is, and would make the exact
        // comparison fail, so they are taken out first.
        for (const char *common : {"appVersion", "clientApp", "token"})
            sent.remove(QLatin1String(common));
        QCOMPARE(sent, query);

        // The filter button says whether the list leaves movements out.
        const bool narrowed = query != QJsonObject{{"movementTransferType", "0"}};
        QCOMPARE(m_list->isFilterShownInForce(), narrowed);
        QCOMPARE(m_list->filterBarBtn()->toolTip(), narrowed ? u"Filtros aplicados"_s : u"Filtros"_s);
        if (QTest::currentDataTag() == QByteArray("point")) {
            // The form has slid away: the list is what shows under the bar.
            QVERIFY(AppFixture::waitFor([this] {
                QWidget *shown = m_app->window()->childAt(m_app->window()->rect().center());
                return shown && m_list->isAncestorOf(shown);
            }));
            QVERIFY(saveScreenshot(m_app->window(), u"movements-filter-shown-in-force"_s));
        }
    }

    // Each row names the field where the message must appear, which is the second of its pair: the
    // maximum or the end date. The tag travels as an int because the column is declared so.
    void aRangeTheWrongWayRoundIsSaidAtTheFieldAndNotApplied_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("screenshot");
        QTest::newRow("a maximum below the minimum")
            << int(Tag::MaxValueTag) << NVLocalized("FILTERS_VALUE_RANGE") << u"filters-movements-range"_s;
        QTest::newRow("an end date before the start")
            << int(Tag::ToTag) << u"A data final não pode ser anterior à inicial."_s << u"filters-movements-dates"_s;
    }
    // Enters a reversed range, expects the message and a refused Apply, then corrects the same
    // field and expects the range to go through.
    void aRangeTheWrongWayRoundIsSaidAtTheFieldAndNotApplied()
    {
        QFETCH(int, tag);
        QFETCH(QString, message);
        QFETCH(QString, screenshot);
        FiltersViewController *form = openForm();
        QVERIFY(form);
        const QDate today = QDate::currentDate();
        if (tag == Tag::MaxValueTag) {
            // Digits fill from the right, so these are 50,00 and 1,00, a maximum below the
            // minimum. The later 50000 reads as 500,00 and puts the pair in order.
            QVERIFY(FiltersDriver::type(form, Tag::MinValueTag, u"5000"_s));
            QVERIFY(FiltersDriver::type(form, Tag::MaxValueTag, u"100"_s));
        } else {
            // The end falls seven days before the start. Setting the end to today later puts it
            // three days after the start.
            QVERIFY(FiltersDriver::chooseDate(form, Tag::FromTag, today.addDays(-3)));
            QVERIFY(FiltersDriver::chooseDate(form, Tag::ToTag, today.addDays(-10)));
        }
        auto *field = qobject_cast<FormCell *>(FiltersDriver::cellOf(form, tag));
        QVERIFY(field->errorLabel()->isVisible());
        QCOMPARE(field->errorLabel()->text(), message);
        saveScreenshot(m_app->window(), screenshot);
        m_app->server().clearJournal();
        QVERIFY(FiltersDriver::press(form, Tag::ApplyTag));
        QVERIFY(AppFixture::waitForRequestsDone());
        // A refused Apply leaves the very same form on screen and sends no request.
        QCOMPARE(FiltersDriver::shownForm(m_app->window()), form);
        QCOMPARE(m_app->requestsTo(a1001Path), 0);

        // Mended where it was typed or chosen, the message goes and the range is applied.
        if (tag == Tag::MaxValueTag)
            QVERIFY(FiltersDriver::type(form, Tag::MaxValueTag, u"50000"_s));
        else
            QVERIFY(FiltersDriver::chooseDate(form, Tag::ToTag, today));
        // The cell is looked up again instead of reusing the earlier pointer, because the table
        // can hand a cell to another row.
        field = qobject_cast<FormCell *>(FiltersDriver::cellOf(form, tag));
        QVERIFY(!field->errorLabel()->isVisible());
        QVERIFY(FiltersDriver::press(form, Tag::ApplyTag));
        QVERIFY(AppFixture::waitForRequestsDone() && LoginDriver::waitForNoLoader());
        // The journal has not been cleared since before the refused press, so 1 covers both
        // presses: none from the first and one from the second.
        QCOMPARE(m_app->requestsTo(a1001Path), 1);
    }

    void theFormOpensAgainOnTheFilterInForce()
    {
        FiltersViewController *form = openFilledForm();
        QVERIFY(form);
        QVERIFY(FiltersDriver::chooseText(form, Tag::DebitCreditTag, u"Débito"_s));
        QVERIFY(FiltersDriver::press(form, Tag::ApplyTag));
        // The first form must be gone before the button is clicked again, otherwise shownForm
        // could return the old form in place of the new one.
        QVERIFY(AppFixture::waitFor([&] { return !FiltersDriver::shownForm(m_app->window()); }));
        QVERIFY(AppFixture::waitForRequestsDone() && LoginDriver::waitForNoLoader());

        QVERIFY(AccountsDriver::clickBarItem(m_list, m_list->filterBarBtn()));
        FiltersViewController *again = FiltersDriver::shownForm(m_app->window());
        QVERIFY(again);
        // The fields show the customer's format, not the text as typed: 100,5 gains its second
        // decimal and 2000,00 its group point. The date reads day, month and two-digit year.
        QCOMPARE(FiltersDriver::amountField(again, Tag::MinValueTag)->text(), u"100,50"_s);
        QCOMPARE(FiltersDriver::amountField(again, Tag::MaxValueTag)->text(), u"2.000,00"_s);
        QCOMPARE(qobject_cast<NVPickerCell *>(FiltersDriver::cellOf(again, Tag::FromTag))->dateBtn()->title(),
                 u"01-04-24"_s);
        QCOMPARE(qobject_cast<NVPickerCell *>(FiltersDriver::cellOf(again, Tag::DebitCreditTag))->dateBtn()->title(),
                 u"Débito"_s);
        saveScreenshot(m_app->window(), u"filters-movements-in-force"_s);
        // Applied untouched, it asks for the same movements.
        const QJsonObject first = m_app->sandbox().last(a1001Path).query.toJson();
        QVERIFY(FiltersDriver::press(again, Tag::ApplyTag));
        QVERIFY(AppFixture::waitForRequestsDone() && LoginDriver::waitForNoLoader());
        QCOMPARE(m_app->sandbox().last(a1001Path).query.toJson().value("minValue"), first.value("minValue"));
        QCOMPARE(m_app->sandbox().last(a1001Path).query.toJson().value("beginDate"), first.value("beginDate"));
        QCOMPARE(m_app->sandbox().last(a1001Path).query.toJson().value("movementTransferType"),
                 first.value("movementTransferType"));
    }

    // The amounts are typed as on the transfer and payment forms: digits from the right, a comma for the units,
    // groups, at most 12 whole digits, and the grey hint while empty.
    void theFieldsTakeAmountsAsTheFormsDo()
    {
        FiltersViewController *form = openForm();
        QVERIFY(form);
        NVTextField *minimum = FiltersDriver::amountField(form, Tag::MinValueTag);
        QCOMPARE(minimum->placeholderText(), u"0,00"_s);
        QCOMPARE(minimum->palette().color(QPalette::PlaceholderText), NVTextField::lightGray());
        // Fifteen digits are typed and fourteen kept, twelve for the units and two for the
        // decimals. The final 5 finds no room and is dropped, and the others do not shift.
        QVERIFY(FiltersDriver::type(form, Tag::MinValueTag, u"123456789012345"_s));
        QCOMPARE(minimum->text(), u"123.456.789.012,34"_s);
        // The letters are skipped and the comma closes the units at 12. Then 5 and 6 fill the two
        // decimals, and the point and the 7 have no effect.
        QVERIFY(FiltersDriver::type(form, Tag::MinValueTag, u"1a2,5x6.7"_s));
        QCOMPARE(minimum->text(), u"12,56"_s);
        // An amount pasted as the customer writes one is that amount; one that needs a guess is refused.
        NVTextField *maximum = FiltersDriver::amountField(form, Tag::MaxValueTag);
        maximum->setFocus();
        QGuiApplication::clipboard()->setText(u"1.000,50"_s);
        QTest::keySequence(maximum, QKeySequence::Paste);
        QCOMPARE(maximum->text(), u"1.000,50"_s);
        QGuiApplication::clipboard()->setText(u"-5"_s);
        QTest::keySequence(maximum, QKeySequence::Paste);
        // The refused paste leaves the earlier amount whole; it neither empties the field nor
        // enters a bare 5.
        QCOMPARE(maximum->text(), u"1.000,50"_s);
        // The form's own map already holds the amount as the query needs it: a decimal point, two
        // decimals and no group separators.
        QCOMPARE(form->filters().value(u"maxValue"_s), QVariant(u"1000.50"_s));
        saveScreenshot(m_app->window(), u"filters-movements-amounts"_s);
        // Typed and pasted, the amounts are what the list asks the bank for.
        QVERIFY(FiltersDriver::press(form, Tag::ApplyTag));
        QVERIFY(AppFixture::waitForRequestsDone() && LoginDriver::waitForNoLoader());
        const QJsonObject sent = m_app->sandbox().last(a1001Path).query.toJson();
        QCOMPARE(sent.value("minValue"), u"12.56"_s);
        QCOMPARE(sent.value("maxValue"), u"1000.50"_s);
    }

    // Cells are rebuilt or reused when rows scroll or the table reloads, so the chosen values must
    // live in the form and be put back into whichever cell shows them. The test compares the
    // fields, the filters map and finally the query.
    void rowsDrawnAgainKeepWhatWasChosen()
    {
        FiltersViewController *form = openFilledForm();
        QVERIFY(form);
        // Taken before any row is redrawn, to show afterwards that redrawing changed no value.
        const QVariantMap chosen = form->filters();
        // Scrolled to the last row and back, then the whole form drawn again.
        QVERIFY(FiltersDriver::cellOf(form, Tag::CleanAllTag));
        QVERIFY(FiltersDriver::cellOf(form, Tag::FromTag));
        form->tableView()->reloadData();
        QCOMPARE(FiltersDriver::amountField(form, Tag::MinValueTag)->text(), u"100,50"_s);
        QCOMPARE(FiltersDriver::amountField(form, Tag::MaxValueTag)->text(), u"2.000,00"_s);
        QCOMPARE(qobject_cast<NVPickerCell *>(FiltersDriver::cellOf(form, Tag::FromTag))->dateBtn()->title(),
                 u"01-04-24"_s);
        QCOMPARE(form->filters(), chosen);
        QVERIFY(FiltersDriver::press(form, Tag::ApplyTag));
        QVERIFY(AppFixture::waitForRequestsDone() && LoginDriver::waitForNoLoader());
        const QJsonObject sent = m_app->sandbox().last(a1001Path).query.toJson();
        QCOMPARE(sent.value("minValue"), u"100.50"_s);
        QCOMPARE(sent.value("maxValue"), u"2000.00"_s);
        QCOMPARE(sent.value("beginDate"), u"2024-04-01T00:00:00.000Z"_s);
    }

    // A form so short that the minimum's row scrolls away while the customer types in it: its cell is handed to the
    // maximum, or put away while the maximum's own cell stays (the next field in line for the keyboard).
    void typingFollowsNoFieldThatScrolledAway_data()
    {
        QTest::addColumn<int>("rowsShown");
        QTest::newRow("the minimum's cell handed to the maximum") << 1;
        QTest::newRow("the maximum's own cell still shown") << 3;
    }
    void typingFollowsNoFieldThatScrolledAway()
    {
        QFETCH(int, rowsShown);
        FiltersViewController *form = openForm();
        QVERIFY(form);
        const int amountRow = FiltersViewController::rowHeight + FormCell::errorHeight;
        // The height is the sheet's bar plus the wanted rows, less 6, so the last row is always
        // slightly cut off. An amount row counts its error line as well as its base height.
        form->resize(form->width(), SheetBar::sheetBarHeight + rowsShown * amountRow - 6);
        QVERIFY(FiltersDriver::type(form, Tag::MinValueTag, u"12"_s));
        // The minimum's row scrolls off the top, the cursor still in it; the customer goes on typing.
        form->tableView()->scrollToRowAtIndexPath(IndexPath::forRow(3, 0), TableView::ScrollPosition::Top);
        // Lets events still queued from the scroll run before the next key is sent.
        QCoreApplication::processEvents();
        // With no widget named, QTest sends the key to whatever holds the keyboard, as a real
        // keyboard would. Naming a field here would defeat the test.
        QTest::keyClicks(nullptr, u"3"_s);
        // The field let go of the keyboard with its row: the key went to no amount.
        QCOMPARE(FiltersDriver::amountField(form, Tag::MaxValueTag)->text(), QString());
        // Had the key still reached the minimum, 12 followed by 3 would read 1,23. Had it moved to
        // the maximum, that field would read 0,03 and not be empty.
        QCOMPARE(FiltersDriver::amountField(form, Tag::MinValueTag)->text(), u"0,12"_s);
        QVERIFY(FiltersDriver::press(form, Tag::ApplyTag));
        QVERIFY(AppFixture::waitForRequestsDone() && LoginDriver::waitForNoLoader());
        const QJsonObject sent = m_app->sandbox().last(a1001Path).query.toJson();
        QCOMPARE(sent.value("minValue"), u"0.12"_s);
        QVERIFY(!sent.contains("maxValue"));
    }

    void theDatePickerCrossesYearsAndTakesADayChosenAnyWay_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("tap on the day") << u"tap"_s;
        QTest::newRow("Return on the day") << u"return"_s;
        QTest::newRow("Done") << u"done"_s;
    }

    // Moves the picker to February 2024 by year field and month list, chooses the 15th in the way
    // the row names, and expects the same field text and filter value each time.
    void theDatePickerCrossesYearsAndTakesADayChosenAnyWay()
    {
        QFETCH(QString, way);
        // Made before the form opens, so the picker's starting day is compared with it and not
        // with a date fixed in the test.
        const TodayWindow today;
        FiltersViewController *form = openForm();
        QVERIFY(form);
        InputView *input = FiltersDriver::openPicker(form, Tag::FromTag);
        QVERIFY(input);
        auto *picker = qobject_cast<DatePicker *>(input->contentView());
        QVERIFY(picker);
        // An empty field opens on today.
        QVERIFY(today.holds(picker->selectedDate()));

        // Across years by the year field, then the month list, twice: the picker stays up.
        typeYear(picker, 2023);
        // The Return that ended the year's editing must not also count as choosing a day, which
        // would close the picker.
        QVERIFY(input->isPresented());
        QCOMPARE(picker->yearShown(), 2023);
        chooseMonth(picker, 5);
        QCOMPARE(picker->monthShown(), 5);
        typeYear(picker, 2024);
        chooseMonth(picker, 2);
        QVERIFY(input->isPresented());
        QCOMPARE(picker->yearShown(), 2024);
        QCOMPARE(picker->monthShown(), 2);
        saveScreenshot(m_app->window(), u"filters-date-picker"_s);

        auto *grid = qobject_cast<QTableView *>(part(picker, "qt_calendar_calendarview"));
        // A tap both selects and accepts the day. The other two ways accept a day already
        // selected, so the selection is set first and then confirmed by Return on the grid or by
        // the Done button.
        if (way == u"tap") {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, dayPoint(picker, 15));
        } else {
            // Where the arrow keys would bring the selection.
            picker->setSelectedDate(QDate(2024, 2, 15));
            if (way == u"return")
                QTest::keyClick(grid, Qt::Key_Return);
            else
                QTest::mouseClick(input->doneButton(), Qt::LeftButton);
        }
        // The closing is waited for, since the picker need not be gone when the click or key
        // returns.
        QVERIFY(AppFixture::waitFor([input] { return !input->isPresented(); }));
        const auto *cell = qobject_cast<NVPickerCell *>(FiltersDriver::cellOf(form, Tag::FromTag));
        QCOMPARE(cell->dateBtn()->title(), u"15-02-24"_s);
        QCOMPARE(form->filters().value(u"beginDate"_s), QVariant(u"2024-02-15T00:00:00.000Z"_s));

        // It opens again on the field's date.
        input = FiltersDriver::openPicker(form, Tag::FromTag);
        QVERIFY(input);
        QCOMPARE(qobject_cast<DatePicker *>(input->contentView())->selectedDate(), QDate(2024, 2, 15));
    }

    void aTapBesideTheYearFieldKeepsThePickerUp()
    {
        FiltersViewController *form = openForm();
        QVERIFY(form);
        InputView *input = FiltersDriver::openPicker(form, Tag::ToTag);
        QVERIFY(input);
        auto *picker = qobject_cast<DatePicker *>(input->contentView());
        QTest::mouseClick(part(picker, "qt_calendar_yearbutton"), Qt::LeftButton);
        auto *field = qobject_cast<QSpinBox *>(part(picker, "qt_calendar_yearedit"));
        // The year is typed but Return is deliberately left out: here the tap that follows has to
        // end the editing.
        field->selectAll();
        QTest::keyClicks(field, "2024");
        // The tap on the navigation bar ends the year's editing; the picker stays and shows 2024.
        QTest::mouseClick(part(picker, "qt_calendar_navigationbar"), Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(input->isPresented());
        QCOMPARE(picker->yearShown(), 2024);
        chooseMonth(picker, 3);
        QCOMPARE(picker->monthShown(), 3);
        QVERIFY(input->isPresented());
        QTest::mouseClick(qobject_cast<QTableView *>(part(picker, "qt_calendar_calendarview"))->viewport(),
                          Qt::LeftButton, {}, dayPoint(picker, 15));
        QVERIFY(AppFixture::waitFor([input] { return !input->isPresented(); }));
        // The same kind of tap on the end date gives the day's last millisecond, where the start
        // date gives its midnight.
        QCOMPARE(form->filters().value(u"endDate"_s), QVariant(u"2024-03-15T23:59:59.999Z"_s));
    }

    // Sets one field of each kind, a date and an amount, so that clearing is seen both in what the
    // cells show and in the filters map.
    void cleanAllEmptiesTheForm()
    {
        FiltersViewController *form = openForm();
        QVERIFY(form);
        QVERIFY(FiltersDriver::chooseDate(form, Tag::FromTag, QDate(2024, 4, 1)));
        QVERIFY(FiltersDriver::type(form, Tag::MinValueTag, u"10"_s));
        QVERIFY(FiltersDriver::press(form, Tag::CleanAllTag));
        QCOMPARE(qobject_cast<NVPickerCell *>(FiltersDriver::cellOf(form, Tag::FromTag))->dateBtn()->title(),
                 u"Escolher data"_s);
        QCOMPARE(FiltersDriver::amountField(form, Tag::MinValueTag)->text(), QString());
        // The direction remains as 0, meaning both kinds, just as on an untouched form. In this
        // map it is a number, while in the query sent it is the text 0.
        QCOMPARE(form->filters(), (QVariantMap{{u"movementTransferType"_s, 0}}));
    }

    void appliedFiltersListTheMatchingRows_data()
    {
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QDate>("from");
        QTest::newRow("debit only") << QString() << QString() << "Débito" << QDate();
        QTest::newRow("amount band") << "1000,00"
                                     << "2000,00" << QString() << QDate();
        // Counts on the demo account having no movement from today on. The date is worked out at
        // each run, so the row does not age.
        QTest::newRow("nothing matches") << QString() << QString() << QString() << QDate::currentDate();
    }

    // Checks the rows that come back rather than the query: applying must leave the list with
    // matching movements only, or with its empty view.
    void appliedFiltersListTheMatchingRows()
    {
        QFETCH(QString, minimum);
        QFETCH(QString, maximum);
        QFETCH(QString, direction);
        QFETCH(QDate, from);
        FiltersViewController *form = openForm();
        QVERIFY(form);
        if (!minimum.isNull()) {
            QVERIFY(FiltersDriver::type(form, Tag::MinValueTag, minimum));
            QVERIFY(FiltersDriver::type(form, Tag::MaxValueTag, maximum));
        }
        if (!direction.isNull())
            QVERIFY(FiltersDriver::chooseText(form, Tag::DebitCreditTag, direction));
        if (from.isValid())
            QVERIFY(FiltersDriver::chooseDate(form, Tag::FromTag, from));
        QVERIFY(FiltersDriver::press(form, Tag::ApplyTag));
        QVERIFY(AppFixture::waitForRequestsDone() && LoginDriver::waitForNoLoader());
        // Only the row that expects no movements sets a start date, so a valid date chooses this
        // branch.
        if (from.isValid()) {
            // Nothing matches: the list says so, without retry, and the filter stays to choose another.
            QVERIFY(m_list->movements().isEmpty());
            QVERIFY(AppFixture::waitFor([this] { return m_list->emptyView()->isVisible(); }));
            QVERIFY(m_list->tableView()->isEmptyDataSetVisible());
            QCOMPARE(m_list->emptyView()->emptyLabel()->text(), NVLocalized("MOVEMENTS_EMPTY"));
            QVERIFY(!m_list->emptyView()->emptyButton()->isVisible());
            QVERIFY(m_list->filterBarBtn()->isEnabled());
            saveScreenshot(m_app->window(), u"movements-filter-matches-nothing"_s);
            return;
        }
        // An empty list would pass the loop below without checking anything, so it is ruled out
        // first.
        QVERIFY(!m_list->movements().isEmpty());
        for (const auto &movement : m_list->movements()) {
            // Amounts carry their sign, and debits are negative. The band is therefore checked on
            // the absolute value, so a debit of 1500 belongs between 1000 and 2000; both limits
            // are included.
            const Decimal amount = Decimal::fromString(movement->amount);
            if (!direction.isNull())
                QVERIFY(amount.isNegative());
            else
                QVERIFY(amount.abs() >= Decimal(1000) && amount.abs() <= Decimal(2000));
        }
    }

    // The form that the list opened is dismissed and a fresh one made from the storyboard, without
    // the list being set as its delegate. Apply then has nobody to hand the filters to and must
    // simply close.
    void withoutADelegateApplyOnlyCloses()
    {
        FiltersViewController *shown = openForm();
        QVERIFY(shown);
        shown->dismissViewController(false);
        auto *form = qobject_cast<FiltersViewController *>(
            StoryboardNorvik::instantiateViewController(ScreenId::filtersViewController));
        QVERIFY(form);
        // Becomes null when the form is destroyed, so the wait below proves that the closed form
        // is deleted and not merely hidden. Reading the plain pointer at that point would be
        // invalid.
        QPointer<FiltersViewController> guard(form);
        m_list->presentViewController(form, false);
        QCOMPARE(form->tableView()->numberOfRowsInSection(0), 7);
        m_app->server().clearJournal();
        QVERIFY(FiltersDriver::press(form, Tag::ApplyTag));
        QVERIFY(AppFixture::waitFor([&guard] { return !guard; }));
        QVERIFY(AppFixture::waitForRequestsDone());
        // The whole journal is checked, not just the movements path: closing this form may cause
        // no request at all.
        QCOMPARE(m_app->server().journal().size(), 0);
    }
};

// The test class is declared in a .cpp with Q_OBJECT, so the .moc include below has to stay for
// its slots to be found and run.
NORVIK_TEST_MAIN(TestFiltersViewController)
} // namespace TestFiltersViewControllerScope
#include "TestFiltersViewController.moc"
