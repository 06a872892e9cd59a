#pragma once

#include "ui/cells/FormCell.h"

class NVTextField;

// A form row with a text field under its caption. The field carries tag 901, so that a screen whose one
// delegate serves several fields tells this one apart. What the field refuses to take (CharacterLimit), the row
// says under it (RefusalNote::follow).
class NVTextFieldCell : public FormCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "nvTextFieldCell";
    static constexpr int textFieldTag = 901;

    explicit NVTextFieldCell(QWidget *parent = nullptr);

    NVTextField *textField() const { return m_textField; }

private:
    NVTextField *m_textField;
};
