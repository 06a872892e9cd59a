#pragma once

#include "ui/cells/FormCell.h"

class NVTextField;

// A form row for an amount: a text field with the numbers-and-punctuation keyboard, tag 902, and under it a
// short message in red when the amount is not one the form takes.
class NVCurrencyTextFieldCell : public FormCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "nvCurrencyTextFieldCell";
    static constexpr int textFieldTag = 902;
    // The height the message takes under the field.
    static constexpr int errorHeight = 16;

    explicit NVCurrencyTextFieldCell(QWidget *parent = nullptr);

    NVTextField *textField() const { return m_textField; }
    QLabel *errorLabel() const { return m_errorLabel; }
    // Empty hides the message.
    void setErrorText(const QString &text);

private:
    NVTextField *m_textField;
    QLabel *m_errorLabel;
};
