#pragma once

#include "platform/Decimal.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// What makes two sends of a change the same change, as the bank's records show it: the fields its catalogue row
// declares, each with how it compares. The entry's guard keys an open change by it (key), and the change's check
// takes a record of the bank's for it only where the record agrees on each declared field (agrees, likeness): one
// declaration for both, so that what the guard asks about and what the check counts cannot differ. The entry hands
// the check the identity it keyed (OutcomeResolution::Sending::identity).
class ChangeIdentity
{
public:
    enum Comparison {
        Text,       // trimmed, inner blanks collapsed, without case; an empty text is a value like any other
        Amount,     // as a decimal
        Account,    // as the bank holds it: accountOf
        Identifier, // as written: a record of the bank's named by it
        Document,   // by the digest of its bytes
    };

    // The customer's own accounts, each by every form they list of it (its NIB, its IBAN) to its account number,
    // all as an Account compares them.
    using Accounts = QHash<QString, QString>;

    // How a record of the bank's stands to the change.
    enum Likeness {
        Other, // it states a declared field otherwise: another change
        Maybe, // it agrees on all it states, but leaves a declared field out: it may be the change or another
        Same,  // it agrees on every declared field
    };
    // The values a record states of one declared field; any of them agreeing is enough (an account the record
    // names by its number, its NIB and its IBAN).
    struct Stated
    {
        QString name;
        QStringList values;
    };

    ChangeIdentity &text(const QString &name, const QString &value) { return add(name, Text, value); }
    ChangeIdentity &amount(const QString &name, const Decimal &value) { return add(name, Amount, value.toString()); }
    ChangeIdentity &account(const QString &name, const QString &value) { return add(name, Account, value); }
    ChangeIdentity &identifier(const QString &name, const QString &value) { return add(name, Identifier, value); }
    ChangeIdentity &document(const QString &name, const QByteArray &bytes);

    // The customer's own accounts, known to the entry: an account they list compares by its account number,
    // whichever form names it.
    void knowAccounts(const Accounts &accounts);

    bool isEmpty() const { return m_fields.isEmpty(); }
    bool declares(const QString &name) const;
    // Whether the field is declared with an empty value (a text the customer left empty).
    bool leavesEmpty(const QString &name) const;
    // The names of the declared fields, in the order declared.
    QStringList names() const;
    // The declared fields in their compared form, in the order declared.
    QByteArray key() const;
    // Whether the value a record of the bank's states for the field is the change's. A field the change does not
    // declare agrees with nothing: a check can compare only what the guard keys.
    bool agrees(const QString &name, const QString &stated) const;
    // How a record that states these of the declared fields stands to the change; readFor names the declared
    // fields the check's load was asked for (the account whose transfers it lists), which every record it brings
    // agrees on.
    Likeness likeness(const QList<Stated> &stated, const QStringList &readFor = {}) const;

    // A text as its field compares it.
    static QString compared(Comparison comparison, const QString &value);
    // An account as the bank holds it: without any blank (a tab, a no-break space, any space), in capitals, and a
    // Mozambican IBAN ("MZ59" and the NIB's 21 digits) as its NIB.
    static QString accountOf(const QString &value);

private:
    struct Field
    {
        QString name;
        Comparison comparison;
        QString value; // compared
    };

    ChangeIdentity &add(const QString &name, Comparison comparison, const QString &value);
    const Field *field(const QString &name) const;
    // The value as the field compares it, with the customer's accounts.
    QString comparedHere(Comparison comparison, const QString &value) const;

    QList<Field> m_fields;
    Accounts m_accounts;
};
