/*
 * Posts the answer to "challenge" as a service shaped by the interrupted one. The constructor
 * copies the parent's key path, parser, resolution and repeat rules into the new request, and the
 * overrides ask the parent for its serializers and parsing at the time of use. The parent is
 * therefore held for as long as the answer lives.
 */
#include "client/core/ChallengeResponseService.h"

#include "platform/http/HttpRequestSerializer.h"
#include "platform/http/HttpResponseSerializer.h"

// The base is initialised before the member, so each parentService-> call above runs before the
// pointer is moved from.
ChallengeResponseService::ChallengeResponseService(std::shared_ptr<RestService> parentService,
                                                   const QString &challengeId, const QString &challengeResponse)
    : Service({.method = POST,
               .path = QStringLiteral("challenge"),
               .token = true,
               .keyPath = parentService->keyPath(),
               .model = parentService->parser(),
               .unsafeToRepeat = parentService->unsafeToRepeat(),
               .outcomeUnknownKey = parentService->outcomeUnknownKey(),
               // Answering again for a read, or for a change harmless to repeat, is harmless too.
               .repeatHarmless = !parentService->unsafeToRepeat(),
               .resolution = parentService->resolution()}),
      m_parentService(std::move(parentService))
{
    setBodyField(QStringLiteral("challengeId"), challengeId);
    setBodyField(QStringLiteral("challengeResponse"), challengeResponse);
}

std::shared_ptr<HttpRequestSerializer> ChallengeResponseService::requestSerializationType() const
{
    return m_parentService->requestSerializationType();
}

std::shared_ptr<HttpResponseSerializer> ChallengeResponseService::serviceSerializationType() const
{
    return m_parentService->serviceSerializationType();
}

QVariant ChallengeResponseService::parseResponse(const QVariant &response) const
{
    return m_parentService->parseResponse(response);
}
