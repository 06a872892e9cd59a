#pragma once

#include "sandbox/SandboxRoutes.h"
#include "sandbox/SandboxSessions.h"

#include <QJsonArray>
#include <memory>

class SandboxBank;

// The accounts of the session's access group, from the shared ledger:
//   GET "accounts": the visible accounts ("showAll" = "true": the hidden ones too) with the account types,
//     narrowed by "filter": "assets" (DO and DP) or "liabilities" (CRR); any other filter is refused;
//   GET "accounts/balances": the same as "balanceViews", also narrowed by the list "filterTypes";
//   PUT "accounts/{accountId}": a new "description", kept for the customer's later lists;
//   PUT "accounts/visible": "accountVisibility", a list of {"id", "visible"} of the group's accounts, kept for
//     the lists; any other account (404) or shape (400) changes nothing;
//   POST "accounts/{accountId}/sendinfo/email" ("email") and ".../sms" ("phoneNumber"): a message.
// The account types come from accounts/types.json.
class AccountListRoutes : public SandboxRoutes
{
public:
    AccountListRoutes(std::shared_ptr<SandboxBank> bank, const QString &dataDirectory);
    void registerRoutes(SandboxServer &server) override;

private:
    // The list and the balances: the accounts of the filter's types, and those types, under accountsKey.
    SandboxResponse list(const QString &accountsKey, const SandboxRequest &request, const SandboxSession &session,
                         const SandboxEnvelopeOptions &options);
    SandboxResponse rename(const SandboxRequest &request, const SandboxSession &session,
                           const SandboxEnvelopeOptions &options);
    SandboxResponse saveVisibility(const SandboxRequest &request, const SandboxSession &session,
                                   const SandboxEnvelopeOptions &options);
    SandboxResponse sendInfo(const QString &field, const SandboxRequest &request, const SandboxSession &session,
                             const SandboxEnvelopeOptions &options);

    void registerSendInfo(SandboxServer &server, const QString &channel, const QString &field);

    std::shared_ptr<SandboxBank> m_bank;
    QJsonArray m_types;
};
