/*
 * Asks for the fixed path "extracts"; the key path steps through "data" to "customerExtracts",
 * where the statements are.
 */
#include "client/requests/accounts/ListExtractsService.h"

#include "client/models/accounts/ExtractResponseWrapper.h"

ListExtractsService::ListExtractsService()
    : Service({.path = QStringLiteral("extracts"),
               .token = true,
               .keyPath = QStringLiteral("data.customerExtracts"),
               .model = modelClass<ExtractResponseWrapper>()})
{
}
