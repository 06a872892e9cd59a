/*
 * Drives the form rows made by the Cells factory with clicks and checks what they report. A
 * FormWindow holds the window, a table with the registered prototypes and a RecordingForm, which
 * the tests pass to the factory as delegate. A click goes through the row to the form, which logs
 * the callback, and the tests compare that log in order. The transfer rows come from makers handed
 * to TransferFormCells, shared state that is set before the form window registers its prototypes
 * and cleared after each test. Recording cells stand in for them and log the setters the factory
 * calls.
 */
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/transfers/BeneficiaryWrapper.h"
#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "platform/views/AttributedLabel.h"
#include "platform/views/DatePicker.h"
#include "platform/views/InputView.h"
#include "platform/views/PickerView.h"
#include "platform/views/SegmentedControl.h"
#include "platform/views/View.h"
#include "platform/views/Window.h"
#include "support/AnimationStyle.h"
#include "support/PinnedTimeZone.h"
#include "support/TestRegistry.h"
#include "support/TodayWindow.h"
#include "ui/cells/Cells.h"
#include "ui/cells/NVAccPickerCell.h"
#include "ui/cells/NVAccPickerCellDelegate.h"
#include "ui/cells/NVButtonCell.h"
#include "ui/cells/NVButtonCellDelegate.h"
#include "ui/cells/NVButtonPickerStyleCell.h"
#include "ui/cells/NVButtonPickerStyleDelegate.h"
#include "ui/cells/NVCurrencyTextFieldCell.h"
#include "ui/cells/NVLabelCell.h"
#include "ui/cells/NVPickerCell.h"
#include "ui/cells/NVPickerCellDelegate.h"
#include "ui/cells/NVSegmentedCell.h"
#include "ui/cells/NVSegmentedCellDelegate.h"
#include "ui/cells/NVTextFieldCell.h"
#include "ui/cells/NVTextViewCell.h"
#include "ui/cells/TransferFormCells.h"
#include "ui/controls/ChooserButton.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/TextFieldEditDelegate.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>

namespace TestFormCellsScope {

// A screen that answers every form row and records what it was told, in order.
class RecordingForm : public QObject,
                      public NVButtonCellDelegate,
                      public NVSegmentedCellDelegate,
                      public NVPickerCellDelegate,
                      public NVAccPickerCellDelegate,
                      public NVButtonPickerStyleDelegate,
                      public TextFieldEditDelegate
{
public:
    // One entry per recorded callback. The two lists below hold only the arguments of
    // didSelectOption and didSelectAccount, so their indexes do not line up with this one.
    QStringList calls;
    QList<QVariant> options;
    QList<std::shared_ptr<BankAccountWrapper>> accounts;

    void didPressButtonOn(NVButtonCell *) override { calls.append(QStringLiteral("didPressButtonOn")); }
    void didSegmentedChangeValue(NVSegmentedCell *cell) override
    {
        // Reads the selection during the callback, so the cell must already hold the new index
        // when it reports: a click on the second segment logs "didSegmentedChangeValue 1".
        calls.append(QStringLiteral("didSegmentedChangeValue %1").arg(cell->currentSegmentedSelection()));
    }
    void didSelectOption(const QVariant &option, NVPickerCell *) override
    {
        calls.append(QStringLiteral("didSelectOption"));
        options.append(option);
    }
    void didSelectAccount(const std::shared_ptr<BankAccountWrapper> &account) override
    {
        calls.append(QStringLiteral("didSelectAccount"));
        accounts.append(account);
    }
    void didPressBtn(NVButtonPickerStyleCell *) override { calls.append(QStringLiteral("didPressBtn")); }
    // Accepts every edit and logs nothing, so typing leaves no trace in calls.
    bool shouldChangeCharactersInRange(QLineEdit *, int, int, const QString &) override { return true; }
};

// The transfers area's rows as the factory sees them: each call recorded, in order.
class RecordingDestinationCell : public TransferDestinationCell
{
public:
    // The base takes the identifier of its own row type. The field is a child of the cell and is
    // freed with it.
    RecordingDestinationCell() : TransferDestinationCell(QString::fromLatin1(identifier)), field(new NVTextField(this))
    {
    }

