/*
 * Makes the fixtures' sample dates, and passes JSON objects through the app's own parser so that
 * they match a decoded reply.
 */
#include "ModelFixture.h"

#include "client/core/NumberFreeJson.h"
#include "platform/Error.h"

#include <QJsonDocument>

QString ModelFixture::dateText(int n)
{
    // The day is padded to two digits, so 3 gives 2016-03-03; n has to stay within 1 to 31.
    return QStringLiteral("2016-03-%1T10:20:30.000Z").arg(n, 2, 10, QLatin1Char('0'));
}

QJsonObject ModelFixture::decoded(const QJsonObject &object)
{
    Error error;
    return NumberFreeJson::parse(QJsonDocument(object).toJson(), &error).toObject();
}
