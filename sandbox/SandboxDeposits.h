#pragma once

#include "platform/Decimal.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

class SandboxLedger;

// The term deposits of the stand-in bank. A deposit is an account of the ledger (type "DP"), whose money moves
// as every account's does; this keeps, per deposit account, the terms that the portfolio shows beside the
// account's own fields (product and sub-product, dates, rate, duration and branch), and the money it holds by
// the day each amount came in, which its interest is worked out from. SandboxBank holds it, and reset() reads
// deposits/portfolio.json and deposits/subProducts.json again; deposits opened during a run are added.
class SandboxDeposits
{
public:
    // The demo deposits, each holding its ledger balance since its beginning date.
    static SandboxDeposits read(const QString &dataDirectory, SandboxLedger &ledger);

    // Null for an account that is not a deposit.
    const QJsonObject *terms(const QString &accountId) const;
    void add(const QString &accountId, const QJsonObject &terms);
    // Whether money may be added to the deposit after its opening: its sub-product's rule
    // (deposits/subProducts.json, "canBeIncreased"); false for an account that is not a deposit.
    bool takesReinforcement(const QString &accountId) const;

    // Money put into the deposit on a day: its opening amount or a reinforcement.
    void hold(const QString &accountId, const Decimal &amount, const QDateTime &since);
    // Takes the amount out, the money that came in last first, and answers the interest paid on it: paidPercent
    // of what it earned, each amount at the deposit's rate for the days it was held, up to now or the maturity
    // date, whichever comes first. Worked out exactly and rounded down to the cent once: the bank keeps the
    // fraction, so that taking an amount in parts never earns more than taking it whole.
    Decimal take(const QString &accountId, Decimal amount, const QDateTime &now, const Decimal &paidPercent);

private:
    struct Holding
    {
        Decimal amount;
        QDateTime since;
    };

    QJsonObject m_subProducts; // by identifier
    QHash<QString, QJsonObject> m_terms;
    QHash<QString, QList<Holding>> m_holdings; // oldest first
};
