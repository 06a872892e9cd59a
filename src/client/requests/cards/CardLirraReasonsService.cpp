/*
 * Reads "lirra/filesInfo" without query or body fields and decodes the list under
 * "data.lirraRequestReasonViews" as CardLirraReasonWrapper.
 */
#include "client/requests/cards/CardLirraReasonsService.h"

#include "client/models/cards/CardLirraReasonWrapper.h"

CardLirraReasonsService::CardLirraReasonsService()
    : Service({.path = QStringLiteral("lirra/filesInfo"),
               .token = true,
               .keyPath = QStringLiteral("data.lirraRequestReasonViews"),
               .model = modelClass<CardLirraReasonWrapper>()})
{
}
