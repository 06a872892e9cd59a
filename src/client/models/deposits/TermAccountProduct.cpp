/*
 * Reads the product terms of a term-deposit account: texts, amount limits, duration and the flags
 * for what may be done with it. Both input forms go through read().
 */
#include "client/models/deposits/TermAccountProduct.h"

void TermAccountProduct::parseObject(const QJsonObject &object)
{
    read(object);
}

void TermAccountProduct::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void TermAccountProduct::read(const Object &object)
{
    name = text(object, QStringLiteral("name"));
    infoSheetUrl = text(object, QStringLiteral("infoSheetUrl"));
    // The limits are taken as text and converted straight to Decimal. A missing limit ends as NaN,
    // not zero, so test isNaN() before comparing an amount with it.
    minimumAmount = Decimal::exactFromString(text(object, QStringLiteral("minimumAmount")));
    maximumAmount = Decimal::exactFromString(text(object, QStringLiteral("maximumAmount")));
    termId = integer(object, QStringLiteral("id"));
    interestRateDescription = text(object, QStringLiteral("interestRateDescription"));
    productShortDescription = text(object, QStringLiteral("shortDescription"));
    productDescription = text(object, QStringLiteral("description"));
    // The field name drops the "maximum" of its key; no minimum duration is read.
    duration = integer(object, QStringLiteral("maximumDuration"));
    canBeIncreased = boolean(object, QStringLiteral("canBeIncreased"));
    canBeMobilized = boolean(object, QStringLiteral("canBeMobilized"));
    available = boolean(object, QStringLiteral("available"));
    canBeCreated = boolean(object, QStringLiteral("canBeCreated"));
}
