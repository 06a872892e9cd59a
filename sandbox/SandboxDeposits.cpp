/*
 * Keeps each term deposit's terms and the amounts it holds, and works out the interest when money
 * is taken out. read() fills both from the demo files and the ledger's balances; afterwards add()
 * records terms and hold() records money, so a new deposit needs both calls. take() consumes the
 * held amounts from the newest back, and relies on hold() having been called in date order.
 */
#include "sandbox/SandboxDeposits.h"

#include "sandbox/SandboxDemoData.h"
#include "sandbox/SandboxLedger.h"

#include <algorithm>

namespace {

QDateTime termsDate(const QJsonObject &terms, QStringView key)
{
    return QDateTime::fromString(terms.value(key).toString(), Qt::ISODateWithMs);
}

} // namespace

// The ledger must be loaded first, since the opening amounts are its account balances. A deposit
// found in no group keeps its terms but holds nothing.
SandboxDeposits SandboxDeposits::read(const QString &dataDirectory, SandboxLedger &ledger)
{
    SandboxDeposits deposits;
    deposits.m_subProducts = SandboxDemoData::readObject(dataDirectory, QStringLiteral("deposits/subProducts.json"));
    const QJsonObject file = SandboxDemoData::readObject(dataDirectory, QStringLiteral("deposits/portfolio.json"));
    for (auto it = file.begin(); it != file.end(); ++it) {
        const QJsonObject terms = it.value().toObject();
        deposits.add(it.key(), terms);
        for (SandboxAccessGroup &group : ledger.groups()) {
            if (const SandboxAccount *account = SandboxLedger::account(group, it.key()))
                deposits.hold(it.key(), account->balance, termsDate(terms, u"beginningDate"));
        }
    }
    return deposits;
}

// The pointer leads into the hash, so it must not be kept across a later add().
const QJsonObject *SandboxDeposits::terms(const QString &accountId) const
{
    const auto found = m_terms.constFind(accountId);
    return found == m_terms.cend() ? nullptr : &*found;
}

bool SandboxDeposits::takesReinforcement(const QString &accountId) const
{
    const QJsonObject *depositTerms = terms(accountId);
    return depositTerms
        && m_subProducts
               .value(depositTerms->value(u"subProductId").toString())[u"termAccountProduct"][u"canBeIncreased"]
               .toBool();
}

void SandboxDeposits::add(const QString &accountId, const QJsonObject &terms)
{
    m_terms.insert(accountId, terms);
}

void SandboxDeposits::hold(const QString &accountId, const Decimal &amount, const QDateTime &since)
{
    m_holdings[accountId].append({amount, since});
}

Decimal SandboxDeposits::take(const QString &accountId, Decimal amount, const QDateTime &now,
                              const Decimal &paidPercent)
{
    const QJsonObject depositTerms = m_terms.value(accountId);
    const Decimal rate = Decimal::fromString(depositTerms.value(u"interestRate").toString());
    const QDateTime end = std::min(now, termsDate(depositTerms, u"maturityDate"));
    QList<Holding> &holdings = m_holdings[accountId];
    // Amount times rate (percent a year) times days, summed: exact, as an amount, a rate and a count of days are
    // far from a Decimal's digits. The one division comes last.
    Decimal earned;
    while (amount > Decimal() && !holdings.isEmpty()) {
        Holding &latest = holdings.last();
        const Decimal taken = std::min(amount, latest.amount);
        // Money that came in after the maturity date would count negative days; it earns nothing
        // instead.
        const qint64 days = std::max<qint64>(0, latest.since.daysTo(end));
        earned = earned + taken * rate * Decimal(days);
        amount = amount - taken;
        // Taking 700 from 1000 followed by 500 uses up the 500 and leaves 800, still dated from
        // its own day.
        latest.amount = latest.amount - taken;
        if (latest.amount.isZero())
            holdings.removeLast();
    }
    // Toward zero in the division too: a quotient cut short never crosses a cent the exact one does not reach.
    return (earned * paidPercent)
        .divide(Decimal(36500 * 100), Decimal::Rounding::Down)
        .rounded(2, Decimal::Rounding::Down);
}
