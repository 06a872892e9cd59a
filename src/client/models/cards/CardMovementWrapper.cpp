/*
 * Reads one card movement from a reply, keeping all but its two dates as text. Both parse entry
 * points call the same template, which is instantiated once for each input type.
 */
#include "client/models/cards/CardMovementWrapper.h"

void CardMovementWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void CardMovementWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void CardMovementWrapper::read(const Object &object)
{
    orderNumber = text(object, QStringLiteral("orderNumber"));
    movementDescription = text(object, QStringLiteral("description"));
    amount = text(object, QStringLiteral("amount"));
    currency = text(object, QStringLiteral("currency"));
    // Both dates use the variant with a distant-past default, so code that sorts or compares
    // movements needs no check for an invalid date; switching to date() would break that promise.
    transactionDate = dateOrDistantPast(object, QStringLiteral("transactionDate"));
    requestDateTime = dateOrDistantPast(object, QStringLiteral("requestDateTime"));
    terminalType = text(object, QStringLiteral("terminalType"));
    terminalLocation = text(object, QStringLiteral("terminalLocation"));
    transactionCode = text(object, QStringLiteral("transactionCode"));
    emitter = text(object, QStringLiteral("emitter"));
    logCentralId = text(object, QStringLiteral("logCentralId"));
    logCentralNumber = text(object, QStringLiteral("logCentralNumber"));
    ppdaplication = text(object, QStringLiteral("ppdaplication"));
    // The position pair is kept per movement, apart from the pair that a page of movements
    // carries.
    datePosition = text(object, QStringLiteral("datePosition"));
    orderNumberPosition = text(object, QStringLiteral("orderNumberPosition"));
}
