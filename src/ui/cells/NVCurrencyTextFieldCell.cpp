#include "ui/cells/NVCurrencyTextFieldCell.h"

#include "platform/views/View.h"
#include "ui/controls/NVTextField.h"
#include "ui/style/BrandPalette.h"

#include <QBoxLayout>
#include <QLabel>

namespace {

// Tall enough to tap and to show the currency beside the amount; the text alone would make it 20 points.
constexpr int currencyTextFieldCellFieldHeight = 40;
constexpr int currencyTextFieldCellErrorSize = 12;

} // namespace

NVCurrencyTextFieldCell::NVCurrencyTextFieldCell(QWidget *parent)
    : FormCell(identifier, parent),
      m_textField(new NVTextField(contentView())),
      m_errorLabel(View::plainLabel(contentView(), currencyTextFieldCellErrorSize, BrandPalette::failedRed()))
{
    View::setTag(m_textField, textFieldTag);
    m_textField->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_textField->setMinimumHeight(currencyTextFieldCellFieldHeight);
    m_errorLabel->setFixedHeight(errorHeight);
    m_errorLabel->hide();
    stack(m_textField);
    // Under the field, before the stack's closing stretch.
    auto *layout = static_cast<QBoxLayout *>(contentView()->layout());
    layout->insertWidget(layout->count() - 1, m_errorLabel);
}

void NVCurrencyTextFieldCell::setErrorText(const QString &text)
{
    m_errorLabel->setText(text);
    m_errorLabel->setVisible(!text.isEmpty());
}
