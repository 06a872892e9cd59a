#pragma once

#include "platform/Decimal.h"
#include "sandbox/SandboxFault.h"
#include "sandbox/SandboxRates.h"
#include "sandbox/SandboxRoutes.h"
#include "sandbox/SandboxSessions.h"

#include <QJsonObject>
#include <memory>

class SandboxBank;
struct SandboxAccessGroup;
struct SandboxAccount;

// The overview of the session's access group, worked out from the shared ledger:
//   GET "home": the positions per currency (every visible account expressed in that currency), the default
//     account's latest 10 movements, the totals in the base currency (the debts' total sent as one object, as
//     the bank does when there is one), the customer's unread alerts under "alertView" and, beside them, a
//     top-level "alerts" that is not the customer's;
//   GET "accounts/integratedPosition": every visible account converted to the base currency, assets (DO, DP)
//     and debts (CRR); an account whose currency has no rate carries "errorCode" and no converted amount;
//   GET "financial/plan" ("accountId"): the plan of a credit account (CRR in the base currency) from the
//     instalment and the count of instalments its detail (accounts/generic.json) states: a repayment and an
//     interest note a month, the last repayment settling the rest; an empty plan once the credit is repaid;
//     404 for any other account.
// The base currency is the bank's local one; the conversions use the values of its exchange-rate table.
class DashboardRoutes : public SandboxRoutes
{
public:
    DashboardRoutes(std::shared_ptr<SandboxBank> bank, const QString &dataDirectory);

    // The failure that SandboxServer::setFault puts on GET "home" to show the app's failure panel: 503
    // "service_unavailable" with a message for the customer.
    static SandboxFault homeUnavailable();
    void registerRoutes(SandboxServer &server) override;

private:
    SandboxResponse home(const SandboxRequest &request, const SandboxSession &session,
                         const SandboxEnvelopeOptions &options);
    SandboxResponse integratedPosition(const SandboxRequest &request, const SandboxSession &session,
                                       const SandboxEnvelopeOptions &options);
    SandboxResponse financialPlan(const SandboxRequest &request, const SandboxSession &session,
                                  const SandboxEnvelopeOptions &options);

    // The account's balance in currency: as held when held in it, else through the rates to the base currency;
    // NaN when a rate is unknown.
    Decimal converted(const SandboxAccount &account, const QString &currency) const;
    // Every visible account of the group expressed in currency: home's position in that currency and, in the
    // base currency, the integrated position, so both show the same totals.
    QJsonObject position(const SandboxAccessGroup &group, const QString &currency) const;
    QJsonObject dashboard(const SandboxAccessGroup &group, const QJsonArray &alerts) const;

    std::shared_ptr<SandboxBank> m_bank;
    SandboxRates m_rates;
    QJsonObject m_details;
};
