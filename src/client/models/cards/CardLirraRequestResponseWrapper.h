/*
 * Holds a top-up request as plain public fields, filled by either parse entry point through the
 * private template.
 */
#pragma once

#include "client/core/BaseWrapper.h"

// Enough for the list below, since a shared_ptr may point to an incomplete type; code that reads a
// file's fields needs the full header.
class CardLirraDocumentWrapper;

// One of the customer's prepaid-card top-up requests.
class CardLirraRequestResponseWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString identifier;
    QString externalId;
    QString cardNumber; // the destination card, as destinationCard
    QString amount;
    QString motiveDescription;
    QString motiveName;
    QString status;
    QString type;
    QDateTime creationDate;
    QString observations;
    QString originAccount;
    QString destinationCard;
    QList<std::shared_ptr<CardLirraDocumentWrapper>> files;
    QString comment;

private:
    template <class Object>
    void read(const Object &object);
};
