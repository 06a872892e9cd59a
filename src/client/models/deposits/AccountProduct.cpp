/*
 * Reads an account's product details from a reply, turning each value into the form its field
 * needs: text, date, number, Decimal or nested wrapper. Both parse entry points share the
 * template, so a new field is added in one place.
 */
#include "client/models/deposits/AccountProduct.h"

#include "client/models/accounts/BankBranchWrapper.h"
#include "client/models/deposits/TermAccountProduct.h"

void AccountProduct::parseObject(const QJsonObject &object)
{
    read(object);
}

void AccountProduct::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void AccountProduct::read(const Object &object)
{
    accountId = text(object, QStringLiteral("id"));
    accountNumber = text(object, QStringLiteral("accountNumber"));
    accountDescription = text(object, QStringLiteral("description"));
    accountType = text(object, QStringLiteral("accountType"));
    // The balance goes from text to Decimal without passing through a double here, while
    // overdrawnLimit below stays text.
    balance = Decimal::exactFromString(text(object, QStringLiteral("balance")));
    branch = parse<BankBranchWrapper>(object.value(QStringLiteral("branch")));
    currency = text(object, QStringLiteral("currency"));
    overdrawnLimit = text(object, QStringLiteral("overdrawnLimit"));
    creationDate = date(object, QStringLiteral("creationDate"));
    swift = text(object, QStringLiteral("swift"));
    productId = text(object, QStringLiteral("productId"));
    subProductId = text(object, QStringLiteral("subProductId"));
    productDescription = text(object, QStringLiteral("productDescription"));
    // The server's key lacks the "er" of "holder".
    firstHolderName = text(object, QStringLiteral("firstHoldName"));
    maturityDate = date(object, QStringLiteral("maturityDate"));
    beginningDate = date(object, QStringLiteral("beginningDate"));
    // Read as a number, unlike the balance, so it does not go through Decimal::exactFromString.
    interestRate = number(object, QStringLiteral("interestRate"));
    accountFamily = text(object, QStringLiteral("accountFamily"));
    // The flag is stored as 1 or 0 rather than as a boolean.
    visible = boolean(object, QStringLiteral("visible")) ? 1 : 0;
    age = integer(object, QStringLiteral("age"));
    numberOfDays = integer(object, QStringLiteral("numberOfDays"));
    // The term-deposit details are a nested object with a wrapper of their own, separate from the
    // dates and rate read above.
    termAccountProduct = parse<TermAccountProduct>(object.value(QStringLiteral("termAccountProduct")));
}
