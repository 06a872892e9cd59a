#pragma once

#include "client/core/BaseWrapper.h"

// A transfer as the server records it; also the reply of a new transfer, whose code and message tell a
// transfer that waits for further signatures ("signed_operation_created") from one that ran.
class TransferWrapper : public BaseWrapper
{
public:
    // The server's states of a transfer it keeps as an order till its day.
    static inline const QString scheduledState = QStringLiteral("SCHEDULED");
    static inline const QString suspendedState = QStringLiteral("SUSPENDED");

    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString transferId;
    QString operationId;
    QString type;
    QString state;
    QString nib;
    QString iban;
    QString swift;
    QString originAccount;      // the account number, else the account as sent
    QString destinationAccount; // the account number, else the destination as sent
    QString transferDescription;
    QString amount; // decimal text
    QString currency;
    QString beneficiaryName;
    QDateTime operationDate;
    bool favoritable = false;
    bool favorite = false;
    QString genericDestination; // never in a reply; set by the screens

private:
    template <class Object>
    void read(const Object &object);
};
