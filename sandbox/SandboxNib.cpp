#include "sandbox/SandboxNib.h"

#include <algorithm>

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

} // namespace

bool SandboxNib::isNib(QStringView text)
{
    static constexpr int weights[] = {73, 17, 89, 38, 62, 45, 53, 15, 50, 5, 49, 34, 81, 76, 27, 90, 9, 30, 3};
    if (text.size() != 21 || !std::all_of(text.begin(), text.end(), isDigit))
        return false;
    int sum = 0;
    for (qsizetype i = 0; i < 19; ++i)
        sum += (text[i].unicode() - u'0') * weights[i];
    return text.sliced(19).toInt() == 98 - sum % 97;
}

QString SandboxNib::nibOf(const QString &destination)
{
    if (isNib(destination))
        return destination;
    const bool iban = destination.size() == 25 && isLetter(destination[0]) && isLetter(destination[1])
        && isDigit(destination[2]) && isDigit(destination[3]) && isNib(QStringView(destination).sliced(4));
    return iban ? destination.sliced(4) : QString();
}
