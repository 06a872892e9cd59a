#pragma once

#include "platform/Decimal.h"

#include <QString>

// One money-moving call as a route group hands it to SandboxBank::debit().
struct SandboxDebit
{
    QString accountId;       // the source account, which must belong to the session's access group
    Decimal amount;          // more than zero
    QString operationTypeId; // of the recorded operation: "TRANSFER", "PAYMENT", ...
    QString movementType;    // the movement's typology: "TRANSFERS", "PAYMENTS", ...
    QString description;     // of the movement and the operation
    QString beneficiaryName;
    // An order for a later day: its balance is checked, and its money moves, on that day (which the stand-in
    // does not run); the order itself passes every other check now.
    bool scheduled = false;
};