    NVTextField *accTextField() const override { return field; }
    void setDelegate(QObject *delegate) override
    {
        calls.append(QStringLiteral("setDelegate"));
        // The parameter hides the member, so without this-> the pointer would be assigned to
        // itself.
        this->delegate = delegate;
    }
    void setLabelText(const QString &text) override { calls.append(QStringLiteral("setLabelText ") + text); }
    void setBeneficicary(std::shared_ptr<BeneficiaryWrapper> beneficiary) override
    {
        // A missing beneficiary is logged as "null", so passing none can be told from not calling
        // the setter.
        calls.append(QStringLiteral("setBeneficicary ") + (beneficiary ? beneficiary->name : QStringLiteral("null")));
    }

    NVTextField *field;
    QObject *delegate = nullptr;
    QStringList calls;
};

class RecordingPeriodicityCell : public TransferPeriodicityCell
{
public:
    RecordingPeriodicityCell() : TransferPeriodicityCell(QString::fromLatin1(identifier)), field(new NVTextField(this))
    {
    }

    // Logs only that it was called, which is enough to check its place in the order. The pointer
    // itself is checked through the field's userDelegate().
    void setDelegate(QObject *) override { calls.append(QStringLiteral("setDelegate")); }
    // Regularity and periodicity are both plain indexes, so each gets its own word in the log;
    // swapped arguments would otherwise go unseen.
    void setSelectedRegularity(qint64 index) override { calls.append(QStringLiteral("regularity %1").arg(index)); }
    void setSelectedPeriodicity(qint64 index) override { calls.append(QStringLiteral("periodicity %1").arg(index)); }
    void setLabelText(const QString &text) override { calls.append(QStringLiteral("setLabelText ") + text); }
    NVTextField *numberOfTimesTextField() const override { return field; }

    NVTextField *field;
    QStringList calls;
};

// The description is built from the id, so A1 becomes "Conta A1", and the expected titles and
// wheel rows below rely on that. The balance is left unset; tests that show one fill it in.
std::shared_ptr<BankAccountWrapper> account(const QString &id, const QString &number, const QString &currency)
{
    auto account = std::make_shared<BankAccountWrapper>();
    account->accountId = id;
    account->accountNumber = number;
    account->currency = currency;
    account->accountDescription = QStringLiteral("Conta ") + id;
    return account;
}

using MakeRow = std::function<TableViewCell *(TableView *, RecordingForm *)>;

// The row in a window, so that its picker has somewhere to come up.
struct FormWindow
{
    // Must stay before table, which takes it as parent when the members are initialised. The table
    // is deleted along with the window.
    Window window;
    TableView *table = new TableView(&window);
    RecordingForm form;

    FormWindow()
    {
        // Has to run before a test asks for a row: a table without prototypes makes the factory
        // return null.
        Cells::registerFormCells(table);
        window.resize(Window::phoneWidth, Window::phoneHeight);
        table->resize(window.size());
        window.show();
    }

    // Puts the cell on the window as a row would be.
    template <class Cell>
    Cell *shown(Cell *cell)
    {
        // setParent hides a widget, so show() has to come after it. The window owns the cell from
        // here on, which is why tests that use shown() do not delete their rows, while the others
        // do.
        cell->setParent(&window);
        cell->setGeometry(0, 100, Window::phoneWidth, 70);
        cell->show();
        return cell;
    }
};

// Searches all descendants and skips input views that are closed. Gives null when none is up.
InputView *presentedInputView(QWidget *window)
{
    for (InputView *view : window->findChildren<InputView *>())
        if (view->isPresented())
            return view;
    return nullptr;
}

} // namespace TestFormCellsScope

// QTest can hold a MakeRow in a column only as a declared meta type. The macro needs global scope
// and must come before the first addColumn<MakeRow>.
Q_DECLARE_METATYPE(TestFormCellsScope::MakeRow)

namespace TestFormCellsScope {

// The form rows and their factory, driven with clicks as a customer would.
class TestFormCells : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Input views come up and go down at once, so a test can check isPresented() right after the
    // click without waiting.
    void initTestCase() { AnimationStyle::setInstant(true); }

