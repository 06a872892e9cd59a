/*
 * Sends the edit as a PUT through the constructor of AddBeneficiaryService, and builds the check
 * that settles a lost answer by loading the beneficiaries again.
 */
#include "client/requests/transfers/EditBeneficiaryService.h"

#include "client/models/transfers/BeneficiaryWrapper.h"
#include "client/requests/transfers/ListBeneficiaries.h"

namespace {

OutcomeResolution beneficiaryEditResolution(const QString &identifier, const QString &name, const QString &phone,
                                            const QString &email, const QString &destination)
{
    OutcomeResolution resolution = OutcomeResolution::withTexts(QStringLiteral("Beneficiary.Edit"));
    resolution.load = [](const OutcomeResolution::Sending &) { return std::make_shared<ListBeneficiaries>(); };
    resolution.isDone = [=](const QVariant &loaded, const OutcomeResolution::Sending &) {
        // The record is looked up with the identifier given and the other two texts null. No
        // record, or one differing value, means not done: the new name held with the old phone
        // still gives false.
        const auto held = AddBeneficiaryService::heldIn(loaded, identifier, QString(), QString());
        return held && held->name == name && held->phoneNumber == phone && held->email == email
            && held->genericDestination == destination;
    };
    return resolution;
}

} // namespace

// The request and its check take the same four values, so the check compares exactly what was
// sent.
EditBeneficiaryService::EditBeneficiaryService(const QString &identifier, const QString &name, const QString &phone,
                                               const QString &email, const QString &destination,
                                               const QString & /*imageURL*/)
    : AddBeneficiaryService(PUT, path(u"transfers/beneficiaries/%1", identifier), name, phone, email, destination,
                            beneficiaryEditResolution(identifier, name, phone, email, destination))
{
}
