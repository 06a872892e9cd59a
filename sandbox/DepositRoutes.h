#pragma once

#include "sandbox/SandboxBranches.h"
#include "sandbox/SandboxRoutes.h"

#include <QJsonObject>
#include <memory>

class SandboxBank;
struct SandboxAccount;
struct SandboxEnvelopeOptions;
struct SandboxRequest;
struct SandboxResponse;
struct SandboxSession;

// Term deposits ("terms/..."): the rate table and a sub-product's interest bands (deposits/rates.json,
// deposits/subProducts.json), the portfolio of the session's deposits (SandboxDeposits), and the calls that
// move money: opening a deposit, mobilising part of one and reinforcing one, each through SandboxBank::debit.
// Then a reinforcement's receipt (a PDF of the operation) and its notices by e-mail and SMS.
class DepositRoutes : public SandboxRoutes
{
public:
    DepositRoutes(std::shared_ptr<SandboxBank> bank, const QString &dataDirectory);
    void registerRoutes(SandboxServer &server) override;

    // 400 "deposit_not_increasable": money may not be added to this deposit (SandboxDeposits::takesReinforcement),
    // by a reinforcement or a transfer.
    static SandboxResponse notIncreasable(const SandboxEnvelopeOptions &options);

private:
    using Options = SandboxEnvelopeOptions;

    SandboxResponse interestRates(const SandboxRequest &request, const Options &options) const;
    SandboxResponse portfolio(const SandboxSession &session, const Options &options) const;
    SandboxResponse create(const SandboxRequest &request, const SandboxSession &session, const Options &options);
    SandboxResponse mobilise(const SandboxRequest &request, const SandboxSession &session, const Options &options);
    SandboxResponse reinforce(const SandboxRequest &request, const SandboxSession &session, const Options &options);
    SandboxResponse receipt(const SandboxRequest &request, const SandboxSession &session, const Options &options);
    SandboxResponse notification(const SandboxRequest &request, const SandboxSession &session, const Options &options,
                                 const QStringList &fields);

    // The session's deposit account and its terms; null for another's or an account that is no deposit.
    std::pair<SandboxAccount *, const QJsonObject *> deposit(const SandboxSession &session, const QString &id) const;
    // The account as the portfolio lists it: its own fields, its terms, branch and product terms.
    QJsonObject portfolioEntry(const SandboxAccount &account, const QJsonObject &terms) const;

    std::shared_ptr<SandboxBank> m_bank;
    QJsonObject m_rates;
    QJsonObject m_subProducts;
    SandboxBranches m_branches;
};
