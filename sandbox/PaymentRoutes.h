#pragma once

#include "sandbox/PaymentFlowRoutes.h"
#include "sandbox/SandboxRoutes.h"

#include <memory>

class SandboxBank;
class SandboxPaymentCatalogue;

// The payments area: the operator tree and its logos, the payments history, a past payment and its receipt;
// the payment flows themselves are PaymentFlowRoutes, registered with these.
//   GET payments/operators                 the tree; logos at payments/logos/<name>.png on this server
//   GET payments/operators/{operatorId}    one node with its children, or 404
//   GET payments/logos/{name}              a PNG, no session needed
//   GET payments/search                    the session group's payments, newest first: "channelId", "status",
//                                          "beginDate", "endDate" (service format), "description"; paged by
//                                          "pageNumber" (from 1) and "pageSize"; {"payments", "hasMore"}
//   GET payments/{paymentId}               a payment of the group, or 404
//   GET payments/{receiptId}/receipt       the PDF receipt of a successful payment of the group, or 404
class PaymentRoutes : public SandboxRoutes
{
public:
    PaymentRoutes(std::shared_ptr<SandboxBank> bank, const QString &dataDirectory);
    void registerRoutes(SandboxServer &server) override;

private:
    SandboxResponse search(const SandboxRequest &request, const SandboxSession &session,
                           const SandboxEnvelopeOptions &options);

    std::shared_ptr<SandboxBank> m_bank;
    std::shared_ptr<const SandboxPaymentCatalogue> m_catalogue;
    SandboxServer *m_server = nullptr;
    PaymentFlowRoutes m_flows;
};
