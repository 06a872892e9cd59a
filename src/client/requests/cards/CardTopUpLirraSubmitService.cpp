#include "client/requests/cards/CardTopUpLirraSubmitService.h"

#include "client/models/cards/CardLirraTopUpResponseWrapper.h"

CardTopUpLirraSubmitService::CardTopUpLirraSubmitService(const QString &operationId)
    : Service({.method = POST,
               .path = path(u"lirra/%1/submit", operationId),
               .token = true,
               .encoder = Json,
               .keyPath = QStringLiteral("data.lirraRequestView"),
               .model = modelClass<CardLirraTopUpResponseWrapper>(),
               .unsafeToRepeat = true}),
      m_operationId(operationId)
{
}
