#pragma once

#include "ui/format/NVPeriodicity.h"

#include <QString>

#include <memory>

class BankAccountWrapper;
class BankClock;
class BeneficiaryWrapper;

// The transfer being prepared, in memory only: the form fills it and the confirmation reads the same record, so
// going back and editing changes what the next confirmation shows. Texts that no screen fills stay null and
// their fields stay off the wire. At most one of destinyAcc and beneficiary is set.
struct NVTempTransfer
{
    using Ptr = std::shared_ptr<NVTempTransfer>;

    // The destination that goes on the wire: a beneficiary's without blanks, else the account number as typed.
    QString destinationText() const;
    // Dated a later day than the bank's today: the bank keeps the transfer as an order and runs it on that day, so
    // it shows among the scheduled transfers and not yet in the account's movements.
    bool isScheduled(const BankClock &bank) const;

    unsigned type = 0; // 1 intra-bank, 2 inter-bank, 3 scheduled
    NVPeriodicity periodicity;
    QString transferDescription;
    QString mobileNumber;
    QString amount; // plain decimal text ("12.5")
    QString swift;
    QString personalReference;
    QString destinationReference;
    QString currency;
    QString address1;
    QString address2;
    QString category;
    QString categoryDescription;
    QString motive;
    QString motiveDescription;
    bool sameOwner = false;
    std::shared_ptr<BankAccountWrapper> sourceAcc;
    std::shared_ptr<BankAccountWrapper> destinyAcc;
    std::shared_ptr<BeneficiaryWrapper> beneficiary; // a saved beneficiary (with identifier) or a typed payee
};
