#include "client/core/ChangeIdentity.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>

ChangeIdentity &ChangeIdentity::document(const QString &name, const QByteArray &bytes)
{
    return add(name, Document,
               QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
}

ChangeIdentity &ChangeIdentity::add(const QString &name, Comparison comparison, const QString &value)
{
    m_fields.append({name, comparison, compared(comparison, value)});
    return *this;
}

bool ChangeIdentity::declares(const QString &name) const
{
    return std::any_of(m_fields.cbegin(), m_fields.cend(), [&name](const Field &field) { return field.name == name; });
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
    for (const Field &field : m_fields)
        fields.append(QJsonArray{field.name, field.value});
    return QJsonDocument(fields).toJson(QJsonDocument::Compact);
}

bool ChangeIdentity::agrees(const QString &name, const QString &stated) const
{
    const auto found =
        std::find_if(m_fields.cbegin(), m_fields.cend(), [&name](const Field &field) { return field.name == name; });
    if (found == m_fields.cend())
        return false;
    const QString held = compared(found->comparison, stated);
    if (found->comparison == Text && (held.isEmpty() || found->value.isEmpty()))
        return true;
    return held == found->value;
}

QString ChangeIdentity::compared(Comparison comparison, const QString &value)
{
    switch (comparison) {
    case Text:
    case Stated:
        return value.simplified().toCaseFolded();
    case Amount: {
        const Decimal amount = Decimal::strictFromString(value);
        return amount.isNaN() ? QString() : amount.toString();
    }
    case Account:
        return QString(value).remove(u' ').toUpper();
    case Identifier:
    case Document:
        break;
    }
    return value;
}
