#pragma once

#include "client/core/Service.h"
#include "platform/Decimal.h"

// A new transfer: immediate, or from a start date. The reply is the transfer as recorded (TransferWrapper);
// a company's transfer waits for further signatures and answers the code "signed_operation_created". A lost answer
// is learned from the account's transfers and its orders around the day it was sent for, whether the app took it
// for one that runs now or for an order (its resolution); in a session that may act for a company, from the
// pending operations too.
//
// The schedule fields always carry the same constants, whatever periodicity the customer chose: the server's
// contract has no place for a periodic transfer's count or last date, only its "beginDate".
class TransferCreateService : public Service
{
public:
    // The names of its identity's fields (ChangeIdentity), as a change kept across a restart stores them.
    struct IdentityField
    {
        static inline const QString account = QStringLiteral("account");
        static inline const QString destination = QStringLiteral("destination");
        static inline const QString amount = QStringLiteral("amount");
        static inline const QString payee = QStringLiteral("payee");
        static inline const QString description = QStringLiteral("description");
    };

    // A null text or a NaN amount is not given and leaves its field out.
    struct Transfer
    {
        qint64 type = 0; // 1 intra-bank, 2 inter-bank, 3 scheduled
        QString originAccount{};
        QString swift{}; // taken, never sent
        QString genericDestination{};
        QString mobile{};
        QString description{};
        QString currency{};
        Decimal amount = Decimal::nan();
        QString beneficiaryName{};
        QString beginDate{}; // in the service date format
        QString descriptionDestination{};
        QString address{};
        QString motive{};
        QString category{};
        bool scheduled = false; // dated a later day: the bank keeps it as an order till then (not sent)
    };

    explicit TransferCreateService(const Transfer &transfer);
};
