/*
 * Holds a change's fields in normalised form and compares bank records against them. Each value
 * passes through comparedHere on its way in, and a record's value takes the same path in agrees,
 * so both sides are always normalised alike. key serialises the stored values, while likeness
 * counts the agreeing fields to tell a full match from a partial one.
 */
#include "client/core/ChangeIdentity.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

ChangeIdentity &ChangeIdentity::document(const QString &name, const QByteArray &bytes)
{
    // Only the digest is kept, so the key stays short however large the document is.
    return add(name, Document,
               QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
}

ChangeIdentity &ChangeIdentity::add(const QString &name, Comparison comparison, const QString &value)
{
    m_fields.append({name, comparison, comparedHere(comparison, value)});
    return *this;
}

void ChangeIdentity::knowAccounts(const Accounts &accounts)
{
    m_accounts = accounts;
    // Fields added earlier are compared again, starting from their stored form, as the original
    // text is not kept. An IBAN already reduced to its NIB can now become the account number.
    for (Field &field : m_fields)
        field.value = comparedHere(field.comparison, field.value);
}

const ChangeIdentity::Field *ChangeIdentity::field(const QString &name) const
{
    const auto found =
        std::find_if(m_fields.cbegin(), m_fields.cend(), [&name](const Field &field) { return field.name == name; });
    // The pointer reaches into m_fields, so it holds only until a field is added. Of two fields
    // with one name, the first is found.
    return found == m_fields.cend() ? nullptr : &*found;
}

bool ChangeIdentity::declares(const QString &name) const
{
    return field(name) != nullptr;
}

bool ChangeIdentity::leavesEmpty(const QString &name) const
{
    const Field *declared = field(name);
    return declared && declared->value.isEmpty();
}

QStringList ChangeIdentity::names() const
{
    QStringList names;
    for (const Field &field : m_fields)
        names.append(field.name);
    return names;
}

QByteArray ChangeIdentity::key() const
{
    QJsonArray fields;
    // Nested arrays keep names and values apart whatever characters they contain, e.g.
    // [["note","rent"],["to","77"]]. Order counts: the same fields declared in another order give
    // another key.
    for (const Field &field : m_fields)
        fields.append(QJsonArray{field.name, field.value});
    return QJsonDocument(fields).toJson(QJsonDocument::Compact);
}

bool ChangeIdentity::agrees(const QString &name, const QString &stated) const
{
    const Field *declared = field(name);
    return declared && comparedHere(declared->comparison, stated) == declared->value;
}

ChangeIdentity::Likeness ChangeIdentity::likeness(const QList<Stated> &stated, const QStringList &readFor) const
{
    // Fields the load was asked for count as agreeing without a look at the record. A name belongs
    // either here or in stated, since each mention adds one.
    qsizetype compared =
        std::count_if(readFor.cbegin(), readFor.cend(), [this](const QString &name) { return declares(name); });
    for (const Stated &one : stated) {
        // One contradicting field settles it, and so does a field stated with no values or one the
        // change does not declare.
        if (std::none_of(one.values.cbegin(), one.values.cend(),
                         [this, &one](const QString &value) { return agrees(one.name, value); }))
            return Other;
        ++compared;
    }
    // With three declared fields, one in readFor and one stated, 2 < 3 gives Maybe; a second
    // stated field makes it 3 and Same.
    return compared < m_fields.size() ? Maybe : Same;
}

QString ChangeIdentity::compared(Comparison comparison, const QString &value)
{
    switch (comparison) {
    case Text:
        // "  Rent   MAY " becomes "rent may".
        return value.simplified().toCaseFolded();
    case Amount: {
        const Decimal amount = Decimal::strictFromString(value);
        return amount.isNaN() ? QString() : amount.toString();
    }
    case Account:
        return accountOf(value);
    case Identifier:
    case Document:
        break;
    }
    return value;
}

QString ChangeIdentity::accountOf(const QString &value)
{
    QString account;
    account.reserve(value.size());
    for (const QChar c : value) {
        if (!c.isSpace())
            account.append(c.toUpper());
    }
    // The IBAN of a Mozambican account is its NIB behind the country and its fixed check digits.
    static constexpr qsizetype nibDigits = 21;
    // The minimum keeps the slice in range for accounts shorter than four characters. A full IBAN
    // has 4 + 21 = 25 characters here, blanks already gone.
    const QStringView nib = QStringView(account).sliced(std::min<qsizetype>(4, account.size()));
    if (account.startsWith(u"MZ59") && nib.size() == nibDigits
        && std::all_of(nib.begin(), nib.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return nib.toString();
    return account;
}

QString ChangeIdentity::comparedHere(Comparison comparison, const QString &value) const
{
    const QString compared = ChangeIdentity::compared(comparison, value);
    // An account missing from the customer's list stands for itself.
    return comparison == Account ? m_accounts.value(compared, compared) : compared;
}
