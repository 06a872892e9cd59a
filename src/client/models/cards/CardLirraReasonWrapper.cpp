/*
 * Reads a top-up reason and its list of required documents, each parsed by its own wrapper. Both
 * entry points end in the same template, so the two input forms yield the same fields.
 */
#include "client/models/cards/CardLirraReasonWrapper.h"

#include "client/models/cards/CardLirraDocumentWrapper.h"

void CardLirraReasonWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void CardLirraReasonWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void CardLirraReasonWrapper::read(const Object &object)
{
    name = text(object, QStringLiteral("name"));
    reasonDescription = text(object, QStringLiteral("description"));
    necessaryDocuments =
        listOrObject<CardLirraDocumentWrapper>(object, QStringLiteral("lirraRequestReasonNecessaryFileViews"));
    // The limit stays text, so a caller that compares it with an amount must convert it first.
    amountLimit = text(object, QStringLiteral("amountLimit"));
}
