/*
 * Keeps an amount as text in a line edit and takes each edit over from it. An edit goes first to
 * the user delegate and then to AmountEntry, while numberValue and setNumberValue turn the text
 * into a number and back.
 */
#include "ui/controls/VQCurrencyTextField.h"

#include "platform/Decimal.h"
#include "ui/controls/AmountEntry.h"
#include "ui/controls/NVTextField.h"

VQCurrencyTextField::VQCurrencyTextField(QWidget *parent)
    : ForwardingTextField(parent),
      m_numberFormatter(MoneyFormatter::Negatives::Signed)
{
    setInputMethodHints(Qt::ImhFormattedNumbersOnly);
}

void VQCurrencyTextField::setPadding(qint64 padding)
{
    m_padding = padding;
    NVTextField::insetText(this, padding);
}

std::optional<Decimal> VQCurrencyTextField::numberValue() const
{
    if (text().isEmpty())
        return std::nullopt;
    const Decimal value = AmountEntry::amount(this);
    return value.isNaN() ? Decimal(0) : value;
}

void VQCurrencyTextField::setNumberValue(const std::optional<Decimal> &value)
{
    if (!value || value->isZero() || value->isNaN())
        setText(QString());
    else
        setText(m_numberFormatter.stringFromNumber(*value));
}

bool VQCurrencyTextField::shouldChangeCharactersInRange(int start, int length, const QString &replacement)
{
    if (userDelegateAnswer(start, length, replacement) == false)
        return false;
    // Emitted by hand, since QLineEdit does not send textEdited for text set by code.
    if (AmountEntry::edit(this, start, length, replacement))
        Q_EMIT textEdited(text());
    // False here too, or the replacement would go in a second time.
    return false;
}
