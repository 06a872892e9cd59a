#pragma once

#include "client/core/BaseWrapper.h"

class MovementWrapper;

// One page of an account's movements and the cursor of the next page, its parts kept exactly as received.
class AccountMovementsWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QList<std::shared_ptr<MovementWrapper>> movements;
    QString releaseDatePosition;
    QString orderNumberPosition;
    bool hasMore = false;

private:
    template <class Object>
    void read(const Object &object);
};
