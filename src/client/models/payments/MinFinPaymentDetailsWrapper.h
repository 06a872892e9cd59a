/*
 * Carries the details of one payment document as plain text fields.
 */
#pragma once

#include "client/core/BaseWrapper.h"

// A MinFin payment document (a DLI).
class MinFinPaymentDetailsWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString fiscalNumber;
    QString dliNumber;
    QString amount;
    QString name;

private:
    // Defined in the source file, beside the two overrides that call it.
    template <class Object>
    void read(const Object &object);
};
