/*
 * Tests two cells without the app around them: the editor in which a transfer's periodicity is
 * set, and the summary that shows it afterwards. The editor's buttons open an input view, and a
 * choice made there reaches the delegate with the done button; the tests read both the cell and
 * the delegate's record. Dates are the delicate part, since the cells go by the bank's day while
 * the device may be in a zone where it is another one, so some tests pin the time zone and put it
 * back.
 */
#include "features/transfers/cells/NVPeriocityCell.h"
#include "features/transfers/cells/NVPeriocityCellDelegate.h"
#include "features/transfers/cells/NVPeriodicitySimpleCell.h"
#include "platform/NVLocalized.h"
#include "platform/views/DatePicker.h"
#include "platform/views/InputView.h"
#include "platform/views/PickerView.h"
#include "platform/views/ViewEffect.h"
#include "support/AnimationStyle.h"
#include "support/PinnedTimeZone.h"
#include "support/TestRegistry.h"
#include "ui/controls/ChooserButton.h"
#include "ui/controls/NVTextField.h"
#include "ui/format/NVUtils.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

// A QTest column needs a type known to Qt's meta-type system, and the macro has to stand at global
// scope, outside the namespace below, as it specialises a Qt template.
Q_DECLARE_METATYPE(NVPeriodicity)

namespace TestPeriodicityCellsScope {

// Records what the editor tells its owner.
class RecordingOwner : public QObject, public NVPeriocityCellDelegate
{
public:
    // One list for the three kinds of call keeps their order, and an empty one proves that the
    // owner was told nothing.
    QStringList calls;
    void didSelectPeriodicity(qint64 index) override { calls << QStringLiteral("periodicity %1").arg(index); }
    void didPressRegularityBtn(qint64 index) override { calls << QStringLiteral("regularity %1").arg(index); }
    // The ISO text of a time in a zone carries its UTC offset, so comparing it checks the offset
    // as well as the day.
    void didSelectPeriodicityDate(const QDateTime &date) override { calls << "date " + date.toString(Qt::ISODate); }
};

// 23:40 at the bank on the 17th: already the 18th in Tokyo.
const QDateTime lateAtTheBank(QDate(2026, 12, 17), QTime(23, 40), BankClock::zone());

NVPeriodicity periodicity(unsigned type, unsigned regularity, const QString &number)
{
    NVPeriodicity made;
    made.date = lateAtTheBank;
    made.periodicityType = type;
    made.regularityType = regularity;
    made.regularityNumber = number;
    return made;
}

// The periodicity editor of the transfer form and the summary cell of the confirmation and result.
class TestPeriodicityCells : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Opacity and heights are compared right after the setters, so animations must already be at
    // their end values.
    void initTestCase() { AnimationStyle::setInstant(true); }

    void editorLayouts_data()
    {
        QTest::addColumn<int>("periodicity");
        QTest::addColumn<int>("regularity");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("block");
        QTest::addColumn<bool>("number");
        QTest::addColumn<bool>("lastDate");
        // The number and lastDate columns are read only when block is true, so for this row the
        // height, the hidden block and the title are what count.
        QTest::newRow("one-off") << 0 << 1 << 170 << false << true << false;
        QTest::newRow("daily until a date") << 1 << 0 << 330 << true << false << true;
        QTest::newRow("monthly, number of payments") << 2 << 1 << 330 << true << true << false;
        // Neither a number nor a last date applies here, so the cell is 90 lower than with one of
        // them: 240 against 330.
        QTest::newRow("until further notice") << 1 << 2 << 240 << true << false << false;
    }
    void editorLayouts()
    {
        QFETCH(int, periodicity);
        QFETCH(int, regularity);
        QFETCH(int, height);
        QFETCH(bool, block);
        QFETCH(bool, number);
        QFETCH(bool, lastDate);
        NVPeriocityCell cell;
        cell.resize(375, 400);
        cell.setSelectedRegularity(regularity);
        cell.setSelectedPeriodicity(periodicity);
        QCOMPARE(cell.viewHeight(), height);
        QCOMPARE(cell.contentView()->sizeHint().height(), height);
        QCOMPARE(cell.periodicityView()->isVisibleTo(&cell), block);
        if (block) {
            // A control that does not apply is expected to be transparent, so its opacity is
            // compared and not its visibility. The number field must be disabled too, as a
            // transparent field could still take focus and keys.
            QCOMPARE(ViewEffect::alpha(cell.numberOfTimesTextField()) == 1, number);
            QCOMPARE(cell.numberOfTimesTextField()->isEnabled(), number);
            QCOMPARE(ViewEffect::alpha(cell.bottomDateBtn()) == 1, lastDate);
        }
        QCOMPARE(
            cell.periodicityBtn()->title(),
            NVLocalized(QStringList{"PERIODICITY_UNIQUE", "PERIODICITY_DIARY", "PERIODICITY_MONTHLY"}.at(periodicity)));
    }

