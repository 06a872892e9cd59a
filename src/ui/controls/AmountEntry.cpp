#include "ui/controls/AmountEntry.h"

#include "platform/Decimal.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/format/MoneyFormatter.h"
#include "ui/format/NumberFormatterNorvik.h"

#include <QEvent>
#include <QLineEdit>

namespace {

using Typing = AmountEntry::Text::Typing;

// The field keeps the text the customer's typing made, and how: any other text (one the screen set) is an amount
// shown whole.
constexpr const char *typedTextProperty = "amountEntryTypedText";
constexpr const char *typingProperty = "amountEntryTyping";
constexpr const char *leaveWatchedProperty = "amountEntryLeaveWatched";

QString digitsIn(QStringView text)
{
    QString digits;
    for (QChar character : text) {
        if (character >= u'0' && character <= u'9')
            digits += character;
    }
    return digits;
}

Decimal amountOf(const QString &text)
{
    return Decimal::exactFromString(QString(text).remove(u'.'), Decimal::Locale::DeDE);
}

bool unitsFit(const Decimal &amount)
{
    Decimal limit(1);
    for (int digit = 0; digit < AmountEntry::maximumUnitDigits; ++digit)
        limit = limit * Decimal(10);
    return amount < limit;
}

// The units typed before the comma; none is zero.
Decimal unitsOf(const QString &digits)
{
    return digits.isEmpty() ? Decimal(0) : Decimal::exactFromString(digits);
}

// "1.234," then the decimals typed.
AmountEntry::Text withComma(const Decimal &units, const QString &decimals)
{
    QString text = NumberFormatterNorvik::NVUnsignedNumberFormatterForCurrentThread().stringFromNumber(units);
    text.chop(2);
    return {text + decimals, Typing::Comma};
}

// An edit after the comma was typed: digits go to the decimals, a deletion takes what it covers.
std::optional<AmountEntry::Text> editedAfterComma(const QString &text, int start, int length,
                                                  const QString &replacement)
{
    const qsizetype comma = text.indexOf(u',');
    const QString units = digitsIn(QStringView(text).left(comma));
    const QString decimals = digitsIn(QStringView(text).mid(comma + 1));
    if (!replacement.isEmpty()) {
        if (digitsIn(replacement) != replacement || decimals.size() >= 2)
            return std::nullopt;
        return withComma(unitsOf(units), decimals + replacement);
    }
    // A group mark alone takes the digit before it along; the comma goes alone.
    if (length == 1 && text.at(start) == u'.' && start > 0) {
        --start;
        ++length;
    }
    const QString left = QString(text).remove(start, length);
    const qsizetype leftComma = left.indexOf(u',');
    if (leftComma >= 0)
        return withComma(unitsOf(digitsIn(QStringView(left).left(leftComma))),
                         digitsIn(QStringView(left).mid(leftComma + 1)));
    // The comma deleted: the digits are cents again.
    const QString digits = digitsIn(left);
    const Decimal cents = Decimal::exactFromString(digits).divide(100);
    if (digits.isEmpty() || cents.isZero())
        return AmountEntry::Text{};
    return AmountEntry::Text{NumberFormatterNorvik::NVUnsignedNumberFormatterForCurrentThread().stringFromNumber(cents),
                             Typing::Cents};
}

// A shown amount whose decimals are all zeros: "1.000,00".
bool hasZeroDecimals(const QString &text)
{
    const qsizetype comma = text.indexOf(u',');
    if (comma < 0)
        return false;
    const QStringView decimals = QStringView(text).mid(comma + 1);
    return !decimals.isEmpty() && decimals.count(u'0') == decimals.size();
}

AmountEntry::Text textOf(const QLineEdit *field)
{
    const bool typed = !field->text().isEmpty() && field->property(typedTextProperty).toString() == field->text();
    return {field->text(), typed ? Typing(field->property(typingProperty).toInt()) : Typing::Shown};
}

// Once the customer leaves the field, what it shows is an amount shown whole; a typed comma's amount shows with its
// two decimals ("1.234,5" becomes "1.234,50"), as every other screen writes it.
class AmountFieldLeaveWatcher : public QObject
{
public:
    explicit AmountFieldLeaveWatcher(QLineEdit *field) : QObject(field), m_field(field)
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_field || event->type() != QEvent::FocusOut)
            return false;
        const Typing typing = textOf(m_field).typing;
        m_field->setProperty(typedTextProperty, QString());
        if (typing == Typing::Comma)
            m_field->setText(NumberFormatterNorvik::NVUnsignedNumberFormatterForCurrentThread().stringFromNumber(
                amountOf(m_field->text())));
        return false;
    }

private:
    QLineEdit *m_field;
};

} // namespace

namespace AmountEntry {

std::optional<Text> edited(const Text &field, int start, int length, const QString &replacement)
{
    start = qBound(0, start, int(field.text.size()));
    length = qBound(0, length, int(field.text.size()) - start);
    // Digits typed into the empty field are cents.
    const Typing typing = field.text.isEmpty() ? Typing::Cents : field.typing;
    const bool afterComma = typing == Typing::Comma || typing == Typing::ZeroDecimals;
    std::optional<Text> result;
    if (typing == Typing::ZeroDecimals && replacement.size() == 1 && length == 0) {
        // The first digit after the comma: the zeros go, and it is the first decimal.
        const Text units = withComma(unitsOf(digitsIn(QStringView(field.text).left(field.text.indexOf(u',')))), {});
        result = editedAfterComma(units.text, int(units.text.size()), 0, replacement);
    } else if (replacement.size() <= 1 && afterComma && !(length > 0 && !replacement.isEmpty())) {
        result = editedAfterComma(field.text, start, length, replacement);
    } else if (replacement == u",") {
        if (afterComma)
            return std::nullopt;
        // Decimals the customer did not type as cents are the amount's own: the comma goes to them.
        result = typing == Typing::Shown
            ? Text{field.text, hasZeroDecimals(field.text) ? Typing::ZeroDecimals : Typing::Comma}
            : withComma(unitsOf(digitsIn(field.text)), QString());
    } else {
        const bool typedCents = typing == Typing::Cents && replacement.size() <= 1;
        result =
            Text{CurrencyFormat::currencyStringByReplacingCharactersInRange(field.text, start, length, replacement),
                 typedCents ? Typing::Cents : Typing::Shown};
    }
    if (!result || (result->text == field.text && result->typing == field.typing))
        return std::nullopt;
    if (!result->text.isEmpty() && !unitsFit(amountOf(result->text)))
        return std::nullopt;
    return result;
}

bool edit(QLineEdit *field, int start, int length, const QString &replacement)
{
    const std::optional<Text> result = edited(textOf(field), start, length, replacement);
    if (!result)
        return false;
    field->setText(result->text);
    const bool typed = result->typing != Typing::Shown;
    field->setProperty(typedTextProperty, typed ? result->text : QString());
    field->setProperty(typingProperty, int(result->typing));
    if (typed && !field->property(leaveWatchedProperty).toBool()) {
        field->setProperty(leaveWatchedProperty, true);
        new AmountFieldLeaveWatcher(field);
    }
    return true;
}

Decimal amount(const QLineEdit *field)
{
    return amountOf(field->text());
}

} // namespace AmountEntry
