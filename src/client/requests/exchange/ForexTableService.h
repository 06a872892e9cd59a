#pragma once

#include "client/core/Service.h"

// The exchange-rate table against a base currency, a ForexTableWrapper: today's, or that of a quotation date.
class ForexTableService : public Service
{
public:
    // A QDateTime date is sent in the service format and a text unchanged; anything else sends no date.
    explicit ForexTableService(const QString &currency, const QVariant &date = QVariant());
};
