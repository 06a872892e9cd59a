#include "sandbox/SandboxJson.h"

QDateTime SandboxJson::date(const QJsonObject &object, QStringView key)
{
    return QDateTime::fromString(object.value(key).toString(), Qt::ISODateWithMs).toUTC();
}
