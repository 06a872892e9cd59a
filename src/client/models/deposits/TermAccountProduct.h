#pragma once

#include "client/core/BaseWrapper.h"
#include "platform/Decimal.h"

// The product terms of a term-deposit account.
class TermAccountProduct : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString name;
    QString infoSheetUrl;
    Decimal minimumAmount = Decimal::nan(); // NaN when missing or unreadable
    Decimal maximumAmount = Decimal::nan();
    qint64 termId = 0;
    QString interestRateDescription;
    QString productShortDescription;
    QString productDescription;
    qint64 duration = 0; // the longest duration, in days
    bool canBeIncreased = false;
    bool canBeMobilized = false;
    bool available = false;
    bool canBeCreated = false;

private:
    template <class Object>
    void read(const Object &object);
};