    // The makers outlive the test that sets them, and those in
    // transferRowsComeFromTheirRegistration capture its local variables by reference. Clearing
    // them here also covers a test that stops early at a failed check.
    void cleanup() { TransferFormCells::setMakers({}, {}); }

    void factoryMakesEachRow_data()
    {
        QTest::addColumn<MakeRow>("make");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("shown");

        const QString key = QStringLiteral("SOURCE_ACCOUNT");
        // A key without a translation must be shown as it is, so that row expects the key itself.
        const QString missing = QStringLiteral("NO_SUCH_KEY");
        // The lambdas capture by copy because they run in factoryMakesEachRow, when key and
        // missing no longer exist.
        QTest::newRow("button") << MakeRow([=](TableView *t, RecordingForm *f) -> TableViewCell * {
            return Cells::buttonCellWithTitle(t, key, f);
        }) << "nvButtonCell" << NVLocalized(key);
        QTest::newRow("text field") << MakeRow([=](TableView *t, RecordingForm *f) -> TableViewCell * {
            return Cells::textFieldCellWithLabelText(t, key, f);
        }) << "nvTextFieldCell" << NVLocalized(key);
        QTest::newRow("text field, missing key") << MakeRow([=](TableView *t, RecordingForm *f) -> TableViewCell * {
            return Cells::textFieldCellWithLabelText(t, missing, f);
        }) << "nvTextFieldCell" << missing;
        QTest::newRow("account picker") << MakeRow([=](TableView *t, RecordingForm *f) -> TableViewCell * {
            return Cells::accPickerCellWithLabelText(t, key, f);
        }) << "nvAccPickerCell" << NVLocalized(key);
        QTest::newRow("text view") << MakeRow([=](TableView *t, RecordingForm *f) -> TableViewCell * {
            return Cells::textViewCellWithLabelText(t, key, f);
        }) << "nvTextViewCell" << NVLocalized(key);
        QTest::newRow("segmented") << MakeRow([=](TableView *t, RecordingForm *f) -> TableViewCell * {
            return Cells::segmentedCellWithLabelText(t, key, {QStringLiteral("OWNER_SELF")}, f);
        }) << "nvSegmentedCell" << NVLocalized(key);
        QTest::newRow("picker") << MakeRow([=](TableView *t, RecordingForm *f) -> TableViewCell * {
            return Cells::pickerCellWithTextLabel(t, key, true, f);
        }) << "nvPickerCell" << NVLocalized(key);
        // A note puts the localized NOTE in front of its own text, so the expected string is the
        // two joined. The factory function takes no delegate, hence the unnamed parameter.
        QTest::newRow("note") << MakeRow([=](TableView *t, RecordingForm *) -> TableViewCell * {
            return Cells::labelCellWithTextLabel(t, key);
        }) << "nvLabelCell" << NVLocalized("NOTE") + NVLocalized(key);
        QTest::newRow("currency") << MakeRow([=](TableView *t, RecordingForm *f) -> TableViewCell * {
            return Cells::currencyCellWithTextLabel(t, key, f);
        }) << "nvCurrencyTextFieldCell"
                                  << NVLocalized(key);
        QTest::newRow("picker-looking button") << MakeRow([=](TableView *t, RecordingForm *f) -> TableViewCell * {
            return Cells::buttonPickerSyleCellWithTextLabel(t, key, missing, f);
        }) << "nvButtonPickerStyleCell" << NVLocalized(key);
    }
    void factoryMakesEachRow()
    {
        QFETCH(MakeRow, make);
        QFETCH(QString, identifier);
        QFETCH(QString, shown);
        FormWindow form;

        TableViewCell *cell = make(form.table, &form.form);
        QVERIFY(cell);
        QCOMPARE(cell->reuseIdentifier(), identifier);
        QStringList texts;
        // The caption can sit in a QLabel, an AttributedLabel or a push button, depending on the
        // row. The texts of all three are gathered and one of them must equal the expected text
        // exactly; on a failure the whole list is printed.
        for (const QLabel *label : cell->findChildren<QLabel *>())
            texts.append(label->text());
        for (const AttributedLabel *label : cell->findChildren<AttributedLabel *>())
            texts.append(label->text());
        for (const QPushButton *button : cell->findChildren<QPushButton *>())
            texts.append(button->text());
        QVERIFY2(texts.contains(shown), qPrintable(texts.join(u'|')));

        // Without a prototype of the identifier there is no row, and nothing breaks.
        TableView bare;
        QCOMPARE(make(&bare, &form.form), nullptr);
        // This row was never handed to the window with shown(), so the test deletes it.
        delete cell;
    }

