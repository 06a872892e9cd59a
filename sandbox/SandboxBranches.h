#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// The bank's branches, as exchange/branches.json lists them: the branch list serves them, foreign-currency
// requests and cheque-book orders name one, and a deposit of the portfolio nests one.
class SandboxBranches
{
public:
    explicit SandboxBranches(const QString &dataDirectory);

    const QJsonArray &all() const { return m_branches; }
    // Empty for an unknown identifier.
    QJsonObject find(const QString &id) const;

private:
    QJsonArray m_branches;
};
