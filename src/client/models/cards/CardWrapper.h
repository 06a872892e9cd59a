#pragma once

#include "client/core/BaseWrapper.h"

#include <QImage>

class CardMovementsWrapper;

// One payment card of the customer.
class CardWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    // A 16-character number with spaces before its characters 11, 7 and 3 (groups of 3, 4, 4 and 5, as the
    // server's clients have always shown it); any other number unchanged.
    QString formattedCardNumber() const;
    // The bank has cancelled the card: it has no movements to open and cannot be cancelled again.
    bool isCancelled() const { return status == QLatin1String("CANCELLED"); }

    QString cardId;
    QString name;
    QString cardNumber; // masked by the server, shown as received
    QString printedName;
    QDateTime expiryDate;
    QString accountNumber;
    QString cardType;
    QString status;
    QString product; // "CRT_DEBITO" for a debit card
    QDateTime issueDate;
    QString friendlyName; // the customer's own name for the card
    QString balanceAmount;
    QString balanceCurrency;
    QString cardDescription;
    QString statusDescriptive;

    // Never in a reply: the card's face, and the first page of its movements, which the movements screen keeps
    // on the card.
    QImage image;
    std::shared_ptr<CardMovementsWrapper> movementsWrapper;

private:
    template <class Object>
    void read(const Object &object);
};
