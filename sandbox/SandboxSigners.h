#pragma once

#include "sandbox/SandboxLedger.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// The usual signers of each company group's operations (operations/reference.json, under "signers" by group):
// who signs and with what share, and the share of the group's default account. SandboxBank holds them; an
// operation that records no signers of its own waits for these.
class SandboxSigners
{
public:
    explicit SandboxSigners(const QString &dataDirectory = QString());

    // Unsigned, in the data's order; none for a group without signers.
    QList<SandboxSignature> of(const QString &groupId) const;
    int defaultAccountWeight(const QString &groupId) const;

    // What a new operation's reply says: whose signatures it waits for, by name, the creator's own ("a sua")
    // included; the signers who have signed or carry no share are left out.
    static QString waitingFor(const QList<SandboxSignature> &signatures, const QString &creator);

private:
    QJsonObject m_signers; // by group
};