    void factorySetsDelegatesAndValues()
    {
        FormWindow form;
        auto *text = Cells::textFieldCellWithLabelText(form.table, QStringLiteral("SOURCE_ACCOUNT"), &form.form);
        QCOMPARE(text->textField()->userDelegate(), &form.form);
        // The tag tells the two kinds of text row apart: 901 for plain text, 902 for a currency
        // amount.
        QCOMPARE(View::tag(text->textField()), 901);
        auto *currency = Cells::currencyCellWithTextLabel(form.table, QStringLiteral("SOURCE_ACCOUNT"), &form.form);
        QCOMPARE(currency->textField()->userDelegate(), &form.form);
        QCOMPARE(View::tag(currency->textField()), 902);
        // The hints are flags, so only this bit is tested and others may be set beside it.
        QVERIFY(currency->textField()->inputMethodHints() & Qt::ImhFormattedNumbersOnly);

        auto *segmented = Cells::segmentedCellWithLabelText(
            form.table, QStringLiteral("X"), {QStringLiteral("OWNER_OTHER"), QStringLiteral("OWNER_SELF")}, &form.form);
        // Titles are used as given: the transfer form localizes its own.
        QCOMPARE(segmented->segmentedControl()->titles(), QStringList({"OWNER_OTHER", "OWNER_SELF"}));
        QCOMPARE(segmented->delegate(), &form.form);

        auto *picker = Cells::pickerCellWithTextLabel(form.table, QStringLiteral("X"), true, &form.form);
        QVERIFY(picker->isDatePicker());
        QCOMPARE(picker->delegate(), &form.form);
        auto *chooser = Cells::buttonPickerSyleCellWithTextLabel(form.table, QStringLiteral("X"),
                                                                 QStringLiteral("NOTE"), &form.form);
        // Unlike the segment titles, this title is treated as a key and localized by the factory.
        QCOMPARE(chooser->button()->title(), NVLocalized("NOTE"));
        qDeleteAll(QList<QWidget *>{text, currency, segmented, picker, chooser});
    }

    void transferRowsComeFromTheirRegistration()
    {
        // The makers store each new cell here, which gives the test access to the recording cell
        // behind the pointer the factory returns.
        RecordingDestinationCell *destination = nullptr;
        RecordingPeriodicityCell *periodicity = nullptr;
        TransferFormCells::setMakers([&] { return destination = new RecordingDestinationCell; },
                                     [&] { return periodicity = new RecordingPeriodicityCell; });
        FormWindow form;
        auto beneficiary = std::make_shared<BeneficiaryWrapper>();
        beneficiary->name = QStringLiteral("Ana");

        TransferDestinationCell *made =
            Cells::accBeneCellWithLabelText(form.table, QStringLiteral("SOURCE_ACCOUNT"), &form.form, beneficiary);
        // The factory must hand out the very cell the maker built.
        QCOMPARE(made, destination);
        QCOMPARE(destination->field->userDelegate(), &form.form);
        QCOMPARE(destination->delegate, &form.form);
        // Pins the order as well as the values: delegate, caption, beneficiary. The caption is
        // already localized when it reaches the cell.
        QCOMPARE(destination->calls,
                 QStringList({"setDelegate", "setLabelText " + NVLocalized("SOURCE_ACCOUNT"), "setBeneficicary Ana"}));

        // The arguments 1 and 2 are the periodicity and the regularity, but the cell gets them the
        // other way round: regularity 2 first, then periodicity 1.
        QVERIFY(Cells::periocityCellWithLabelText(form.table, QStringLiteral("X"), 1, 2, &form.form));
        QCOMPARE(periodicity->calls, QStringList({"setDelegate", "regularity 2", "periodicity 1", "setLabelText X"}));
        QCOMPARE(periodicity->field->userDelegate(), &form.form);
        delete destination;
        delete periodicity;

        // Before the transfers area hands in its makers, the rows cannot be made.
        TransferFormCells::setMakers({}, {});
        // A second window is needed because the first registered its prototypes while the makers
        // were set.
        FormWindow without;
        QCOMPARE(Cells::accBeneCellWithLabelText(without.table, QStringLiteral("X"), &without.form, nullptr), nullptr);
        QCOMPARE(Cells::periocityCellWithLabelText(without.table, QStringLiteral("X"), 0, 0, &without.form), nullptr);
    }

