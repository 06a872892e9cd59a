#pragma once

#include "client/core/BaseWrapper.h"

#include <QImage>

// The logged-in customer.
class CustomerWrapper : public BaseWrapper
{
public:
    // The status of a customer who must choose a new password.
    static constexpr quint64 passwordChangeStatus = 2;

    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString alias;
    QString email;
    QString bankingBranch;
    QString bankingCustomerId;
    QString bankingHolderId;
    QDateTime creationDate;
    QString defaultAccountId;
    QString defaultLanguage;
    QString customerId;
    QString name;
    quint64 status = 0;
    QString username;
    QString avatarImageUrl;
    QString documentNumberId;
    QString documentTypeId;
    QString address;
    QString fiscalNumber;
    QString msisdn; // the main phone number
    QString firstContact;
    QString secondContact;
    QDateTime lastChangeDate;
    QDateTime firstLoginDate;
    QDateTime lastLoginDate;
    bool receivesChallengeViaAlternativeChannel = false;

    QImage avatarImage; // never in a reply

private:
    template <class Object>
    void read(const Object &object);
};
