#pragma once

#include "sandbox/SandboxBeneficiary.h"
#include "sandbox/SandboxFavorite.h"
#include "sandbox/SandboxKeyedLists.h"
#include "sandbox/SandboxTransfer.h"

// The transfers side of the stand-in bank, held by SandboxBank and read again by its reset(): each access
// group's transfers (newest first), each customer's beneficiaries and favourites (in the order the customer
// added them). Demo data: sandbox/data/transfers/ history.json (keyed by access group), beneficiaries.json and
// favorites.json (keyed by user name).
struct SandboxTransfers
{
    // Empty lists for files that cannot be read.
    static SandboxTransfers read(const QString &dataDirectory);

    // Whether the operation is one of the customer's favourites; false for an empty identifier.
    bool isFavorite(const QString &username, const QString &operationId);
    // The group's transfers ordered and not yet run.
    qsizetype scheduledOf(const QString &accessGroupId);

    SandboxKeyedLists<SandboxTransfer> transfers;        // by access group
    SandboxKeyedLists<SandboxBeneficiary> beneficiaries; // by user name
    SandboxKeyedLists<SandboxFavorite> favorites;        // by user name

    bool operator==(const SandboxTransfers &) const = default;
};
