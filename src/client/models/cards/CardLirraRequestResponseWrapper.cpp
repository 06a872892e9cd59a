/*
 * Copies a top-up request's fields out of a reply and has the document wrapper parse each attached
 * file. The two parse entry points differ only in input type and share one template.
 */
#include "client/models/cards/CardLirraRequestResponseWrapper.h"

#include "client/models/cards/CardLirraDocumentWrapper.h"

void CardLirraRequestResponseWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void CardLirraRequestResponseWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void CardLirraRequestResponseWrapper::read(const Object &object)
{
    identifier = text(object, QStringLiteral("id"));
    externalId = text(object, QStringLiteral("externalId"));
    cardNumber = text(object, QStringLiteral("destinationCard"));
    amount = text(object, QStringLiteral("amount"));
    motiveDescription = text(object, QStringLiteral("motive"));
    motiveName = text(object, QStringLiteral("motiveName"));
    status = text(object, QStringLiteral("status"));
    type = text(object, QStringLiteral("type"));
    creationDate = date(object, QStringLiteral("creationDate"));
    observations = text(object, QStringLiteral("observations"));
    originAccount = text(object, QStringLiteral("originAccount"));
    // A copy, not a second lookup: it must come after cardNumber is read, or it would take the
    // value from before this parse. Code that later changes one of the two must change the other
    // itself.
    destinationCard = cardNumber;
    files = listOrObject<CardLirraDocumentWrapper>(object, QStringLiteral("files"));
    comment = text(object, QStringLiteral("comment"));
}
