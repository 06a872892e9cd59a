#pragma once

#include "sandbox/SandboxBeneficiary.h"
#include "sandbox/SandboxCustomerListRoutes.h"

#include <QJsonObject>
#include <memory>
#include <optional>

// A customer's beneficiaries (state: SandboxBank::transfers()): GET, POST "transfers/beneficiaries", PUT and
// DELETE "transfers/beneficiaries/{identifier}". Adding and changing take all four of "name", "email",
// "phoneNumber" and "genericDestination" as texts, name and destination not blank, the destination an account
// number of the bank or a valid NIB or IBAN (SandboxNib). Their pictures are served
// without a session under "avatars/", at absolute addresses on the stand-in.
class BeneficiaryRoutes : public SandboxCustomerListRoutes<SandboxBeneficiary>
{
public:
    explicit BeneficiaryRoutes(std::shared_ptr<SandboxBank> bank);
    void registerRoutes(SandboxServer &server) override;

private:
    SandboxResponse add(const SandboxRequest &request, const SandboxSession &session,
                        const SandboxEnvelopeOptions &options) override;
    SandboxResponse edit(const SandboxRequest &request, const SandboxSession &session,
                         const SandboxEnvelopeOptions &options) override;
    QJsonObject toJson(const SandboxBeneficiary &beneficiary) const override;

    // Null when the body has the four fields, name and destination not blank and the destination valid;
    // otherwise the refusal.
    static std::optional<SandboxResponse> refusal(const SandboxRequest &request, const SandboxEnvelopeOptions &options);
    static void takeFields(const SandboxRequest &request, SandboxBeneficiary &beneficiary);

    const SandboxServer *m_server = nullptr; // for the pictures' absolute addresses
};
