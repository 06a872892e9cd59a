/*
 * Lets the user set when a transfer runs: once or repeatedly, from which day and, if repeated,
 * until when. Each button opens a wheel or a calendar through pickerWithTag, and its tag leads
 * doneTouched to the value to apply, the title to change and the delegate call to make. The rows
 * chosen decide the height of the cell and which of the stacked controls can be seen. The number
 * of payments is typed instead, filtered by acceptsNumberEdit and reported through eventFilter
 * when the field loses focus.
 */
#include "features/transfers/cells/NVPeriocityCell.h"

#include "features/transfers/cells/NVPeriocityCellDelegate.h"
#include "platform/NVLocalized.h"
#include "platform/views/DatePicker.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/InputView.h"
#include "platform/views/PickerView.h"
#include "platform/views/View.h"
#include "platform/views/ViewAnimation.h"
#include "platform/views/ViewEffect.h"
#include "ui/cells/CellLabels.h"
#include "ui/cells/PickerInput.h"
#include "ui/controls/ChooserButton.h"
#include "ui/controls/NVTextField.h"
#include "ui/format/DateNorvik.h"
#include "ui/style/BrandPalette.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

constexpr int periocityCellMargin = CellLabels::margin;
constexpr int periocityCellCaptionHeight = 20;
constexpr int periocityCellButtonHeight = 40;
constexpr int periodicityViewTop = 150;
// The latest day the calendars offer.
const QDate farFuture(2099, 12, 31);

ChooserButton *dateChooser(QWidget *parent)
{
    auto *button = new ChooserButton(parent);
    button->setImage(imageNamed(QStringLiteral("icon_date")));
    return button;
}

// Keeps the order of the keys, because a text's index is the row number that the cell stores and
// reports: PERIODICITY_MONTHLY is row 2.
QStringList localized(const QStringList &keys)
{
    QStringList texts;
    for (const QString &key : keys)
        texts << NVLocalized(key);
    return texts;
}

// Shown and taking touches, or transparent and inert.
void setOpaque(QWidget *view, bool opaque, double seconds)
{
    view->setEnabled(opaque);
    ViewAnimation::animate(ViewEffect::of(view), "opacity", opaque ? 1.0 : 0.0, seconds);
}

} // namespace

NVPeriocityCell::NVPeriocityCell(QWidget *parent)
    : TransferPeriodicityCell(identifier, parent),
      m_label(CellLabels::caption(contentView())),
      m_dateLabel(CellLabels::caption(contentView())),
      m_dateButton(dateChooser(contentView())),
      m_periodicityBtn(new ChooserButton(contentView())),
      m_periodicityView(new QWidget(contentView())),
      m_regularityLabel(CellLabels::caption(m_periodicityView)),
      m_regularityBtn(new ChooserButton(m_periodicityView)),
      m_bottomDateBtn(dateChooser(m_periodicityView)),
      m_numberOfTimesLabel(CellLabels::caption(m_periodicityView)),
      m_numberOfTimesTextField(new NVTextField(m_periodicityView)),
      m_height(new QSpacerItem(0, oneOffHeight, QSizePolicy::Minimum, QSizePolicy::Fixed)),
      m_periodicityArray(localized({"PERIODICITY_UNIQUE", "PERIODICITY_DIARY", "PERIODICITY_MONTHLY"})),
      m_regularityArray(localized(
          {"REGULARITY_LAST_PAYMENT_DATE", "REGULARITY_TOTAL_PAYMENTS_NUMBER", "REGULARITY_INDICATION_OF_CONTRARY"}))
{
    View::setBackgroundColor(contentView(), BrandPalette::lightBackground());
    // The content is placed by hand; the spacer alone gives the row its height.
    auto *layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addSpacerItem(m_height);

    m_dateLabel->setText(NVLocalized("OPERATION_DATE"));
    m_regularityLabel->setText(NVLocalized("FINAL_OPERATION_DATE"));
    m_numberOfTimesLabel->setText(NVLocalized("TRANSFER.NUMBER.PAYMENTS"));
    m_bottomDateBtn->setTitle(NVLocalized("SELECT_DATE"));
    m_periodicityBtn->setImage(imageNamed(QStringLiteral("arrow_down")));
    m_regularityBtn->setImage(imageNamed(QStringLiteral("arrow_down")));
    View::setBackgroundColor(m_numberOfTimesTextField, BrandPalette::lightBackground());
    m_numberOfTimesTextField->setPadding(10);
    // The field is watched in two ways: the event filter sees its focus changes, and the delegate
    // role lets this cell refuse edits.
    m_numberOfTimesTextField->installEventFilter(this);
    m_numberOfTimesTextField->setDelegate(this);
    m_periodicityView->hide();

    connect(m_periodicityBtn, &QPushButton::clicked, this, &NVPeriocityCell::periodicityBtnPressed);
    connect(m_dateButton, &QPushButton::clicked, this, &NVPeriocityCell::dateBtnPressed);
    connect(m_regularityBtn, &QPushButton::clicked, this, &NVPeriocityCell::regularityBtnPressed);
    connect(m_bottomDateBtn, &QPushButton::clicked, this, &NVPeriocityCell::bottomDateBtnPressed);
    connect(m_numberOfTimesTextField, &QLineEdit::returnPressed, m_numberOfTimesTextField, &QWidget::clearFocus);

    // Brings height, title and visible controls in line with the row in force before anything is
    // chosen.
    updateViewForPeriodicityAtRow(m_selectedPeriodicity);
}

