#pragma once

#include "sandbox/SandboxLedger.h"
#include "sandbox/SandboxResponse.h"

#include "platform/Decimal.h"

#include <QString>

#include <functional>
#include <optional>

// One money-moving call as a route group hands it to SandboxBank::debit().
struct SandboxDebit
{
    QString accountId;       // the source account, which must belong to the session's access group
    Decimal amount;          // more than zero
    QString operationTypeId; // of the recorded operation: "TRANSFER", "PAYMENT", ...
    QString movementType;    // the movement's typology: "TRANSFERS", "PAYMENTS", ...
    QString description;     // of the movement and the operation
    QString beneficiaryName;
    // How the money moves and where to: the ledger's rules on both ends hold (SandboxLedger::refusal).
    SandboxMove move;
    SandboxMoveEnd destination;
    // An order for a later day: its balance is checked, and its money moves, on that day (which the stand-in
    // does not run); the order itself passes every other check now.
    bool scheduled = false;
    // The call's own rule that may break while the debit waits (a reference paid once, a card not cancelled): null
    // when the call keeps it, otherwise the refusal. Checked with the balance: before a challenge, and again when
    // the debit runs on its answer or at the last signature.
    std::function<std::optional<SandboxResponse>(const SandboxEnvelopeOptions &)> refusal = {};
};
