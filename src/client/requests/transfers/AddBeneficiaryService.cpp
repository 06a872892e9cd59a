/*
 * Sends a beneficiary's four texts and settles a lost add by searching the bank's list. The public
 * constructor delegates to the protected one, which chooses its behaviour by the method. A POST is
 * an add, known by its name and account; another method is a change, with an empty identity and
 * the resolution its caller passes. The add's resolution and the lookup without an identifier
 * share one search, so both recognise the same beneficiary.
 */
#include "client/requests/transfers/AddBeneficiaryService.h"

#include "client/core/ResultModels.h"
#include "client/models/transfers/BeneficiaryWrapper.h"
#include "client/requests/transfers/ListBeneficiaries.h"

#include <algorithm>

namespace {

using BeneficiaryField = AddBeneficiaryService::IdentityField;

// What makes two adds the same beneficiary, as the bank's list shows one: its name and its account.
ChangeIdentity beneficiaryIdentity(const QString &name, const QString &destination)
{
    // Phone and e-mail stay out, so two adds that differ only in those count as the same
    // beneficiary.
    return ChangeIdentity().text(BeneficiaryField::name, name).account(BeneficiaryField::destination, destination);
}

// The last of the bank's beneficiaries that is the one added, by its identity.
std::shared_ptr<BeneficiaryWrapper> addedIn(const QVariant &beneficiaries, const ChangeIdentity &added)
{
    const QList<std::shared_ptr<BeneficiaryWrapper>> held = ResultModels::listOf<BeneficiaryWrapper>(beneficiaries);
    // The search runs from the back: with matches at positions 1 and 4, it answers the one at 4.
    const auto found = std::find_if(held.crbegin(), held.crend(), [&added](const auto &beneficiary) {
        return added.agrees(BeneficiaryField::name, beneficiary->name)
            && added.agrees(BeneficiaryField::destination, beneficiary->genericDestination);
    });
    // Reverse iterators end at crend(), which must not be dereferenced, so no match becomes null.
    return found == held.crend() ? nullptr : *found;
}

// Done when the bank's beneficiaries hold one with the name and the account (a second add of the same would be a
// duplicate, whichever add made it).
OutcomeResolution beneficiaryAddResolution()
{
    OutcomeResolution resolution = OutcomeResolution::withTexts(QStringLiteral("Beneficiary.Add"));
    resolution.load = [](const OutcomeResolution::Sending &) { return std::make_shared<ListBeneficiaries>(); };
    // Name and account come from the identity kept with the sending, not from a capture, so this
    // rule depends on the add having filled that identity.
    resolution.isDone = [](const QVariant &loaded, const OutcomeResolution::Sending &sent) {
        return addedIn(loaded, sent.identity) != nullptr;
    };
    return resolution;
}

} // namespace

// Passing POST is what makes the delegated constructor fill the identity that the add's resolution
// reads.
AddBeneficiaryService::AddBeneficiaryService(const QString &name, const QString &phone, const QString &email,
                                             const QString &destination, const QString & /*imageURL*/)
    : AddBeneficiaryService(POST, QStringLiteral("transfers/beneficiaries"), name, phone, email, destination,
                            beneficiaryAddResolution())
{
}

// Both kinds are unsafe to repeat. For a POST, repeatUnasked is false and the identity is filled;
// for any other method, repeatUnasked is true and the identity is empty, so the resolution passed
// in cannot rely on it.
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
               .identity = method == POST ? beneficiaryIdentity(name, destination) : ChangeIdentity(),
               .changeName = QStringLiteral("Beneficiary")})
{
    // The keys of the first three fields are also those of fieldLabels above, so rename them
    // together.
    setBodyField(QStringLiteral("name"), name, Required);
    setBodyField(QStringLiteral("email"), email, Required);
    setBodyField(QStringLiteral("phoneNumber"), phone, Required);
    setBodyField(QStringLiteral("genericDestination"), destination, Required);
}

std::shared_ptr<BeneficiaryWrapper> AddBeneficiaryService::heldIn(const QVariant &beneficiaries,
                                                                  const QString &identifier, const QString &name,
                                                                  const QString &destination)
{
    // A given identifier decides alone: when no beneficiary has it, the answer is null even if the
    // name and account match one. Only an empty identifier leads to the search by name and
    // account.
    if (identifier.isEmpty())
        return addedIn(beneficiaries, beneficiaryIdentity(name, destination));
    const QList<std::shared_ptr<BeneficiaryWrapper>> held = ResultModels::listOf<BeneficiaryWrapper>(beneficiaries);
    const auto found = std::find_if(held.crbegin(), held.crend(), [&identifier](const auto &beneficiary) {
        return beneficiary->identifier == identifier;
    });
    return found == held.crend() ? nullptr : *found;
}