    void buttonsReportPresses()
    {
        FormWindow form;
        auto *button = form.shown(Cells::buttonCellWithTitle(form.table, QStringLiteral("X"), &form.form));
        QTest::mouseClick(button->button(), Qt::LeftButton);
        auto *chooser = form.shown(
            Cells::buttonPickerSyleCellWithTextLabel(form.table, QStringLiteral("X"), QStringLiteral("Y"), &form.form));
        QTest::mouseClick(chooser->button(), Qt::LeftButton);
        // One click on each row must give one entry each, from the callback of that row type
        // alone.
        QCOMPARE(form.form.calls, QStringList({"didPressButtonOn", "didPressBtn"}));
    }

    void segmentsReportOnlyTheCustomersChange()
    {
        FormWindow form;
        auto *cell = form.shown(Cells::segmentedCellWithLabelText(
            form.table, QStringLiteral("X"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
            &form.form));
        QCOMPARE(cell->currentSegmentedSelection(), 0);
        cell->selectSegment(2); // from code: not reported
        // The segments are push buttons inside the control, so with the titles A, B and C, at(1)
        // is B.
        auto segments = cell->segmentedControl()->findChildren<QPushButton *>();
        QCOMPARE(segments.size(), 3);
        QTest::mouseClick(segments.at(1), Qt::LeftButton);
        QTest::mouseClick(segments.at(1), Qt::LeftButton); // the chosen one again: no change
        // New titles put the selection back to the first segment, and this too goes unreported.
        cell->setSegmentedTitles({QStringLiteral("D"), QStringLiteral("E")});
        QCOMPARE(cell->currentSegmentedSelection(), 0);
        QCOMPARE(cell->segmentedControl()->numberOfSegments(), 2);
        // The selection goes 0, 2 from code, 1 by click, 1 again, then 0 through the new titles.
        // Only the step from 2 to 1 is a change made by the customer, so the log has one entry.
        QCOMPARE(form.form.calls, QStringList({"didSegmentedChangeValue 1"}));
    }

    void listPickerReportsWheelAndDone()
    {
        FormWindow form;
        auto *cell = form.shown(Cells::pickerCellWithTextLabel(form.table, QStringLiteral("X"), false, &form.form));
        cell->setPickerArray({QStringLiteral("Um"), QStringLiteral("Dois")});
        QTest::mouseClick(cell->dateBtn(), Qt::LeftButton);
        InputView *input = presentedInputView(&form.window);
        QVERIFY(input);
        // Without the date flag the input view holds a wheel; the cast gives null for any other
        // content.
        auto *wheel = qobject_cast<PickerView *>(input->contentView());
        QVERIFY(wheel);
        QCOMPARE(View::tag(wheel), NVPickerCell::pickerTag);
        // Moving the wheel reports "Dois" by itself, even when it is done from code. Done then
        // reports the chosen row again, hence two equal entries. The account picker's wheel
        // behaves differently and reports nothing.
        wheel->selectRow(1);
        QTest::mouseClick(input->doneButton(), Qt::LeftButton);
        QCOMPARE(form.form.calls, QStringList({"didSelectOption", "didSelectOption"}));
        QCOMPARE(form.form.options, QVariantList({"Dois", "Dois"}));
        QCOMPARE(cell->dateBtn()->title(), QStringLiteral("Dois"));
        QVERIFY(!input->isPresented());

        // Cancel closes and tells nothing; the title stays.
        QTest::mouseClick(cell->dateBtn(), Qt::LeftButton);
        // Looked up again, because each press sets up a new field and the earlier pointer belongs
        // to the press before.
        input = presentedInputView(&form.window);
        QTest::mouseClick(input->cancelButton(), Qt::LeftButton);
        QVERIFY(!input->isPresented());
        QCOMPARE(form.form.calls.size(), 2);
        QCOMPARE(cell->dateBtn()->title(), QStringLiteral("Dois"));
    }

    void emptyListDoneOnlyCloses()
    {
        FormWindow form;
        auto *cell = form.shown(Cells::pickerCellWithTextLabel(form.table, QStringLiteral("X"), false, &form.form));
        cell->setBtnTitle(QStringLiteral("Escolha"));
        QTest::mouseClick(cell->dateBtn(), Qt::LeftButton);
        InputView *input = presentedInputView(&form.window);
        QVERIFY(input);
        // No list was set, so the wheel has no row to read. Done must then neither report nor
        // touch the title.
        QTest::mouseClick(input->doneButton(), Qt::LeftButton);
        QVERIFY(!input->isPresented());
        QVERIFY(form.form.calls.isEmpty());
        QCOMPARE(cell->dateBtn()->title(), QStringLiteral("Escolha"));
    }

    void twoPressesMakeTwoFieldsTheNewerWithThePicker()
    {
        FormWindow form;
        auto *cell = form.shown(Cells::pickerCellWithTextLabel(form.table, QStringLiteral("X"), false, &form.form));
        QTest::mouseClick(cell->dateBtn(), Qt::LeftButton);
        QLineEdit *first = cell->pickerTextField();
        QTest::mouseClick(cell->dateBtn(), Qt::LeftButton);
        QLineEdit *second = cell->pickerTextField();
        QVERIFY(first && second && first != second);
        // The first field is not removed by the second press; both remain direct children of the
        // cell. Restricting the search to direct children leaves out line edits nested deeper in
        // the row.
        QCOMPARE(cell->findChildren<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly).size(), 2);
        // The window's search is recursive and reaches the cell's fields too, so an input view
        // still inside a field would be counted twice. A total of 1 therefore means one view in
        // all, outside both fields.
        QCOMPARE(first->findChildren<InputView *>().size() + second->findChildren<InputView *>().size()
                     + form.window.findChildren<InputView *>().size(),
                 1);
        QVERIFY(cell->inputView()->contentView());
    }

