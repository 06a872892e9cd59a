#include "ui/cells/NVCurrencyTextFieldCell.h"

#include "platform/views/View.h"
#include "ui/controls/NVTextField.h"

namespace {

// Tall enough to tap and to show the currency beside the amount; the text alone would make it 20 points.
constexpr int currencyTextFieldCellFieldHeight = 40;

} // namespace

NVCurrencyTextFieldCell::NVCurrencyTextFieldCell(QWidget *parent)
    : FormCell(identifier, parent),
      m_textField(new NVTextField(contentView()))
{
    View::setTag(m_textField, textFieldTag);
    m_textField->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_textField->setMinimumHeight(currencyTextFieldCellFieldHeight);
    stack(m_textField);
}
