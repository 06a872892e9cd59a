/*
 * Submits an existing top-up request by its identifier and sets out how a lost answer is settled.
 * The identity records that identifier when the service is built. The resolution later loads the
 * customer's requests, finds the one whose identifier agrees with the identity, and judges by its
 * status.
 */
#include "client/requests/cards/CardTopUpLirraSubmitService.h"

#include "client/core/ResultModels.h"
#include "client/models/cards/CardLirraRequestResponseWrapper.h"
#include "client/models/cards/CardLirraTopUpResponseWrapper.h"
#include "client/requests/cards/CardLirraRequestsService.h"

namespace {

using SubmissionField = CardTopUpLirraSubmitService::IdentityField;

// A submission is the same by the request it submits.
ChangeIdentity submissionIdentity(const QString &operationId)
{
    // The field name must be the one that isDone compares below, or the request could not be
    // recognised in the list.
    return ChangeIdentity().identifier(SubmissionField::request, operationId);
}

// The bank's top-up requests say whether this one left its draft; a list without it tells nothing.
OutcomeResolution submissionResolution()
{
    OutcomeResolution resolution = OutcomeResolution::withTexts(QStringLiteral("Card.Lirra.Submit"), true);
    // Each load makes a new service; the sending is unused because the list takes no filter.
    resolution.load = [](const OutcomeResolution::Sending &) { return std::make_shared<CardLirraRequestsService>(); };
    // A matching request still at "DRAFT" gives false, and one with another status gives true. The
    // wrapper type read here must be the model that CardLirraRequestsService decodes.
    resolution.isDone = [](const QVariant &loaded, const OutcomeResolution::Sending &sent) -> std::optional<bool> {
        for (const auto &request : ResultModels::listOf<CardLirraRequestResponseWrapper>(loaded)) {
            if (sent.identity.agrees(SubmissionField::request, request->identifier))
                return request->status != u"DRAFT";
        }
        return std::nullopt;
    };
    return resolution;
}

} // namespace

// The path and identity use the argument, because m_operationId is constructed only after the
// base.
CardTopUpLirraSubmitService::CardTopUpLirraSubmitService(const QString &operationId)
    : Service({.method = POST,
               .path = path(u"lirra/%1/submit", operationId),
               .token = true,
               .encoder = Json,
               .keyPath = QStringLiteral("data.lirraRequestView"),
               .model = modelClass<CardLirraTopUpResponseWrapper>(),
               .unsafeToRepeat = true,
               .resolution = submissionResolution(),
               .identity = submissionIdentity(operationId),
               .changeName = QStringLiteral("TopUpSubmission")}),
      m_operationId(operationId)
{
}
