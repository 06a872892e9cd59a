#include "client/requests/transfers/AddBeneficiaryService.h"

#include "client/core/ResultModels.h"
#include "client/models/transfers/BeneficiaryWrapper.h"
#include "client/requests/transfers/ListBeneficiaries.h"

#include <algorithm>

namespace {

// Done when the bank's beneficiaries hold one with the name and the account (a second add of the same would be a
// duplicate, whichever add made it).
OutcomeResolution beneficiaryAddResolution(const QString &name, const QString &destination)
{
    OutcomeResolution resolution = OutcomeResolution::withTexts(QStringLiteral("Beneficiary.Add"));
    resolution.load = [](const OutcomeResolution::Sending &) { return std::make_shared<ListBeneficiaries>(); };
    resolution.isDone = [name, destination](const QVariant &loaded, const OutcomeResolution::Sending &) {
        return AddBeneficiaryService::heldIn(loaded, QString(), name, destination) != nullptr;
    };
    return resolution;
}

} // namespace

AddBeneficiaryService::AddBeneficiaryService(const QString &name, const QString &phone, const QString &email,
                                             const QString &destination, const QString & /*imageURL*/)
    : AddBeneficiaryService(POST, QStringLiteral("transfers/beneficiaries"), name, phone, email, destination,
                            beneficiaryAddResolution(name, destination))
{
}

AddBeneficiaryService::AddBeneficiaryService(qint32 method, const QString &servicePath, const QString &name,
                                             const QString &phone, const QString &email, const QString &destination,
                                             OutcomeResolution resolution)
    : Service({.method = method,
               .path = servicePath,
               .token = true,
               .encoder = Json,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<BeneficiaryWrapper>(),
               .unsafeToRepeat = true,
               .fieldLabels = {{QStringLiteral("name"), QStringLiteral("NAME")},
                               {QStringLiteral("email"), QStringLiteral("EMAIL")},
                               {QStringLiteral("phoneNumber"), QStringLiteral("MOBILE")}},
               .resolution = std::move(resolution),
               // A change sent again sets the same values.
               .repeatUnasked = method != POST,
               // A beneficiary is the same by its name and account.
               .varyingFields = {QStringLiteral("email"), QStringLiteral("phoneNumber")},
               .changeName = QStringLiteral("Beneficiary")})
{
    setBodyField(QStringLiteral("name"), name, Required);
    setBodyField(QStringLiteral("email"), email, Required);
    setBodyField(QStringLiteral("phoneNumber"), phone, Required);
    setBodyField(QStringLiteral("genericDestination"), destination, Required);
}

std::shared_ptr<BeneficiaryWrapper> AddBeneficiaryService::heldIn(const QVariant &beneficiaries,
                                                                  const QString &identifier, const QString &name,
                                                                  const QString &destination)
{
    const QList<std::shared_ptr<BeneficiaryWrapper>> held = ResultModels::listOf<BeneficiaryWrapper>(beneficiaries);
    const auto found = std::find_if(held.crbegin(), held.crend(), [&](const auto &beneficiary) {
        if (!identifier.isEmpty())
            return beneficiary->identifier == identifier;
        return beneficiary->name == name && beneficiary->genericDestination == destination;
    });
    return found == held.crend() ? nullptr : *found;
}
