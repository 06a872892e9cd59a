#pragma once

#include "client/core/Service.h"

class BeneficiaryWrapper;

// Saves a new beneficiary; the reply is the beneficiary with its identifier (BeneficiaryWrapper). All four
// texts must be given, though any may be empty (the screen sends its blank fields so); a null one fails the
// call before anything is sent. The picture's address is taken and not sent. A lost answer is learned from the
// bank's beneficiaries: done when one has the name and the account.
class AddBeneficiaryService : public Service
{
public:
    // The names of its identity's fields (ChangeIdentity), as a change kept across a restart stores them.
    struct IdentityField
    {
        static inline const QString name = QStringLiteral("name");
        static inline const QString destination = QStringLiteral("destination");
    };

    AddBeneficiaryService(const QString &name, const QString &phone, const QString &email, const QString &destination,
                          const QString &imageURL);

    // The beneficiary of the bank's list (ListBeneficiaries' result) that a change names: the one of the
    // identifier, else (an add has none) the last one with the name and the account; null without one.
    static std::shared_ptr<BeneficiaryWrapper> heldIn(const QVariant &beneficiaries, const QString &identifier,
                                                      const QString &name, const QString &destination);

protected:
    // The same four fields under another method and path, with the change's own resolution.
    AddBeneficiaryService(qint32 method, const QString &servicePath, const QString &name, const QString &phone,
                          const QString &email, const QString &destination, OutcomeResolution resolution);
};
