/*
 * Reads a colour text in two steps: a tolerant scan into a 32-bit number, then a split of its low
 * bytes.
 */
#include "ui/style/HexString.h"

namespace {

int hexDigitValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// The scanner's unsigned 32-bit hexadecimal reading.
quint32 scanHex(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    // The prefix needs a digit after it; otherwise the scan reads just its "0" and stops at the x.
    if (text.mid(i).startsWith(u"0x", Qt::CaseInsensitive) && i + 2 < text.size() && hexDigitValue(text.at(i + 2)) >= 0)
        i += 2;
    quint64 value = 0;
    // Capping at each step keeps the next multiplication within 64 bits.
    for (; i < text.size() && hexDigitValue(text.at(i)) >= 0; ++i)
        value = qMin<quint64>(value * 16 + hexDigitValue(text.at(i)), 0xFFFFFFFFu);
    return quint32(value);
}

} // namespace

namespace HexString {

QColor colorFromHexString(const QString &text)
{
    const quint32 value = text.isEmpty() ? 0 : scanHex(QStringView(text).mid(1));
    return QColor::fromRgb((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

} // namespace HexString
