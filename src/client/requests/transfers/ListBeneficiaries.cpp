/*
 * Asks for the saved beneficiaries; the edit and delete requests also load this list to settle a
 * lost answer.
 */
#include "client/requests/transfers/ListBeneficiaries.h"

#include "client/models/transfers/BeneficiaryWrapper.h"

ListBeneficiaries::ListBeneficiaries()
    : Service({.path = QStringLiteral("transfers/beneficiaries"),
               .token = true,
               .encoder = Json,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<BeneficiaryWrapper>()})
{
}
