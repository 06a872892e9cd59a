#pragma once

#include "client/core/BaseWrapper.h"

// One row of the card transaction-code table: what an emitter's code means.
class CardTransactionCodeWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString emitter;
    QString transactionCode;
    QString codeDescription;

private:
    template <class Object>
    void read(const Object &object);
};
