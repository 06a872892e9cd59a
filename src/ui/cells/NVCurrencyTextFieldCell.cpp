#include "ui/cells/NVCurrencyTextFieldCell.h"

#include "platform/views/View.h"
#include "ui/controls/NVTextField.h"

NVCurrencyTextFieldCell::NVCurrencyTextFieldCell(QWidget *parent)
    : FormCell(identifier, parent),
      m_textField(new NVTextField(contentView()))
{
    View::setTag(m_textField, textFieldTag);
    m_textField->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    stack(m_textField);
}
