/*
 * Declares the rate rows and their hasMore flag, filled from either input form.
 */
#pragma once

#include "client/core/BaseWrapper.h"

// Enough for the list of pointers below; reading a row needs RateWrapper.h.
class RateWrapper;

// The term-deposit rate table.
class InterestRatesWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QList<std::shared_ptr<RateWrapper>> rates;
    bool hasMore = false;

private:
    template <class Object>
    void read(const Object &object);
};
