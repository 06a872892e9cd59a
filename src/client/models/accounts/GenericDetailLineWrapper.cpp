/*
 * Reads a detail line by taking every possible value field, whatever the line's type, and leaves
 * the choice among them to the code that uses the line.
 */
#include "client/models/accounts/GenericDetailLineWrapper.h"

void GenericDetailLineWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void GenericDetailLineWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void GenericDetailLineWrapper::read(const Object &object)
{
    // The conversion to unsigned turns a negative type into a very large number, which falls in
    // the range of types that give no line.
    lineType = quint64(integer(object, QStringLiteral("lineType")));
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
    // The amount stays decimal text and never passes through a double here.
    lineDecimal = text(object, QStringLiteral("lineDecimal"));
    lineCurrency = text(object, QStringLiteral("lineCurrency"));
    lineNumber = text(object, QStringLiteral("lineNumber"));
    lineDisplayType = quint64(integer(object, QStringLiteral("lineDisplayType")));
}
