#pragma once

#include "client/core/BaseWrapper.h"

// One movement of an account, in the movement list and in the dashboard's latest movements. Its three dates
// are never empty: a missing or unreadable one is distantPast().
class MovementWrapper : public BaseWrapper
{
public:
    // What the movement's typology code stands for; 0 for a missing code or one outside the table.
    enum MovementType : quint32 { Other = 0, Divers = 1, TimeDeposit = 2, Transfers = 3, Payments = 4 };
    static quint32 movementTypeForCode(const QString &code);

    void parseObject(const QJsonObject &object) override;
    // Lists of movements run to thousands: they are read where the decoder left them.
    void parseValue(const NumberFreeValue &object) override;

    QDateTime transactionDate;
    QString documentNumber;
    QString movementDescription;
    QDateTime issueDate;
    QDateTime date;
    QString amount; // decimal text, signed as the server sends it
    QString balance;
    QString balanceCurrency;
    QString identifier; // the movement's identifier in the detail path
    QString movementTypeDescription;
    QString orderNumberPosition;   // this movement's cursor part
    QDateTime releaseDatePosition; // this movement's cursor part; invalid when missing or unreadable
    QString operationTypeCode;
    QString operationTypeDescription;
    quint32 movementType = Other;
    QString accountId; // never in a reply

private:
    template <class Object>
    void read(const Object &object);
};