    void doneChoosesAndCancelChangesNothing()
    {
        NVPeriocityCell cell;
        cell.show();
        RecordingOwner owner;
        cell.setDelegate(&owner);
        cell.periodicityBtnPressed();
        auto *wheel = qobject_cast<PickerView *>(cell.picker());
        // Turning the wheel changes the button's title at once, as a preview; after the cancel
        // below the title goes back and the selection is still 0.
        wheel->selectRow(2);
        QCOMPARE(cell.periodicityBtn()->title(), NVLocalized("PERIODICITY_MONTHLY"));
        QTest::mouseClick(cell.inputView()->cancelButton(), Qt::LeftButton);
        QCOMPARE(cell.selectedPeriodicity(), 0);
        QCOMPARE(cell.periodicityBtn()->title(), NVLocalized("PERIODICITY_UNIQUE"));
        QVERIFY(owner.calls.isEmpty());

        cell.periodicityBtnPressed();
        qobject_cast<PickerView *>(cell.picker())->selectRow(1);
        QTest::mouseClick(cell.inputView()->doneButton(), Qt::LeftButton);
        QCOMPARE(cell.selectedPeriodicity(), 1);
        QCOMPARE(cell.dateLabel()->text(), NVLocalized("BEGINNING_DATE"));
        // A single entry: neither the preview nor the cancelled round was reported.
        QCOMPARE(owner.calls, QStringList{"periodicity 1"});
    }

