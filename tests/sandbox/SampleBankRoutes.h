#pragma once

#include "sandbox/SandboxRoutes.h"

#include <memory>

class SandboxBank;

// A route group built only on the shared answers and the shared bank state, as a domain's group would be:
//   GET  samples/accounts/{accountId}   the account of the session's group, or 404
//   POST samples/debit                  "accountId", "amount": the debit path; answers "data.payment"
//   GET  samples/operations/{operationId}/receipt   the receipt (PDF) of an operation of the session's group
//   POST samples/accessGroup            "groupId": the session acts for that group, or 404
//   GET  samples/items                  45 items by "pageNumber" and "pageSize"
//   GET  samples/items/cursor           the same by "cursor" and "pageSize"
//   POST samples/refusal                "code": a business error with that code
class SampleBankRoutes : public SandboxRoutes
{
public:
    static constexpr int itemCount = 45;

    explicit SampleBankRoutes(std::shared_ptr<SandboxBank> bank);
    void registerRoutes(SandboxServer &server) override;

private:
    std::shared_ptr<SandboxBank> m_bank;
};
