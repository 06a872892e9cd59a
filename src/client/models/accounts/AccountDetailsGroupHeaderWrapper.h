#pragma once

#include "client/core/BaseWrapper.h"

// The header of a group of an older account detail reply. It has no key mapping: parsing one raises
// NotAllowedException, as for any model that does not say how it reads its object. No request yields it.
class AccountDetailsGroupHeaderWrapper : public BaseWrapper
{
public:
    qint64 identifier = 0;
    QString languageId;
    qint64 lineGroupIndex = 0;
    QString operationName;
    QString label;
    bool shouldDisplay = false;
    bool groupDefault = false;
};
