/*
 * Reads amounts and counts out of request bodies and writes amounts and dates for customer
 * messages. field() and count() fetch their text through bodyText(), and parse() turns an amount's
 * text into a Decimal. The problem() functions follow the same steps, so they explain a refusal by
 * the rule that caused it.
 */
#include "sandbox/SandboxAmounts.h"

#include "sandbox/SandboxLedger.h"
#include "sandbox/SandboxRequest.h"

#include <QDateTime>
#include <QJsonValue>
#include <QRegularExpression>

namespace {

// The body field's text: a form field, or a JSON text; null for anything else.
std::optional<QString> bodyText(const SandboxRequest &request, const QString &key)
{
    // A form field wins over a JSON field of the same name.
    if (request.form.contains(key))
        return request.form.value(key);
    const QJsonValue value = request.json.value(key);
    return value.isString() ? std::optional(value.toString()) : std::nullopt;
}

bool isAmountForm(const QString &text)
{
    // Twelve integer digits hold any amount a customer can move; cents at most, as no statement shows less.
    static const QRegularExpression form(QStringLiteral("^[0-9]{1,12}([.,][0-9]{1,2})?$"));
    return form.match(text).hasMatch();
}

const QString malformedAmount = QStringLiteral("O montante não está bem escrito: até 12 algarismos, e até duas casas "
                                               "decimais depois de uma vírgula ou de um ponto (por exemplo 1250,50).");

} // namespace

std::optional<Decimal> SandboxAmounts::parse(const QString &text)
{
    if (!isAmountForm(text))
        return std::nullopt;
    // The form allows a comma but Decimal gets a point: "1250,50" is read as 1250.50. "0,00" has
    // the right form and is refused just below.
    const Decimal amount = Decimal::strictFromString(QString(text).replace(u',', u'.'));
    if (!(amount > Decimal()))
        return std::nullopt;
    return amount;
}

Decimal SandboxAmounts::fromCents(qint64 cents)
{
    static const Decimal cent = Decimal::fromString(u"0.01");
    return Decimal(cents) * cent;
}

std::optional<Decimal> SandboxAmounts::field(const SandboxRequest &request, const QString &key)
{
    const std::optional<QString> text = bodyText(request, key);
    return text ? parse(*text) : std::nullopt;
}

QString SandboxAmounts::problem(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("Indique o montante.");
    if (!isAmountForm(text))
        return malformedAmount;
    // The form has passed by now, so what parse() still refuses is zero.
    return parse(text) ? QString() : QStringLiteral("O montante tem de ser maior do que zero.");
}

QString SandboxAmounts::problem(const SandboxRequest &request, const QString &key)
{
    if (const std::optional<QString> text = bodyText(request, key))
        return problem(*text);
    // A field sent as a number or null counts as badly written; an absent one as not given.
    return request.json.contains(key) ? malformedAmount : problem(QString());
}

std::optional<int> SandboxAmounts::count(const SandboxRequest &request, const QString &key, int maximum)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    const std::optional<QString> text = bodyText(request, key);
    if (text && !digits.match(*text).hasMatch())
        return std::nullopt;
    // A JSON number that is not whole reads as 0, which is refused.
    const qint64 value = text ? text->toLongLong() : request.json.value(key).toInteger();
    if (value < 1 || value > maximum)
        return std::nullopt;
    // The value is at most maximum, itself an int, so the cast loses nothing.
    return int(value);
}

// Groups the digits from the point leftwards: "1250.50" starts as ",50", takes 0, 5 and 2, then a
// "." before the 1, giving "1.250,50".
QString SandboxAmounts::messageText(const Decimal &amount)
{
    const QString plain = SandboxLedger::amountText(amount);
    const qsizetype point = plain.indexOf(u'.');
    // The sign stays out of the grouping, or "-123.00" would become "-.123,00".
    const qsizetype digitsStart = plain.startsWith(u'-') ? 1 : 0;
    QString text = plain.mid(point + 1).prepend(u',');
    for (qsizetype end = point, count = 0; end > digitsStart; --end, ++count) {
        if (count > 0 && count % 3 == 0)
            text.prepend(u'.');
        text.prepend(plain.at(end - 1));
    }
    return plain.left(digitsStart) + text;
}

QString SandboxAmounts::messageDate(const QDate &day)
{
    return day.toString(u"dd-MM-yy");
}

QString SandboxAmounts::messageDateTime(const QDateTime &date)
{
    // Written in the date's own time zone, so a UTC date must be converted before the call.
    return date.toString(u"dd-MM-yy HH:mm");
}
