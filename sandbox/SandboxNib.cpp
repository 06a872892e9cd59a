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

// 98 - (S mod 97) over the NIB's first 19 digits.
int nibCheck(QStringView base)
{
    static constexpr int weights[] = {73, 17, 89, 38, 62, 45, 53, 15, 50, 5, 49, 34, 81, 76, 27, 90, 9, 30, 3};
    int sum = 0;
    for (qsizetype i = 0; i < 19; ++i)
        sum += (base[i].unicode() - u'0') * weights[i];
    return 98 - sum % 97;
}

// ISO 13616: the account part, then the country letters as numbers (A = 10) and the check digits, mod 97.
int ibanRemainder(QStringView account, QStringView country, QStringView check)
{
    int remainder = 0;
    const auto add = [&remainder](int value) { remainder = (remainder * (value >= 10 ? 100 : 10) + value) % 97; };
    for (const QChar c : account)
        add(c.unicode() - u'0');
    for (const QChar c : country)
        add(c.toUpper().unicode() - u'A' + 10);
    for (const QChar c : check)
        add(c.unicode() - u'0');
    return remainder;
}

} // namespace

bool SandboxNib::isNib(QStringView text)
{
    if (text.size() != 21 || !std::all_of(text.begin(), text.end(), isDigit))
        return false;
    return text.sliced(19).toInt() == nibCheck(text);
}

QString SandboxNib::nibOf(const QString &destination)
{
    if (isNib(destination))
        return destination;
    const QStringView text(destination);
    const bool iban = text.size() == 25 && isLetter(text[0]) && isLetter(text[1]) && isDigit(text[2])
        && isDigit(text[3]) && isNib(text.sliced(4))
        && ibanRemainder(text.sliced(4), text.first(2), text.sliced(2, 2)) == 1;
    return iban ? destination.sliced(4) : QString();
}

bool SandboxNib::isOfThisBank(QStringView nib)
{
    return nib.startsWith(u"0008");
}

bool SandboxNib::isAccountNumber(QStringView text)
{
    return text.size() == 14 && std::all_of(text.begin(), text.end(), isDigit);
}

QString SandboxNib::nib(QStringView base)
{
    return base.toString() + QStringLiteral("%1").arg(nibCheck(base), 2, 10, QLatin1Char('0'));
}

QString SandboxNib::iban(const QString &nib)
{
    const int check = 98 - ibanRemainder(nib, u"MZ", u"00");
    return QStringLiteral("MZ%1").arg(check, 2, 10, QLatin1Char('0')) + nib;
}
