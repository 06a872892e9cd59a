#pragma once

#include "client/core/Service.h"

// Saves a new beneficiary; the reply is the beneficiary with its identifier (BeneficiaryWrapper). All four
// texts must be given, though any may be empty (the screen sends its blank fields so); a null one fails the
// call before anything is sent. The picture's address is taken and not sent.
class AddBeneficiaryService : public Service
{
public:
    AddBeneficiaryService(const QString &name, const QString &phone, const QString &email, const QString &destination,
                          const QString &imageURL);

protected:
    // The same four fields under another method and path.
    AddBeneficiaryService(qint32 method, const QString &servicePath, const QString &name, const QString &phone,
                          const QString &email, const QString &destination);
};
