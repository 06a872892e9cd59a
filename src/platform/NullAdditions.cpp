/*
 * Reads numbers, flags and text leniently out of JSON values. Each getter starts from the value's
 * text; the numeric ones skip leading blanks, take an optional sign and stop at the first
 * character that does not fit, so "12abc" gives 12. Null, undefined, arrays and objects count as
 * empty text and so yield 0, false or an empty string.
 */
#include "platform/NullAdditions.h"

#include <algorithm>
#include <limits>

namespace NullAdditions {
namespace {

// The text of a string value, or the text of a literal bool/number that did not come through the decoder.
QString textOf(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QJsonValue::Double:
        // Seventeen significant digits are enough to read the same double back.
        return QString::number(value.toDouble(), 'g', 17);
    default:
        return {};
    }
}

qsizetype skipBlanks(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return i;
}

} // namespace

qint64 integerValue(const QJsonValue &value)
{
    const QString text = textOf(value);
    qsizetype i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        negative = text.at(i++) == u'-';
    quint64 magnitude = 0;
    const quint64 limit =
        negative ? quint64(std::numeric_limits<qint64>::max()) + 1 : quint64(std::numeric_limits<qint64>::max());
    for (; i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128; ++i) {
        magnitude = magnitude * 10 + quint64(text.at(i).unicode() - u'0');
        if (magnitude > limit) {
            magnitude = limit; // saturates like the platform's accessor
            break;
        }
    }
    // Negating as unsigned lets a magnitude of 2^63, one more than a positive value may have,
    // become the lowest qint64 without signed overflow.
    return negative ? qint64(0 - magnitude) : qint64(magnitude);
}

quint64 unsignedIntegerValue(const QJsonValue &value)
{
    return quint64(integerValue(value));
}

qint32 intValue(const QJsonValue &value)
{
    // Clamped rather than cut to 32 bits: 3000000000 gives 2147483647, not a negative number.
    return qint32(std::clamp<qint64>(integerValue(value), std::numeric_limits<qint32>::min(),
                                     std::numeric_limits<qint32>::max()));
}

double doubleValue(const QJsonValue &value)
{
    const QString text = textOf(value);
    qsizetype i = skipBlanks(text);
    const qsizetype start = i;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    const auto digits = [&] {
        while (i < text.size() && text.at(i).unicode() >= '0' && text.at(i).unicode() <= '9')
            ++i;
    };
    digits();
    if (i < text.size() && text.at(i) == u'.') {
        ++i;
        digits();
    }
    // An exponent counts only with at least one digit. For "2.5e+" the position goes back to the
    // "e", so "2.5" is converted.
    if (i < text.size() && (text.at(i) == u'e' || text.at(i) == u'E')) {
        const qsizetype mark = i++;
        if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
            ++i;
        const qsizetype exponentStart = i;
        digits();
        if (i == exponentStart)
            i = mark;
    }
    bool ok = false;
    const double result = text.mid(start, i - start).toDouble(&ok);
    return ok ? result : 0.0;
}

float floatValue(const QJsonValue &value)
{
    return float(doubleValue(value));
}

bool boolValue(const QJsonValue &value)
{
    const QString text = textOf(value);
    qsizetype i = skipBlanks(text);
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    // Leading zeros decide nothing: "007" is true through its 7, while "0" and "000" run out of
    // text and are false.
    while (i < text.size() && text.at(i) == u'0')
        ++i;
    if (i >= text.size())
        return false;
    const char16_t c = text.at(i).unicode();
    // One character decides, so "true", "Yes" and "-1" are true, but "no" and "0.5" are false.
    return c == u'Y' || c == u'y' || c == u'T' || c == u't' || (c >= u'1' && c <= u'9');
}

QString stringValue(const QJsonValue &value)
{
    return textOf(value);
}

} // namespace NullAdditions
