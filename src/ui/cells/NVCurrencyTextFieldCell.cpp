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

void NVCurrencyTextFieldCell::prepareForReuse()
{
    FormCell::prepareForReuse();
    m_textField->clearFocus();
}

void NVCurrencyTextFieldCell::hideEvent(QHideEvent *event)
{
    // Before the hidden cell's focus passes on to whatever field comes next.
    m_textField->clearFocus();
    FormCell::hideEvent(event);
}
