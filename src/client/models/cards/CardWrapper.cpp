/*
 * Reads a card's details from a reply and formats its number for display. The parse leaves the
 * image and the movements page alone, so parsing again into the same card keeps them.
 */
#include "client/models/cards/CardWrapper.h"

#include "client/models/cards/CardAmount.h"

void CardWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void CardWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void CardWrapper::read(const Object &object)
{
    cardId = text(object, QStringLiteral("id"));
    name = text(object, QStringLiteral("name"));
    cardNumber = text(object, QStringLiteral("cardNumber"));
    printedName = text(object, QStringLiteral("printedName"));
    expiryDate = date(object, QStringLiteral("expiryDate"));
    accountNumber = text(object, QStringLiteral("accountNumber"));
    cardType = text(object, QStringLiteral("type"));
    status = text(object, QStringLiteral("status"));
    product = text(object, QStringLiteral("product"));
    issueDate = date(object, QStringLiteral("issueDate"));
    friendlyName = text(object, QStringLiteral("additionalInfoCardView.friendlyName"));
    // The balance may arrive as an object or as plain text beside a top-level "currency";
    // CardAmount settles which.
    const CardAmount balance = CardAmount::read(object, QStringLiteral("balance"));
    balanceAmount = balance.amount;
    balanceCurrency = balance.currency;
    cardDescription = text(object, QStringLiteral("description"));
    statusDescriptive = text(object, QStringLiteral("statusDescriptive"));
}

QString CardWrapper::formattedCardNumber() const
{
    if (cardNumber.size() != 16)
        return cardNumber;
    // Inserting from the right keeps the smaller positions valid: "1234567890123456" becomes "123
    // 4567 8901 23456". The copy leaves cardNumber itself unspaced.
    return QString(cardNumber).insert(11, u' ').insert(7, u' ').insert(3, u' ');
}
