#include "ui/controls/VQCurrencyTextField.h"

#include "platform/Decimal.h"
#include "ui/controls/NVTextField.h"
#include "ui/format/CurrencyFormat.h"

namespace {

// The money formatter writes two decimals: the digits typed are hundredths.
constexpr long long fractionScale = 100;

bool holdsDigit(QStringView text)
{
    for (QChar character : text) {
        if (character.isDigit())
            return true;
    }
    return false;
}

} // namespace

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
    const Decimal value = m_numberFormatter.numberFromString(text());
    return value.isNaN() ? Decimal(0) : value;
}

void VQCurrencyTextField::setNumberValue(const std::optional<Decimal> &value)
{
    if (!value || value->isZero() || value->isNaN())
        setText(QString());
    else
        setText(m_numberFormatter.stringFromNumber(*value));
}

QString VQCurrencyTextField::stringByRemovingNonNumericCharacters(const QString &text)
{
    QString cleaned;
    if (text.startsWith(u'-'))
        cleaned += u'-';
    for (QChar character : text) {
        if (character >= u'0' && character <= u'9')
            cleaned += character;
    }
    return cleaned;
}

bool VQCurrencyTextField::shouldChangeCharactersInRange(int start, int length, const QString &replacement)
{
    if (userDelegateAnswer(start, length, replacement) == false)
        return false;
    const QString old = text();
    // Deleting only separators or symbols takes the digit before them along.
    if (replacement.isEmpty() && !holdsDigit(QStringView(old).mid(start, length))) {
        for (int before = start - 1; before >= 0; --before) {
            if (old.at(before).isDigit()) {
                length += start - before;
                start = before;
                break;
            }
        }
    }
    // A pasted amount as the customer writes one is that amount, whatever the field held.
    if (const std::optional<Decimal> pasted = CurrencyFormat::typedAmount(replacement)) {
        setNumberValue(*pasted);
        Q_EMIT textEdited(text());
        return false;
    }
    const QString edited = QString(old).replace(start, length, replacement);
    const QString cleaned = stringByRemovingNonNumericCharacters(edited);
    if (cleaned.isEmpty())
        return replacement.isEmpty(); // a deletion of every digit empties the field; other text is refused
    if (cleaned == QStringLiteral("-"))
        return true; // a sign alone, as typed
    // A paste without a digit (or a sign) leaves the field, caret and all, as it was.
    if (!replacement.isEmpty() && cleaned == stringByRemovingNonNumericCharacters(old))
        return false;

    // More digits than an amount holds exactly are refused rather than rounded.
    const Decimal amount = Decimal::exactFromString(cleaned).divide(Decimal(fractionScale));
    if (amount.isNaN())
        return false;
    const int caret = cursorPosition();
    setNumberValue(amount);
    if (caret != old.size())
        setCursorPosition(
            std::min<int>(std::min<int>(edited.size(), caret + int(edited.size() - old.size())), int(text().size())));
    Q_EMIT textEdited(text());
    return false;
}
