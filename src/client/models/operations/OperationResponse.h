/*
 * Holds a page's operations together with the flag for a further page.
 */
#pragma once

#include "client/core/BaseWrapper.h"

// Forward declaration suffices: shared_ptr needs the complete type only where objects are created,
// in the source file.
class OperationsWrapper;

// One page of the operations history.
class OperationResponse : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    bool hasMore() const { return more; }

    QList<std::shared_ptr<OperationsWrapper>> operations;
    bool more = false; // another page follows

private:
    template <class Object>
    void read(const Object &object);
};
