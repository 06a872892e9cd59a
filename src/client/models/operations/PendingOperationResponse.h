/*
 * Pairs the pending operations with the default account weight of the same reply.
 */
#pragma once

#include "client/core/BaseWrapper.h"

class PendingOperationWrapper;

// The operations waiting for the customer's signature.
class PendingOperationResponse : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    qint64 defaultAccountWeight = 0;
    QList<std::shared_ptr<PendingOperationWrapper>> list;

private:
    // Defined in the source file, where the two overrides are its only callers.
    template <class Object>
    void read(const Object &object);
};
