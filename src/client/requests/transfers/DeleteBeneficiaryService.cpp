/*
 * Sends a DELETE with the identifier in the path, and gives the same identifier to a resolution
 * built on ListBeneficiaries, so a lost answer is checked against the beneficiary that was to go.
 */
#include "client/requests/transfers/DeleteBeneficiaryService.h"

#include "client/models/transfers/BeneficiaryWrapper.h"
#include "client/requests/transfers/ListBeneficiaries.h"

DeleteBeneficiaryService::DeleteBeneficiaryService(const QString &identifier)
    : Service({.method = DELETE,
               .path = path(u"transfers/beneficiaries/%1", identifier),
               .token = true,
               .encoder = Json,
               .unsafeToRepeat = true,
               .resolution = OutcomeResolution::deletion<ListBeneficiaries, BeneficiaryWrapper>(
                   identifier, QStringLiteral("Beneficiary.Delete")),
               .repeatUnasked = true})
{
}
