#include "client/requests/transfers/DeleteBeneficiaryService.h"

DeleteBeneficiaryService::DeleteBeneficiaryService(const QString &identifier)
    : Service({.method = DELETE,
               .path = path(u"transfers/beneficiaries/%1", identifier),
               .token = true,
               .encoder = Json,
               .unsafeToRepeat = true,
               .outcomeUnknownKey = QStringLiteral("Error.OutcomeUnknown.Beneficiary.Delete.Msg")})
{
}
