#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>

// The term deposits of the stand-in bank. A deposit is an account of the ledger (type "DP"), whose money moves
// as every account's does; this keeps, per deposit account, the terms that the portfolio shows beside the
// account's own fields: product and sub-product, dates, rate, duration and branch. SandboxBank holds it, and
// reset() reads deposits/portfolio.json again; deposits opened during a run are added.
class SandboxDeposits
{
public:
    static SandboxDeposits read(const QString &dataDirectory);

    // Null for an account that is not a deposit.
    const QJsonObject *terms(const QString &accountId) const;
    void add(const QString &accountId, const QJsonObject &terms);

private:
    QHash<QString, QJsonObject> m_terms;
};
