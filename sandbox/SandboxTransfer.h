#pragma once

#include "platform/Decimal.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

// A transfer as the bank records it: executed, or scheduled for a later day.
struct SandboxTransfer
{
    static inline const QString executed = QStringLiteral("EXECUTED");
    static inline const QString scheduled = QStringLiteral("SCHEDULED");

    // From the reply's shape ("amount" an object; "originAccount" the account's identifier).
    static SandboxTransfer fromJson(const QJsonObject &object);
    // The reply's record, "amount" as an object with the amount and its currency.
    QJsonObject toJson(bool favorite) const;

    QString id;
    QString operationId; // of the executed operation; empty while scheduled
    int type = 1;        // 1 intra-bank, 2 inter-bank, 3 scheduled
    QString state;
    QString originAccountId;
    QString originAccountNumber;
    QString genericDestination;       // as sent
    QString destinationAccountNumber; // when the destination is an account of the bank
    QString nib;                      // when it is a NIB or an IBAN
    QString iban;
    QString description;
    QString beneficiaryName;
    Decimal amount;
    QString currency;
    QDateTime operationDate; // UTC: when it ran, or when it is to run

    bool operator==(const SandboxTransfer &) const = default;
};
