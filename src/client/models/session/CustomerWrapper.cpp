/*
 * Copies the customer's record from a login reply into flat fields: identity, contact data,
 * documents, preferences and dates. The two parse methods share one read template, and no step
 * depends on an earlier one. The avatar picture itself is left untouched; only its address is read
 * here.
 */
#include "client/models/session/CustomerWrapper.h"

void CustomerWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void CustomerWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void CustomerWrapper::read(const Object &object)
{
    alias = text(object, QStringLiteral("alias"));
    email = text(object, QStringLiteral("email"));
    bankingBranch = text(object, QStringLiteral("bankingBranch"));
    bankingCustomerId = text(object, QStringLiteral("bankingCustomerId"));
    bankingHolderId = text(object, QStringLiteral("bankingHolderId"));
    creationDate = date(object, QStringLiteral("creationDate"));
    defaultAccountId = text(object, QStringLiteral("defaultAccountId"));
    defaultLanguage = text(object, QStringLiteral("defaultLanguage"));
    // The record's own "id", kept apart from bankingCustomerId and bankingHolderId, which have
    // keys of their own.
    customerId = text(object, QStringLiteral("id"));
    name = text(object, QStringLiteral("name"));
    // The cast matches the unsigned field and passwordChangeStatus: a received 2 compares equal to
    // it, while a negative number would wrap to a huge one, -1 becoming 18446744073709551615.
    status = quint64(integer(object, QStringLiteral("status")));
    username = text(object, QStringLiteral("username"));
    avatarImageUrl = text(object, QStringLiteral("avatarImageUrl"));
    // In this pair the key and the member order their words differently: "idDocumentNumber" fills
    // documentNumberId and "idDocumentType" fills documentTypeId.
    documentNumberId = text(object, QStringLiteral("idDocumentNumber"));
    documentTypeId = text(object, QStringLiteral("idDocumentType"));
    address = text(object, QStringLiteral("address"));
    fiscalNumber = text(object, QStringLiteral("fiscalNumber"));
    msisdn = text(object, QStringLiteral("msisdn"));
    firstContact = text(object, QStringLiteral("firstContact"));
    secondContact = text(object, QStringLiteral("secondContact"));
    lastChangeDate = date(object, QStringLiteral("lastChangeDate"));
    firstLoginDate = date(object, QStringLiteral("firstLoginDate"));
    lastLoginDate = date(object, QStringLiteral("lastLoginDate"));
    receivesChallengeViaAlternativeChannel = boolean(object, QStringLiteral("receivesChallengeViaAlternativeChannel"));
}
