#pragma once

#include "client/requests/transfers/AddBeneficiaryService.h"

// Changes a saved beneficiary, with the same four required fields as adding one; the reply is the beneficiary
// as saved. The picture's address is taken and not sent. A lost answer is learned from the bank's beneficiaries:
// done when the beneficiary holds the four values sent.
class EditBeneficiaryService : public AddBeneficiaryService
{
public:
    EditBeneficiaryService(const QString &identifier, const QString &name, const QString &phone, const QString &email,
                           const QString &destination, const QString &imageURL);
};
