/*
 * Reads the branch list once, at construction, and serves lookups by identifier from that copy.
 */
#include "sandbox/SandboxBranches.h"

#include "sandbox/SandboxDemoData.h"

SandboxBranches::SandboxBranches(const QString &dataDirectory)
    : m_branches(SandboxDemoData::readObject(dataDirectory, QStringLiteral("exchange/branches.json"))
                     .value(u"branches")
                     .toArray())
{
}

QJsonObject SandboxBranches::find(const QString &id) const
{
    // A linear scan in the list's order, so the first match wins.
    for (const QJsonValue &branch : m_branches) {
        if (branch.toObject().value(u"id").toString() == id)
            return branch.toObject();
    }
    return {};
}