void NVPeriocityCell::setDelegate(QObject *delegate)
{
    m_delegate = delegate;
}

NVPeriocityCellDelegate *NVPeriocityCell::delegate() const
{
    // Null when no delegate is set, when it has been destroyed or when it does not implement the
    // interface, so callers test the result.
    return dynamic_cast<NVPeriocityCellDelegate *>(m_delegate.data());
}

void NVPeriocityCell::setLabelText(const QString &text)
{
    m_label->setText(text);
}

void NVPeriocityCell::setOffersPeriodic(bool offers)
{
    m_offersPeriodic = offers;
    // The arrow goes away together with the choice, as periodicityBtnPressed then opens nothing.
    m_periodicityBtn->setImage(offers ? imageNamed(QStringLiteral("arrow_down")) : QImage());
    if (!offers)
        setSelectedPeriodicity(0);
}

void NVPeriocityCell::setSelectedPeriodicity(qint64 index)
{
    // While repeating is not offered, whatever row is asked for becomes 0, so callers need not
    // check. An earlier row is not brought back when repeating is offered again.
    m_selectedPeriodicity = m_offersPeriodic ? index : 0;
    updateViewForPeriodicityAtRow(m_selectedPeriodicity);
}

void NVPeriocityCell::updateViewForPeriodicityAtRow(qint64 row)
{
    // Row 0 is the single payment and needs none of the lower block. Other rows let
    // operationFinale choose the height from the regularity, which is kept while the block is
    // hidden. This only changes the display; the delegate is told in doneTouched.
    if (row == 0) {
        setViewHeight(oneOffHeight);
        m_periodicityView->hide();
    } else {
        operationFinale(m_selectedRegularity);
        m_periodicityView->show();
    }
    m_periodicityBtn->setTitle(m_periodicityArray.value(row));
}

void NVPeriocityCell::operationFinale(qint64 regularity)
{
    constexpr double seconds = 0.3;
    // Row 0 shows the last date, row 1 the number of payments, and row 2 neither, so that one
    // takes its own height instead of the periodic one.
    setViewHeight(regularity == 2 ? untilFurtherNoticeHeight : periodicHeight);
    setOpaque(m_numberOfTimesTextField, regularity == 1, seconds);
    setOpaque(m_numberOfTimesLabel, regularity == 1, seconds);
    setOpaque(m_bottomDateBtn, regularity == 0, seconds);
    setOpaque(m_regularityLabel, regularity == 0, seconds);
    m_regularityBtn->setTitle(m_regularityArray.value(regularity));
}

