#include "client/models/transfers/MotivesWrapper.h"

void MotivesWrapper::parseObject(const QJsonObject &object)
{
    identifier = text(object, QStringLiteral("id"));
    motiveDescription = text(object, QStringLiteral("description"));
}
