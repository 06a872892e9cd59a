#include "features/transfers/models/NVTempTransfer.h"

#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/transfers/BeneficiaryWrapper.h"

#include <QDate>

QString NVTempTransfer::destinationText() const
{
    if (beneficiary)
        return QString(beneficiary->genericDestination).remove(u' ');
    return destinyAcc ? destinyAcc->accountNumber : QString();
}

bool NVTempTransfer::isScheduled() const
{
    return periodicity.date.isValid() && periodicity.date.date() > QDate::currentDate();
}
