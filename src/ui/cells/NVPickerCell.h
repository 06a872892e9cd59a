#pragma once

#include "platform/views/InputView.h"
#include "ui/cells/FormCell.h"

#include <QDateTime>
#include <QPointer>
#include <QStringList>

class ChooserButton;
class NVPickerCellDelegate;
class QLineEdit;

// A form row that chooses a date or one text of a list: its button brings up a wheel (or the date picker)
// under a Cancel/Done bar. Every choice in the wheel is reported at once, and again on Done, which also puts
// the choice on the button; Cancel reports nothing. The date picker opens on the row's date (today without one)
// and reports only a choice: a tap on a day, Return on it, or Done, each of which also closes it.
class NVPickerCell : public FormCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "nvPickerCell";
    // The tag of the picker a press brings up.
    static constexpr int pickerTag = 27027;
    // The pixel size of the button's title.
    static constexpr int titlePixelSize = 15;

    explicit NVPickerCell(QWidget *parent = nullptr);

    ChooserButton *dateBtn() const { return m_dateBtn; }
    void setBtnTitle(const QString &title);

    bool isDatePicker() const { return m_datePicker; }
    // Also gives the button its image: a calendar for dates, an arrow for a list.
    void setDatePicker(bool datePicker);
    QStringList pickerArray() const { return m_pickerArray; }
    void setPickerArray(const QStringList &elements) { m_pickerArray = elements; }
    // Unset: the present moment, and 1 January 1970 00:00 UTC.
    QDateTime maxDate() const { return m_maxDate; }
    void setMaxDate(const QDateTime &date) { m_maxDate = date; }
    QDateTime minDate() const { return m_minDate; }
    void setMinDate(const QDateTime &date) { m_minDate = date; }
    // The date the row holds: where the date picker opens; invalid for none.
    QDateTime date() const { return m_date; }
    void setDate(const QDateTime &date) { m_date = date; }

    // Not owned.
    NVPickerCellDelegate *delegate() const { return m_delegate; }
    void setDelegate(NVPickerCellDelegate *delegate) { m_delegate = delegate; }

    // The hidden field that carries the picker of the last press; null before the first.
    QLineEdit *pickerTextField() const { return m_pickerTextField; }
    // The input view of the last press: the picker under its bar.
    InputView *inputView() const { return m_inputView; }

    void dateBtnPressed();
    // Makes a fresh hidden field with the picker as its input view and gives it the focus.
    void pickerWithTag(int tag, bool isDatePicker);
    // The toolbar's Done; its Cancel only closes the picker.
    void doneTouched();

private:
    // The wheel's current choice: the date, or the text at the chosen row; invalid when the list is empty.
    QVariant currentOption() const;
    QDateTime chosenDate() const;
    void report(const QVariant &option);

    ChooserButton *m_dateBtn;
    bool m_datePicker = false;
    QStringList m_pickerArray;
    QDateTime m_maxDate;
    QDateTime m_minDate;
    QDateTime m_date;
    NVPickerCellDelegate *m_delegate = nullptr;
    QPointer<QLineEdit> m_pickerTextField;
    QPointer<InputView> m_inputView;
    QPointer<QWidget> m_picker;
};