void NVPeriocityCell::setViewHeight(int height)
{
    m_viewHeight = height;
    m_height->changeSize(0, height, QSizePolicy::Minimum, QSizePolicy::Fixed);
    // A layout does not notice a spacer's changed size by itself; without the invalidation the row
    // would keep its old height.
    contentView()->layout()->invalidate();
    layoutContent();
}

void NVPeriocityCell::resizeEvent(QResizeEvent *event)
{
    TransferPeriodicityCell::resizeEvent(event);
    layoutContent();
}

void NVPeriocityCell::layoutContent()
{
    const int width = contentView()->width() - 2 * periocityCellMargin;
    m_label->setGeometry(periocityCellMargin, 8, width, periocityCellCaptionHeight);
    m_periodicityBtn->setGeometry(periocityCellMargin, 30, width, periocityCellButtonHeight);
    m_dateLabel->setGeometry(periocityCellMargin, 78, width, periocityCellCaptionHeight);
    m_dateButton->setGeometry(periocityCellMargin, 100, width, periocityCellButtonHeight);
    // The block keeps the size of the tallest form even when the row is lower. Its children are
    // placed relative to its top, so the date button at 112 lies at 150 + 112 = 262 in the row.
    m_periodicityView->setGeometry(0, periodicityViewTop, contentView()->width(), periodicHeight - periodicityViewTop);
    m_regularityBtn->setGeometry(periocityCellMargin, 0, width, periocityCellButtonHeight);
    // The last date and the number of payments take the same place; only one of them is opaque.
    m_regularityLabel->setGeometry(periocityCellMargin, 90, width, periocityCellCaptionHeight);
    m_numberOfTimesLabel->setGeometry(periocityCellMargin, 90, width, periocityCellCaptionHeight);
    m_bottomDateBtn->setGeometry(periocityCellMargin, 112, width, periocityCellButtonHeight);
    m_numberOfTimesTextField->setGeometry(periocityCellMargin, 112, width, periocityCellButtonHeight);
}

void NVPeriocityCell::periodicityBtnPressed()
{
    if (m_offersPeriodic)
        pickerWithTag(periodicityTag, false);
}

void NVPeriocityCell::dateBtnPressed()
{
    pickerWithTag(dateTag, true);
}

void NVPeriocityCell::regularityBtnPressed()
{
    pickerWithTag(regularityTag, false);
}

void NVPeriocityCell::bottomDateBtnPressed()
{
    pickerWithTag(bottomDateTag, true);
}

void NVPeriocityCell::pickerWithTag(int tag, bool isDatePicker)
{
    if (isDatePicker) {
        auto *picker = new DatePicker;
        picker->setDateRange(firstDay(), farFuture);
        m_picker = picker;
    } else {
        auto *picker = new PickerView;
        const bool periodicity = tag == periodicityTag;
        picker->setRows(periodicity ? m_periodicityArray : m_regularityArray);
        // The row in force is selected before the signal is connected, so opening the wheel does
        // not itself change the title.
        picker->selectRow(int(periodicity ? m_selectedPeriodicity : m_selectedRegularity));
        ChooserButton *shown = periodicity ? m_periodicityBtn : m_regularityBtn;
        // The wheel's row shows at once; the choice itself waits for Done.
        connect(picker, &PickerView::rowSelected, shown,
                [shown, picker](int row) { shown->setTitle(picker->rows().value(row)); });
        m_picker = picker;
    }
    View::setTag(m_picker, tag);
    View::setBackgroundColor(m_picker, BrandPalette::lightBackground());
    // The picker is made and tagged before it is handed over, and m_inputView is passed in before
    // the result replaces it.
    const PickerInput input = PickerInput::make(this, m_picker, m_inputView);
    m_pickerTextField = input.field;
    m_inputView = input.inputView;
    // The tag is captured by value, so each input view reports for the button that opened it.
    connect(m_inputView, &InputView::done, this, [this, tag] { doneTouched(tag); });
    // Only the wheels change a title before Done; a cancelled calendar has nothing to restore.
    connect(m_inputView, &InputView::cancelled, this, [this, tag] {
        // Back to the choice in force.
        if (tag == periodicityTag)
            m_periodicityBtn->setTitle(m_periodicityArray.value(m_selectedPeriodicity));
        else if (tag == regularityTag)
            m_regularityBtn->setTitle(m_regularityArray.value(m_selectedRegularity));
    });
    // Comes last, when both Done and Cancel are already connected.
    PickerInput::bringUp(input);
}

