#pragma once

#include "platform/Decimal.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What makes two sends of a change the same change, as the bank's records show it: the fields its catalogue row
// declares, each with how it compares. The entry's guard keys an open change by it (key), and the change's check
// takes a record of the bank's for it only where the record agrees on each declared field (agrees): one declaration
// for both, so that what the guard asks about and what the check counts cannot differ.
class ChangeIdentity
{
public:
    enum Comparison {
        Text,       // trimmed, inner blanks collapsed, without case; a text either side leaves empty is not compared
        Stated,     // as Text, but compared when empty too: what every record states (a name, a subject, a message)
        Amount,     // as a decimal
        Account,    // as the bank writes it: without blanks, in capitals
        Identifier, // as written: a record of the bank's named by it
        Document,   // by the digest of its bytes
    };

    ChangeIdentity &text(const QString &name, const QString &value) { return add(name, Text, value); }
    ChangeIdentity &stated(const QString &name, const QString &value) { return add(name, Stated, value); }
    ChangeIdentity &amount(const QString &name, const Decimal &value) { return add(name, Amount, value.toString()); }
    ChangeIdentity &account(const QString &name, const QString &value) { return add(name, Account, value); }
    ChangeIdentity &identifier(const QString &name, const QString &value) { return add(name, Identifier, value); }
    ChangeIdentity &document(const QString &name, const QByteArray &bytes);

    bool isEmpty() const { return m_fields.isEmpty(); }
    bool declares(const QString &name) const;
    // The names of the declared fields, in the order declared.
    QStringList names() const;
    // The declared fields in their compared form, in the order declared.
    QByteArray key() const;
    // Whether the value a record of the bank's states for the field is the change's. A field the change does not
    // declare agrees with nothing: a check can compare only what the guard keys.
    bool agrees(const QString &name, const QString &stated) const;

    // A text as its field compares it.
    static QString compared(Comparison comparison, const QString &value);

private:
    struct Field
    {
        QString name;
        Comparison comparison;
        QString value; // compared
    };

    ChangeIdentity &add(const QString &name, Comparison comparison, const QString &value);

    QList<Field> m_fields;
};