    // Unless its owner sets another first day, the calendar starts on the bank's today (no reply heard: by the
    // device's clock, in the bank's zone); a day chosen is told as its start on the bank's calendar and shown as
    // that day, in a device zone a day ahead of the bank's or behind it.
    void theCalendarStartsOnTheBanksToday_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("Tokyo") << QByteArray("Asia/Tokyo");
        QTest::newRow("São Paulo") << QByteArray("America/Sao_Paulo");
    }
    void theCalendarStartsOnTheBanksToday()
    {
        QFETCH(QByteArray, zone);
        pinTimeZone(zone);
        // Puts the zone back on each way out, including a failed QCOMPARE, which returns from the
        // function.
        const auto restore = qScopeGuard([] { pinTimeZone("UTC"); });
        // Midnight at the bank may pass between this line and the opening of the calendar, so its
        // first day may equal the today read before or the one read after.
        const QDate before = BankClock().today();
        NVPeriocityCell cell;
        cell.show();
        RecordingOwner owner;
        cell.setDelegate(&owner);
        cell.dateBtnPressed();
        auto *calendar = qobject_cast<DatePicker *>(cell.picker());
        const QDate first = calendar->minimumDate();
        QVERIFY(first == before || first == BankClock().today());
        // A day before the minimum is moved up to it, so what the done button reports below is the
        // first day itself.
        calendar->setSelectedDate(first.addDays(-3));
        QCOMPARE(calendar->selectedDate(), first);
        QTest::mouseClick(cell.inputView()->doneButton(), Qt::LeftButton);
        QCOMPARE(owner.calls, QStringList{"date " + first.startOfDay(BankClock::zone()).toString(Qt::ISODate)});
        QCOMPARE(cell.dateButton()->title(), first.toString(u"dd-MM-yy"));
        // The owner's day, 17 plus 1, takes the place of the bank's today as the minimum when the
        // calendar opens again.
        cell.setFirstDay(lateAtTheBank.date().addDays(1));
        cell.dateBtnPressed();
        QCOMPARE(qobject_cast<DatePicker *>(cell.picker())->minimumDate(), QDate(2026, 12, 18));
    }

    void theNumberOfPaymentsTakesThreeDigits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("three digits") << "123"
                                      << "123";
        QTest::newRow("a fourth is refused") << "1234"
                                             << "123";
        QTest::newRow("letters are refused") << "1a2"
                                             << "12";
    }
    void theNumberOfPaymentsTakesThreeDigits()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        NVPeriocityCell cell;
        // Regularity 1 with a periodicity other than 0 is the state in which the number field is
        // enabled.
        cell.setSelectedRegularity(1);
        cell.setSelectedPeriodicity(1);
        cell.show();
        cell.numberOfTimesTextField()->setFocus();
        // The keys go in one by one, so a refused one leaves the others: of 1a2 the a is dropped
        // and 12 stays.
        QTest::keyClicks(cell.numberOfTimesTextField(), typed);
        QCOMPARE(cell.numberOfTimesTextField()->text(), kept);
    }

    void withoutPeriodicTransfersTheButtonOpensNothing()
    {
        NVPeriocityCell cell;
        cell.show();
        cell.setOffersPeriodic(false);
        // Choosing monthly in code has no effect either: the selection is still 0, so it is not
        // just the button that is closed.
        cell.setSelectedPeriodicity(2);
        QCOMPARE(cell.selectedPeriodicity(), 0);
        QTest::mouseClick(cell.periodicityBtn(), Qt::LeftButton);
        QVERIFY(!cell.inputView());
        QVERIFY(!cell.periodicityView()->isVisibleTo(&cell));
    }

    void summaryCell_data()
    {
        QTest::addColumn<NVPeriodicity>("record");
        QTest::addColumn<QString>("dateCaption");
        QTest::addColumn<bool>("regularityLines");
        QTest::newRow("one-off") << periodicity(0, 0, QString()) << NVLocalized("OPERATION_DATE") << false;
        QTest::newRow("periodic with a number") << periodicity(1, 1, "12") << NVLocalized("BEGINNING_DATE") << true;
        // With periodicity 0 the lines show for regularity 2 and stay hidden for 0, so they do not
        // depend on the transfer being periodic; the caption stays that of a one-off.
        QTest::newRow("one-off with a regularity")
            << periodicity(0, 2, QString()) << NVLocalized("OPERATION_DATE") << true;
    }
    void summaryCell()
    {
        QFETCH(NVPeriodicity, record);
        QFETCH(QString, dateCaption);
        QFETCH(bool, regularityLines);
        pinTimeZone("Asia/Tokyo");
        const auto restore = qScopeGuard([] { pinTimeZone("UTC"); });
        NVPeriodicitySimpleCell cell;
        cell.setPeriodicity(record);
        QCOMPARE(cell.periodicityLabel()->text(), NVUtils::buildPeriocityStringFrom(record.periodicityType));
        QCOMPARE(cell.periodicityDateInfoLabel()->text(), dateCaption);
        // The bank's day the date holds, though the device's is already the next.
        QCOMPARE(cell.periodicityDateLabel()->text(), QStringLiteral("17-12-26"));
        QCOMPARE(cell.regularityLabel()->isVisibleTo(&cell), regularityLines);
        QCOMPARE(cell.regularityInfoLabel()->isVisibleTo(&cell), regularityLines);
        // The expected text comes from the same formatter, so this checks that the record reaches
        // the label, not the wording.
        if (regularityLines)
            QCOMPARE(cell.regularityLabel()->text(), NVUtils::buildRegularityStringFrom(record));
    }
};

NORVIK_TEST_MAIN(TestPeriodicityCells)
} // namespace TestPeriodicityCellsScope
#include "TestPeriodicityCells.moc"
