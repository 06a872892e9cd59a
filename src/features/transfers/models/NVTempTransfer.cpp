/*
 * Works out the destination and the scheduled state from the current fields on each call, so later
 * edits count.
 */
#include "features/transfers/models/NVTempTransfer.h"

#include "client/core/BankClock.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/transfers/BeneficiaryWrapper.h"

QString NVTempTransfer::destinationText() const
{
    if (beneficiary)
        return QString(beneficiary->genericDestination).remove(u' ');
    return destinyAcc ? destinyAcc->accountNumber : QString();
}

bool NVTempTransfer::isScheduled(const BankClock &bank) const
{
    // The day is taken after the move to the bank's zone, since one moment can fall on different
    // days; today itself gives false.
    return periodicity.date.isValid() && periodicity.date.toTimeZone(BankClock::zone()).date() > bank.today();
}
