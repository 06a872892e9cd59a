#pragma once

#include "client/core/NumberFreeValue.h"

#include <QJsonObject>
#include <QString>

// An amount that the server sends either as an object with "amount" and "currency" or as a plain value next
// to a top-level "currency".
struct CardAmount
{
    // The object's "amount" and "currency" when the key holds an object; otherwise the key's value (none when
    // absent) and the top-level "currency".
    static CardAmount read(const QJsonObject &object, const QString &key);
    static CardAmount read(const NumberFreeValue &object, const QString &key);

    QString amount;
    QString currency;
};