QDateTime NVPeriocityCell::chosenDate() const
{
    // With a wheel in use, or no picker, the cast fails and the result is an invalid date.
    const auto *picker = qobject_cast<const DatePicker *>(m_picker);
    if (!picker)
        return {};
    // A day of the bank's calendar, from its start: the owner takes the bank's today for now.
    return picker->selectedDate().startOfDay(BankClock::zone());
}

void NVPeriocityCell::doneTouched(int tag)
{
    // The delegate may be null: the choice and the titles are then still applied, only the report
    // is left out.
    NVPeriocityCellDelegate *target = delegate();
    const auto *list = qobject_cast<const PickerView *>(m_picker);
    switch (tag) {
    case periodicityTag:
        // A wheel without a selection, with a negative row, counts as row 0. The delegate gets the
        // stored value, not the wheel's, since setSelectedPeriodicity may have turned it into 0.
        setSelectedPeriodicity(list ? qMax(0, list->selectedRow()) : 0);
        if (target)
            target->didSelectPeriodicity(m_selectedPeriodicity);
        // The same date is the day of a single payment for row 0 and the first day of a series for
        // the others, so its caption follows the row.
        m_dateLabel->setText(NVLocalized(m_selectedPeriodicity != 0 ? "BEGINNING_DATE" : "OPERATION_DATE"));
        break;
    case regularityTag:
        setSelectedRegularity(list ? qMax(0, list->selectedRow()) : 0);
        if (target)
            target->didPressRegularityBtn(m_selectedRegularity);
        break;
    case dateTag:
    // Both calendars share this branch; the tag picks the button whose title changes and the
    // delegate call that receives the date.
    case bottomDateTag: {
        const QDateTime date = chosenDate();
        (tag == dateTag ? m_dateButton : m_bottomDateBtn)->setTitle(DateNorvik::toStringWithAppFormat(date.date()));
        if (target && tag == dateTag)
            target->didSelectPeriodicityDate(date);
        else if (target)
            target->didSelectRegularityDate(date);
        break;
    }
    }
}

bool NVPeriocityCell::shouldChangeCharactersInRange(QLineEdit *textField, int start, int length,
                                                    const QString &replacement)
{
    // Called for an edit before it takes effect; returning false leaves the text as it was.
    return acceptsNumberEdit(textField, start, length, replacement);
}

bool NVPeriocityCell::acceptsNumberEdit(const QLineEdit *textField, int start, int length, const QString &replacement)
{
    // A count of payments: digits only, and nothing from the fourth character on.
    if (start >= maximumNumberLength || textField->text().size() - length + replacement.size() > maximumNumberLength)
        return false;
    // Compares with 0 to 9 directly, so digits of other scripts are refused. An empty replacement
    // passes, which lets deletions through.
    return std::all_of(replacement.cbegin(), replacement.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool NVPeriocityCell::eventFilter(QObject *watched, QEvent *event)
{
    // Focus is reported only while this cell is still the field's delegate; once another object
    // takes that role, the reports stop.
    if (watched == m_numberOfTimesTextField && m_numberOfTimesTextField->userDelegate() == this) {
        if (event->type() == QEvent::FocusIn) {
            if (NVPeriocityCellDelegate *target = delegate())
                target->didPressNumberTextField(m_numberOfTimesTextField);
        } else if (event->type() == QEvent::FocusOut) {
            if (NVPeriocityCellDelegate *target = delegate())
                target->textFieldDidEndEdit(m_numberOfTimesTextField->text());
        }
    }
    // The events are only observed: they go on to the base class, so the field still handles its
    // own focus.
    return TransferPeriodicityCell::eventFilter(watched, event);
}