    void datePickerStaysBetween1970AndNow_data()
    {
        QTest::addColumn<QByteArray>("zone");
        // One zone ahead of UTC and one behind it. The epoch is 02:00 on 1 January 1970 in Maputo,
        // but 21:00 on 31 December 1969 in Sao Paulo, so a mix-up of local and UTC days shows in
        // one of them.
        QTest::newRow("Maputo") << QByteArray("Africa/Maputo");
        QTest::newRow("Sao Paulo") << QByteArray("America/Sao_Paulo");
    }
    void datePickerStaysBetween1970AndNow()
    {
        QFETCH(QByteArray, zone);
        // Pinned before the row and its picker exist, so every date they work out uses this zone.
        pinTimeZone(zone);
        FormWindow form;
        const TodayWindow today;
        auto *cell = form.shown(Cells::pickerCellWithTextLabel(form.table, QStringLiteral("X"), true, &form.form));
        QTest::mouseClick(cell->dateBtn(), Qt::LeftButton);
        auto *picker = qobject_cast<DatePicker *>(presentedInputView(&form.window)->contentView());
        QVERIFY(picker);
        QCOMPARE(View::tag(picker), NVPickerCell::pickerTag);
        QVERIFY(today.holds(picker->maximumDate()));

        picker->setSelectedDate(QDate(1950, 6, 1)); // refused: the earliest day is chosen
        QTest::mouseClick(cell->inputView()->doneButton(), Qt::LeftButton);
        const QDateTime earliest = form.form.options.last().toDateTime();
        // Local midnight on 1 January 1970 in Maputo is 22:00 UTC on 31 December 1969, which is
        // before the epoch. The earliest choice can therefore not simply be the start of the local
        // day: the reported moment must be at or after the epoch and still fall on 1 January in
        // UTC.
        QVERIFY(earliest >= QDateTime::fromSecsSinceEpoch(0, Qt::UTC));
        QCOMPARE(earliest.toUTC().date(), QDate(1970, 1, 1));

        QTest::mouseClick(cell->dateBtn(), Qt::LeftButton);
        // The picker is fetched anew from the cell, since the one from the previous press may no
        // longer be the one in use.
        picker = qobject_cast<DatePicker *>(cell->inputView()->contentView());
        picker->setSelectedDate(picker->maximumDate().addDays(30)); // refused: today is the latest
        QCOMPARE(picker->selectedDate(), picker->maximumDate());
        QVERIFY(today.holds(picker->maximumDate()));
        // An existing leap day inside the range is taken as it is, reported with that local date
        // and shown as 29-02-24.
        picker->setSelectedDate(QDate(2024, 2, 29));
        QTest::mouseClick(cell->inputView()->doneButton(), Qt::LeftButton);
        QCOMPARE(form.form.options.last().toDateTime().date(), QDate(2024, 2, 29));
        QVERIFY(form.form.options.last().toDateTime() <= QDateTime::currentDateTime());
        QCOMPARE(cell->dateBtn()->title(), QStringLiteral("29-02-24"));
        QCOMPARE(cell->dateBtn()->titleLabel()->font().pixelSize(), 15);
        pinTimeZone("UTC");
    }

