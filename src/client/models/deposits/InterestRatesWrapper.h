#pragma once

#include "client/core/BaseWrapper.h"

class RateWrapper;

// The term-deposit rate table.
class InterestRatesWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;

    QList<std::shared_ptr<RateWrapper>> rates;
    bool hasMore = false;
};
