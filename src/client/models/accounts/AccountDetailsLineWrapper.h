#pragma once

#include "client/core/BaseWrapper.h"

// A line of an older account detail reply. It has no key mapping: parsing one raises NotAllowedException, as
// for any model that does not say how it reads its object. No request yields it.
class AccountDetailsLineWrapper : public BaseWrapper
{
public:
    quint64 lineType = 0;
    QString lineLabel;
    QString fieldName;
    qint64 lineGroupId = 0;
    QDateTime lineDate;
    qint64 lineNumber = 0;
    qint64 lineValue = 0;
    double lineDecimal = 0.0;
    qint64 linePhone = 0;
    QString lineCurrency;
    bool lineBool = false;
};