    void accountPickerOffersTheAccountsItIsGiven()
    {
        const auto a = account(QStringLiteral("A1"), QStringLiteral("0001"), QStringLiteral("MZN"));
        // Has no currency, which must show as a dash both in the button title and after the
        // balance.
        const auto b = account(QStringLiteral("B2"), QStringLiteral("0002"), QString());
        b->availableBalance = QStringLiteral("120430.5");
        // Has no number, which leaves an empty line in its wheel row instead of closing the gap.
        const auto c = account(QStringLiteral("C3"), QString(), QStringLiteral("USD"));
        c->availableBalance = QStringLiteral("-12");
        FormWindow form;
        auto *cell = form.shown(Cells::accPickerCellWithLabelText(form.table, QStringLiteral("X"), &form.form));
        QCOMPARE(cell->account(), nullptr);
        cell->setAccList({a, b, c});
        // Setting the list chooses its first account at once, without a report to the delegate.
        QCOMPARE(cell->account(), a);
        QCOMPARE(cell->pickerButton()->title(), QStringLiteral("Conta A1\n0001 (MZN)"));

        // The chosen account is not in the new list, so the choice moves to the first one there.
        cell->setAccList({b, c});
        QCOMPARE(cell->accList(), QList({b, c}));
        QCOMPARE(cell->account(), b);
        QCOMPARE(cell->pickerButton()->title(), QStringLiteral("Conta B2\n0002 (-)"));

        // The wheel names each account and its available balance, as the pickers' cards do.
        QTest::mouseClick(cell->pickerButton(), Qt::LeftButton);
        auto *wheel = qobject_cast<PickerView *>(cell->inputView()->contentView());
        QVERIFY(wheel);
        QCOMPARE(View::tag(wheel), NVAccPickerCell::pickerTag);
        // Each row is description, number and balance on three lines. The raw balance is formatted
        // on the way: 120430.5 becomes 120.430,50 and -12 becomes -12,00, followed by a no-break
        // space and the currency.
        QCOMPARE(wheel->rows(),
                 QStringList({QStringLiteral("Conta B2\n0002\n120.430,50\u00A0-"),
                              QStringLiteral("Conta C3\n\n-12,00\u00A0USD")}));
        wheel->selectRow(1); // the wheel only sets the account
        QCOMPARE(cell->account(), c);
        QVERIFY(form.form.calls.isEmpty());
        // Here Done is the only step that reports, and it passes on the account the wheel has set.
        QTest::mouseClick(cell->inputView()->doneButton(), Qt::LeftButton);
        QCOMPARE(form.form.calls, QStringList({"didSelectAccount"}));
        QCOMPARE(form.form.accounts, QList({c}));
    }

