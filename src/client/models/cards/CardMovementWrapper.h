#pragma once

#include "client/core/BaseWrapper.h"

// One movement of a card. Its two dates are never invalid: a missing or unreadable one is the distant past.
class CardMovementWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString orderNumber;
    QString movementDescription;
    QString amount; // negative for a debit
    QString currency;
    QDateTime transactionDate;
    QDateTime requestDateTime;
    QString terminalType;
    QString terminalLocation;
    QString transactionCode;
    QString emitter;
    QString logCentralId;
    QString logCentralNumber;
    QString ppdaplication;
    QString datePosition;
    QString orderNumberPosition;

private:
    template <class Object>
    void read(const Object &object);
};
