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

// ISO 13616: the account part, then the country letters and the check digits, each letter as a number (A = 10),
// mod 97.
int ibanRemainder(QStringView account, QStringView country, QStringView check)
{
    int remainder = 0;
    const auto add = [&remainder](QStringView text) {
        for (const QChar c : text) {
            const int value = isDigit(c) ? c.unicode() - u'0' : c.toUpper().unicode() - u'A' + 10;
            remainder = (remainder * (value >= 10 ? 100 : 10) + value) % 97;
        }
    };
    add(account);
    add(country);
    add(check);
    return remainder;
}

// Two letters, two digits and the account part of letters and digits, whose check digits hold, of any country;
// ISO 13616 makes the whole from 15 to 34 characters long.
bool isIban(QStringView text)
{
    return text.size() >= 15 && text.size() <= 34 && isLetter(text[0]) && isLetter(text[1]) && isDigit(text[2])
        && isDigit(text[3])
        && std::all_of(text.begin() + 4, text.end(), [](QChar c) { return isDigit(c) || isLetter(c); })
        && ibanRemainder(text.sliced(4), text.first(2), text.sliced(2, 2)) == 1;
}

bool isOfThisCountry(QStringView iban)
{
    return iban.first(2).compare(u"MZ", Qt::CaseInsensitive) == 0;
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
    const bool iban = isIban(destination) && isOfThisCountry(destination) && isNib(QStringView(destination).sliced(4));
    return iban ? destination.sliced(4) : QString();
}

bool SandboxNib::isForeignIban(QStringView text)
{
    return isIban(text) && !isOfThisCountry(text);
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
