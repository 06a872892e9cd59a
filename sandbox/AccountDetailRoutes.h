#pragma once

#include "sandbox/SandboxRoutes.h"
#include "sandbox/SandboxSessions.h"

#include <QJsonObject>
#include <QString>

#include <memory>

class SandboxBank;

// The detail of an account of the session's access group, GET "accounts/{accountId}/generic": typed lines in
// groups, laid out by accounts/generic.json (keyed by the account, "*" for an account without a layout of its
// own), whose "{field}" texts take the values of the ledger's account record (SandboxAccount::toJson: its number,
// holder, balances, currency, NIB, IBAN, ...), so that the detail shows what the account list and the movements
// show after every move. An account of another group, the customer's other company's included, is not found, as
// its movements are not.
class AccountDetailRoutes : public SandboxRoutes
{
public:
    // The layouts are read once, here.
    AccountDetailRoutes(std::shared_ptr<SandboxBank> bank, const QString &dataDirectory);
    void registerRoutes(SandboxServer &server) override;

private:
    SandboxResponse detail(const SandboxRequest &request, const SandboxSession &session,
                           const SandboxEnvelopeOptions &options);

    std::shared_ptr<SandboxBank> m_bank;
    QJsonObject m_layouts;
};
