#pragma once

#include "ui/cells/FormCell.h"

class NVTextField;

// A form row for an amount: a text field with the numbers-and-punctuation keyboard, tag 902.
class NVCurrencyTextFieldCell : public FormCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "nvCurrencyTextFieldCell";
    static constexpr int textFieldTag = 902;

    explicit NVCurrencyTextFieldCell(QWidget *parent = nullptr);

    NVTextField *textField() const { return m_textField; }

private:
    NVTextField *m_textField;
};