    void accountPickerWithNothingLeft()
    {
        const auto only = account(QStringLiteral("A1"), QStringLiteral("0001"), QStringLiteral("MZN"));
        FormWindow form;
        auto *cell = form.shown(Cells::accPickerCellWithLabelText(form.table, QStringLiteral("X"), &form.form));
        cell->setAccList({only});
        // An empty list must also drop the account chosen from the list before, or the row would
        // keep offering one that is gone.
        cell->setAccList({});
        QVERIFY(cell->accList().isEmpty());
        QCOMPARE(cell->account(), nullptr);
        // The title is still put together without an account: an empty description, a line break,
        // an empty number and a dash for the currency.
        QCOMPARE(cell->pickerButton()->title(), QStringLiteral("\n (-)"));
        QTest::mouseClick(cell->pickerButton(), Qt::LeftButton);
        // Done closes the picker, but with no account chosen there is nothing to report.
        QTest::mouseClick(cell->inputView()->doneButton(), Qt::LeftButton);
        QVERIFY(!cell->inputView()->isPresented());
        QVERIFY(form.form.calls.isEmpty());
    }

    void noteIsGreenThenGray()
    {
        FormWindow form;
        auto *cell = Cells::labelCellWithTextLabel(form.table, QStringLiteral("SOURCE_ACCOUNT"));
        // The note is one attributed text of two runs, so the word NOTE and the message differ in
        // colour within a single label.
        const QList<AttributedString::Run> runs = cell->infoLabel()->attributedText().runs();
        QCOMPARE(runs.size(), 2);
        QCOMPARE(runs.at(0).text, NVLocalized("NOTE"));
        QCOMPARE(runs.at(0).color, BrandPalette::brandGreen());
        QCOMPARE(runs.at(0).font->pixelSize(), 12);
        QCOMPARE(runs.at(1).text, NVLocalized("SOURCE_ACCOUNT"));
        QCOMPARE(runs.at(1).color, BrandPalette::captionGray());
        // Alignment is a set of flags, so a vertical flag beside this one does not matter.
        QVERIFY(cell->infoLabel()->alignment() & Qt::AlignJustify);
        delete cell;
    }

    void currencyAtTheRightOfTheField()
    {
        FormWindow form;
        auto *cell = form.shown(Cells::currencyCellWithTextLabel(form.table, QStringLiteral("X"), &form.form));
        // An empty currency must add no label at all, rather than an empty one that takes up room
        // in the field.
        Cells::addCurrencyString(QString(), cell);
        QVERIFY(!cell->textField()->rightView());

        Cells::addCurrencyString(QStringLiteral("MZN"), cell);
        auto *label = qobject_cast<QLabel *>(cell->textField()->rightView());
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("MZN"));
        QFont font = label->font();
        QCOMPARE(font.pixelSize(), 14);
        // The width is that of the text in the label's own 14 pixel font plus 15 pixels, so a
        // longer currency text gets a wider label.
        QCOMPARE(label->width(), QFontMetrics(font).horizontalAdvance(QStringLiteral("MZN")) + 15);
        // The label takes the height of the row, so the row must have its geometry, here from
        // shown(), before the currency is added.
        QCOMPARE(label->height(), cell->height());
        QVERIFY(label->isVisible());

        // A row without a text field gets nothing.
        auto *note = Cells::labelCellWithTextLabel(form.table, QStringLiteral("X"));
        Cells::addCurrencyString(QStringLiteral("MZN"), note);
        // The note's own text sits in an AttributedLabel, which this search does not find, so any
        // QLabel here would be an added currency.
        QVERIFY(note->findChildren<QLabel *>().isEmpty());
        delete note;
    }
};

NORVIK_TEST_MAIN(TestFormCells)
} // namespace TestFormCellsScope
#include "TestFormCells.moc"
