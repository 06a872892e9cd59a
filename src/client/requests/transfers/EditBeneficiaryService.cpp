#include "client/requests/transfers/EditBeneficiaryService.h"

EditBeneficiaryService::EditBeneficiaryService(const QString &identifier, const QString &name, const QString &phone,
                                               const QString &email, const QString &destination,
                                               const QString & /*imageURL*/)
    : AddBeneficiaryService(PUT, path(u"transfers/beneficiaries/%1", identifier), name, phone, email, destination)
{
}
