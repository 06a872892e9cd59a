#pragma once

#include "client/core/BaseWrapper.h"

// One interest band of a sub-product: an amount range, a duration range in days and the rate.
class InteressRateWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    // Whether the band spans more than one duration.
    bool intervalDateAvailable() const;
    // "30 - 90" for a span, "30" for one duration.
    QString intervalDate() const;

    QString minimumAmount;   // decimal text
    QString maximumAmount;   // decimal text
    double interessRate = 0; // shown only, never used in a sum
    qint64 minimumDuration = 0;
    qint64 maximumDuration = 0;

private:
    template <class Object>
    void read(const Object &object);
};
