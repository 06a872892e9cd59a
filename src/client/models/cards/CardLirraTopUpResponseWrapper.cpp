/*
 * Flattens a top-up reply into one level of fields: the amount, ids and reason come from the top
 * level, the card's details from the nested "cardView". Both parse entry points share the
 * template.
 */
#include "client/models/cards/CardLirraTopUpResponseWrapper.h"

void CardLirraTopUpResponseWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void CardLirraTopUpResponseWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void CardLirraTopUpResponseWrapper::read(const Object &object)
{
    amount = text(object, QStringLiteral("amount"));
    cardNumber = text(object, QStringLiteral("cardView.cardNumber"));
    cardId = text(object, QStringLiteral("cardView.id"));
    cardName = text(object, QStringLiteral("cardView.name"));
    cardPrintedName = text(object, QStringLiteral("cardView.printedName"));
    cardProduct = text(object, QStringLiteral("cardView.product"));
    operationExternalId = text(object, QStringLiteral("externalId"));
    // The top-level "id" is the operation's, the one inside "cardView" is the card's; swapping the
    // two keys would still compile, as both are text.
    operationId = text(object, QStringLiteral("id"));
    lirraReason = text(object, QStringLiteral("lirraRequestReason"));
}
