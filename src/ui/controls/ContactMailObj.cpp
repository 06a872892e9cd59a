/*
 * Cleans a typed recipient, then checks it by the rule of its type, so that the caller gets either
 * text ready to send or a null string.
 */
#include "ui/controls/ContactMailObj.h"

#include "ui/format/NVUtils.h"

#include <algorithm>

namespace {

bool isPhoneNumber(const QString &text)
{
    const QString digits = text.startsWith(u'+') ? text.mid(1) : text;
    if (digits.size() < 9 || digits.size() > 15)
        return false;
    // Compared by range because QChar::isDigit also accepts the digits of other scripts.
    return std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString withoutBlanks(const QString &text)
{
    QString compact;
    for (QChar c : text) {
        if (!c.isSpace())
            compact += c;
    }
    return compact;
}

} // namespace

QString ContactMailObj::sendable(uint type, const QString &typed)
{
    // Any type other than 0 takes the phone number path.
    const bool mail = type == 0;
    const QString text = mail ? typed.trimmed() : withoutBlanks(typed);
    return (mail ? NVUtils::validateEmail(text) : isPhoneNumber(text)) ? text : QString();
}
