/*
 * Reads one movement and derives its type from the typology code. Amounts stay text, while the
 * dates are converted with a fallback that keeps them valid.
 */
#include "client/models/accounts/MovementWrapper.h"

quint32 MovementWrapper::movementTypeForCode(const QString &code)
{
    // The comparison is exact, so "transfers" in lower case or an empty code ends up as Other.
    if (code == u"DIVERS")
        return Divers;
    if (code == u"TIME_DEPOSIT")
        return TimeDeposit;
    if (code == u"TRANSFERS")
        return Transfers;
    if (code == u"PAYMENTS")
        return Payments;
    return Other;
}

void MovementWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void MovementWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void MovementWrapper::read(const Object &object)
{
    transactionDate = dateOrDistantPast(object, QStringLiteral("transactionDate"));
    documentNumber = text(object, QStringLiteral("documentNumber"));
    movementDescription = text(object, QStringLiteral("description"));
    issueDate = dateOrDistantPast(object, QStringLiteral("issueDate"));
    date = dateOrDistantPast(object, QStringLiteral("date"));
    amount = text(object, QStringLiteral("amount"));
    balance = text(object, QStringLiteral("balance"));
    balanceCurrency = text(object, QStringLiteral("balanceCurrency"));
    identifier = text(object, QStringLiteral("id"));
    movementTypeDescription = text(object, QStringLiteral("type"));
    orderNumberPosition = text(object, QStringLiteral("orderNumberPosition"));
    // The member named date hides the inherited method, hence the qualified call. Unlike the three
    // dates above, this one gets no distant past, so a missing cursor part can be told from a real
    // one.
    releaseDatePosition = BaseWrapper::date(object, QStringLiteral("releaseDatePosition"));
    operationTypeCode = text(object, QStringLiteral("operationTypology.code"));
    operationTypeDescription = text(object, QStringLiteral("operationTypology.description"));
    // This must follow the reading of operationTypeCode, from which it is derived.
    movementType = movementTypeForCode(operationTypeCode);
}
