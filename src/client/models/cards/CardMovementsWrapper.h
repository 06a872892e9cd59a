#pragma once

#include "client/core/BaseWrapper.h"

class CardMovementWrapper;

// One page of a card's movements, with the cursor of the next page.
class CardMovementsWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QList<std::shared_ptr<CardMovementWrapper>> cardMovements;
    QString datePosition;
    QString orderNumberPosition;
    bool hasMore = false;

private:
    template <class Object>
    void read(const Object &object);
};
