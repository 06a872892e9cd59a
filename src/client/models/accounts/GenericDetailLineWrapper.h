#pragma once

#include "client/core/BaseWrapper.h"

// One typed line of a detail document: lineType says which field carries the value (0 and 1 lineValue, 2 an
// amount in lineDecimal, 4 lineDate, 10 a header line, 11 and above no line at all); an absent type is 0.
class GenericDetailLineWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    quint64 lineType = 0;
    QString lineLabel;
    QString lineHeader;
    QString lineValue;
    QString fieldName;
    QString lineGroupId;
    QString lineIndex;
    bool lineBool = false;
    QDateTime lineDate;
    QString lineId;
    QString linePhone;
    QString lineDecimal; // decimal text
    QString lineCurrency;
    QString lineNumber;
    quint64 lineDisplayType = 0; // which of the detail screen's font sizes the value is drawn in

private:
    template <class Object>
    void read(const Object &object);
};
