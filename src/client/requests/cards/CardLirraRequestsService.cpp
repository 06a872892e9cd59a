/*
 * Reads the customer's top-up requests, which the top-up and submission services also load to
 * settle a lost answer.
 */
#include "client/requests/cards/CardLirraRequestsService.h"

#include "client/models/cards/CardLirraRequestResponseWrapper.h"

CardLirraRequestsService::CardLirraRequestsService()
    : Service({.path = QStringLiteral("lirra/requests"),
               .token = true,
               .keyPath = QStringLiteral("data.requests"),
               .model = modelClass<CardLirraRequestResponseWrapper>()})
{
}
