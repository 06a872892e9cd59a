#pragma once

#include "client/core/BaseWrapper.h"

// A MinFin payment document (a DLI).
class MinFinPaymentDetailsWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;

    QString fiscalNumber;
    QString dliNumber;
    QString amount;
    QString name;
};
