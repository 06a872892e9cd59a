/*
 * Fetches all providers without a key path or a model.
 */
#include "client/requests/payments/IBMChoiceProviderListService.h"

IBMChoiceProviderListService::IBMChoiceProviderListService()
    : Service({.path = QStringLiteral("payments/interbancos/multichoice/service/all"), .token = true})
{
}
