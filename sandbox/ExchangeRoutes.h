#pragma once

#include "sandbox/SandboxBranches.h"
#include "sandbox/SandboxRates.h"
#include "sandbox/SandboxRoutes.h"

#include <QJsonObject>
#include <memory>

class SandboxBank;
struct SandboxEnvelopeOptions;
struct SandboxRequest;
struct SandboxResponse;
struct SandboxSession;

// The services of the branch counter: exchange-rate tables by base currency (SandboxRates), the
// simulation of a foreign-currency purchase worked out exactly, the request to collect the currency at a
// branch, the branch list (whole, or paged by page number), and cheque-book orders, which must name an account
// of the session's group, a known cheque type and branch, and a quantity above zero. The cheque types are a
// read-only list of DataFileRoutes.
class ExchangeRoutes : public SandboxRoutes
{
public:
    // The simulation's commission: this share of the converted amount, in percent, to the cent.
    static inline const QString commissionPercent = QStringLiteral("1.5");

    ExchangeRoutes(std::shared_ptr<SandboxBank> bank, const QString &dataDirectory);
    void registerRoutes(SandboxServer &server) override;

private:
    using Options = SandboxEnvelopeOptions;

    SandboxResponse table(const SandboxRequest &request, const Options &options) const;
    SandboxResponse simulation(const SandboxRequest &request, const Options &options) const;
    SandboxResponse currencyRequest(const SandboxRequest &request, const Options &options) const;
    SandboxResponse branchList(const SandboxRequest &request, const Options &options) const;
    // An order of cheque books, its fields under the names of one of the two requests.
    SandboxResponse chequeOrder(const SandboxRequest &request, const SandboxSession &session, const Options &options,
                                const QStringList &keys) const;

    std::shared_ptr<SandboxBank> m_bank;
    SandboxRates m_rates;
    QJsonObject m_chequeTypes;
    SandboxBranches m_branches;
};
