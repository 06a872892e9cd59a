#pragma once

#include "sandbox/SandboxRoutes.h"
#include "sandbox/SandboxSessions.h"

#include <memory>
#include <optional>

class SandboxBank;
struct SandboxAccount;
struct SandboxTransfer;

// Transfers (state: SandboxBank::transfers()).
//
// POST "transfers": "type" a JSON number: 1 to an account of the bank (its number, NIB or IBAN), 2 to a NIB or an
// IBAN (SandboxNib), 3 to either; blanks in the destination are ignored; a NIB or IBAN of this bank is one of its
// accounts, another country's IBAN another bank's (resolveDestination). Every transfer goes through
// SandboxBank::debit, with its checks, challenge and signatures. One whose "beginDate" falls on a later day
// (type 3 must have one), at most a year after tomorrow, is a scheduled debit, recorded as scheduled without
// moving money (at most SandboxLimits::maxScheduled waiting per access group); the others run, and
// one to an account of the bank also credits it. The reply's "amount" is an object with the amount and its
// currency.
// GET "transfers": the access group's transfers, newest first, paged by "pageNumber" and "pageSize" and
// filtered by "accountId", "operationType" (the transfer's type), "beginDate" and "endDate"; "channel" filters
// nothing, as every transfer here comes from the one channel.
// GET "transfers/{transferId}/generic": the transfer's detail document.
class TransferRoutes : public SandboxRoutes
{
public:
    explicit TransferRoutes(std::shared_ptr<SandboxBank> bank);
    void registerRoutes(SandboxServer &server) override;

private:
    SandboxResponse create(const SandboxRequest &request, const SandboxSession &session,
                           const SandboxEnvelopeOptions &options);
    SandboxResponse list(const SandboxRequest &request, const SandboxSession &session,
                         const SandboxEnvelopeOptions &options);
    SandboxResponse detail(const SandboxRequest &request, const SandboxSession &session,
                           const SandboxEnvelopeOptions &options);

    // Where the transfer goes, the one place that says it: an account number of this bank, or a NIB or IBAN of
    // this bank, names an account of this bank (its number then filled in, which run() debits towards and
    // creditDestination() credits); a NIB of another bank, or another country's IBAN, leaves it. Null when the
    // destination suits the transfer's type; otherwise the refusal: a destination of the wrong kind (another bank's
    // in the intra-bank transfer), a NIB of this bank that names no account, the source account itself, a deposit
    // that takes no reinforcement. What else an account may not receive (a credit account, another currency) the
    // ledger's rules refuse.
    std::optional<SandboxResponse> resolveDestination(SandboxTransfer &transfer, const SandboxAccount &source,
                                                      const SandboxEnvelopeOptions &options);
    // Debits the transfer, or orders it when it is scheduled.
    SandboxResponse run(const SandboxRequest &request, const SandboxSession &session, const SandboxTransfer &transfer);
    // Credits the account of the bank of that number, when there is one.
    void creditDestination(const SandboxTransfer &transfer);

    std::shared_ptr<SandboxBank> m_bank;
};
