#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QUrl>

// A payee a customer keeps at the bank.
struct SandboxBeneficiary
{
    // From the reply's shape, "imageURL" relative to the stand-in's base URL.
    static SandboxBeneficiary fromJson(const QJsonObject &object);
    // The reply's record; the picture's address made absolute below baseUrl.
    QJsonObject toJson(const QUrl &baseUrl) const;

    QString id;
    QString name;
    QString email;
    QString phoneNumber;
    QString genericDestination; // account number, NIB or IBAN as the customer typed it
    QString imageURL;           // relative to the stand-in's base URL, e.g. "avatars/ana-cossa.png"; may be empty
    QString status;
    QDateTime creationDate; // UTC
    QDateTime lastChangeDate;

    bool operator==(const SandboxBeneficiary &) const = default;
};
