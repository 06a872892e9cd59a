/*
 * A press on the button builds a new picker, a date picker or a wheel over the list, and
 * PickerInput ties it to a hidden field. Field, input view and picker are held weakly, and the
 * next press replaces them. Done reads the choice back from the picker, reports it, then stores a
 * date and retitles the button. The range and the date have to be set before the press, since the
 * date picker is filled from them once.
 */
#include "ui/cells/NVPickerCell.h"

#include "platform/views/AttributedLabel.h"
#include "platform/views/DatePicker.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/InputView.h"
#include "platform/views/PickerView.h"
#include "platform/views/View.h"
#include "ui/cells/NVPickerCellDelegate.h"
#include "ui/cells/PickerInput.h"
#include "ui/controls/ChooserButton.h"
#include "ui/format/DateNorvik.h"
#include "ui/style/BrandPalette.h"

#include <QLineEdit>

NVPickerCell::NVPickerCell(QWidget *parent) : FormCell(identifier, parent), m_dateBtn(new ChooserButton(contentView()))
{
    // Repeats the field's default on purpose: the setter also gives the button its first image.
    setDatePicker(false);
    // The title in the type a choice gives it (15) from the start, so choosing does not make it grow.
    QFont font = m_dateBtn->titleLabel()->font();
    font.setPixelSize(titlePixelSize);
    m_dateBtn->titleLabel()->setFont(font);
    stack(m_dateBtn);
    connect(m_dateBtn, &QPushButton::clicked, this, &NVPickerCell::dateBtnPressed);
}

void NVPickerCell::setBtnTitle(const QString &title)
{
    m_dateBtn->setTitle(title);
}

void NVPickerCell::setDatePicker(bool datePicker)
{
    m_datePicker = datePicker;
    m_dateBtn->setImage(imageNamed(datePicker ? QStringLiteral("icon_date") : QStringLiteral("arrow_down")));
}

void NVPickerCell::dateBtnPressed()
{
    pickerWithTag(pickerTag, m_datePicker);
}

void NVPickerCell::pickerWithTag(int tag, bool isDatePicker)
{
    if (isDatePicker) {
        auto *picker = new DatePicker;
        const QDateTime latest = m_maxDate.isValid() ? m_maxDate : QDateTime::currentDateTime();
        // chosenDate() uses the same fallbacks. Keep the two in step, or a day offered here could
        // be clamped to another one there.
        const QDateTime earliest = m_minDate.isValid() ? m_minDate : QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
        // The picker works in local days. With the default lower bound, a zone five hours behind
        // UTC starts at 31 December 1969.
        picker->setDateRange(earliest.toLocalTime().date(), latest.toLocalTime().date());
        picker->setSelectedDate(m_date.isValid() ? m_date.toLocalTime().date() : QDate::currentDate());
        m_picker = picker;
    } else {
        auto *picker = new PickerView;
        picker->setRows(m_pickerArray);
        // The row is looked up in the list as it is at that moment; value() gives an empty text
        // for a row outside it.
        connect(picker, &PickerView::rowSelected, this, [this](int row) { report(m_pickerArray.value(row)); });
        m_picker = picker;
    }
    View::setTag(m_picker, tag);
    View::setBackgroundColor(m_picker, BrandPalette::lightBackground());

    const PickerInput input = PickerInput::make(this, m_picker, m_inputView);
    m_pickerTextField = input.field;
    m_inputView = input.inputView;
    connect(m_inputView, &InputView::done, this, &NVPickerCell::doneTouched);
    PickerInput::bringUp(input);
}

QDateTime NVPickerCell::chosenDate() const
{
    const auto *picker = qobject_cast<const DatePicker *>(m_picker);
    if (!picker)
        return {};
    // A day of the wheel stands for its start, kept inside the picker's range of instants.
    const QDateTime latest = m_maxDate.isValid() ? m_maxDate : QDateTime::currentDateTime();
    const QDateTime earliest = m_minDate.isValid() ? m_minDate : QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    // With a lower bound of 5 March 14:00, choosing 5 March gives 00:00, which is raised to 14:00.
    return std::clamp(picker->selectedDate().startOfDay(), earliest, latest);
}

QVariant NVPickerCell::currentOption() const
{
    // The kind of the open picker decides, not m_datePicker, which may have been switched since
    // the press.
    if (qobject_cast<const DatePicker *>(m_picker))
        return chosenDate();
    const auto *picker = qobject_cast<const PickerView *>(m_picker);
    if (!picker || picker->selectedRow() < 0)
        return {};
    return m_pickerArray.value(picker->selectedRow());
}

void NVPickerCell::report(const QVariant &option)
{
    if (m_delegate)
        m_delegate->didSelectOption(option, this);
}

void NVPickerCell::doneTouched()
{
    const QVariant option = currentOption();
    if (!option.isValid())
        return; // an empty list has no choice: the picker only closes
    // Reported before the row updates itself: during the callback date() still gives the earlier
    // date, and a title the delegate sets there is replaced below.
    report(option);
    const bool isDate = option.typeId() == QMetaType::QDateTime;
    if (isDate)
        m_date = option.toDateTime();
    const QString title = isDate ? DateNorvik::toStringWithAppFormat(option.toDateTime()) : option.toString();
    m_dateBtn->setTitle(title);
}
