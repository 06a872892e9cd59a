#pragma once

#include "sandbox/SandboxRoutes.h"
#include "sandbox/SandboxSessions.h"

#include <QString>
#include <memory>

class SandboxBank;
struct SandboxAccessGroup;
struct SandboxAccount;
struct SandboxStatement;

// The customer's statements from the shared ledger, as PDFs:
//   GET "extracts": one statement holder per access group of the customer (its client number "externalId"),
//     each with the statements of its accounts;
//   GET "extracts/{externalId}/{fileName}": one statement, by its holder and its file name;
//   GET "accounts/{accountNumber}/extract": the extract of an account of the session's group, from "beginDate"
//     to "endDate" (the service format; the last month when absent).
// File names hold a space, an accent and a "/" ("Extracto Conta à Ordem 04/2024.pdf"), as the bank's do.
class StatementRoutes : public SandboxRoutes
{
public:
    explicit StatementRoutes(std::shared_ptr<SandboxBank> bank);
    void registerRoutes(SandboxServer &server) override;

    static QString externalId(const SandboxAccessGroup &group);

private:
    SandboxResponse statements(const SandboxRequest &request, const SandboxSession &session,
                               const SandboxEnvelopeOptions &options);
    SandboxResponse statementFile(const SandboxRequest &request, const SandboxSession &session,
                                  const SandboxEnvelopeOptions &options);
    SandboxResponse extract(const SandboxRequest &request, const SandboxSession &session,
                            const SandboxEnvelopeOptions &options);

    std::shared_ptr<SandboxBank> m_bank;
};
