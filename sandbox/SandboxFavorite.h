#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

// A favourite operation of a customer: an alias for one of their operations.
struct SandboxFavorite
{
    static SandboxFavorite fromJson(const QJsonObject &object);
    QJsonObject toJson() const;
    // The operation's identifier.
    QString operationId() const { return operationView.value(QStringLiteral("id")).toString(); }

    QString id;
    QString alias;
    QString orderNumber;
    QString customerId;
    QDateTime creationDate; // UTC
    QDateTime updateDate;
    QJsonObject operationView; // "customerOperationView": the operation as favourites show it

    bool operator==(const SandboxFavorite &) const = default;
};
