#pragma once

#include "ui/cells/FormCell.h"

class NVTextField;

// A form row for an amount: a text field with the numbers-and-punctuation keyboard, tag 902. The field lets go of the
// keyboard when its row scrolls away: typing never follows it to the row it is handed to, nor to the next field.
class NVCurrencyTextFieldCell : public FormCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "nvCurrencyTextFieldCell";
    static constexpr int textFieldTag = 902;

    explicit NVCurrencyTextFieldCell(QWidget *parent = nullptr);

    NVTextField *textField() const { return m_textField; }
    void prepareForReuse() override;

protected:
    void hideEvent(QHideEvent *event) override;

private:
    NVTextField *m_textField;
};
