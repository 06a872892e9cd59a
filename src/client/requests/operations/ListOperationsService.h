#pragma once

#include "client/core/Service.h"

// One page of the operations history. Every filter entry ("beginDate", "endDate", "status", "pageNumber", ...)
// goes into the query as it is, after the app's own fields, so that an entry of the same name replaces them.
class ListOperationsService : public Service
{
public:
    explicit ListOperationsService(const QVariantMap &filters = {});
};
