#include "client/models/accounts/GenericDetailLineWrapper.h"

#include "platform/NullAdditions.h"

void GenericDetailLineWrapper::parseObject(const QJsonObject &object)
{
    lineType = NullAdditions::unsignedIntegerValue(value(object, QStringLiteral("lineType")));
    lineLabel = text(object, QStringLiteral("lineLabel"));
    lineHeader = text(object, QStringLiteral("lineHeader"));
    lineValue = text(object, QStringLiteral("lineValue"));
    fieldName = text(object, QStringLiteral("fieldName"));
    lineGroupId = text(object, QStringLiteral("lineGroupId"));
    lineIndex = text(object, QStringLiteral("lineIndex"));
    lineBool = boolean(object, QStringLiteral("lineBool"));
    lineDate = date(object, QStringLiteral("lineDate"));
    lineId = text(object, QStringLiteral("lineId"));
    linePhone = text(object, QStringLiteral("linePhone"));
    lineDecimal = text(object, QStringLiteral("lineDecimal"));
    lineCurrency = text(object, QStringLiteral("lineCurrency"));
    lineNumber = text(object, QStringLiteral("lineNumber"));
    lineDisplayType = NullAdditions::unsignedIntegerValue(value(object, QStringLiteral("lineDisplayType")));
}
