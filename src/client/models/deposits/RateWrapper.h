#pragma once

#include "client/core/BaseWrapper.h"

class TermsAssetWrapper;

// One row of the term-deposit rate table: a duration, an amount band and its rate.
class RateWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    std::shared_ptr<TermsAssetWrapper> minimum;
    std::shared_ptr<TermsAssetWrapper> maximum;
    QString durationInDays;
    QString rate; // as the server writes it

private:
    template <class Object>
    void read(const Object &object);
};
