/*
 * Asks for the rate table of one currency and adds a quotation date only when the variant holds a
 * type it knows.
 */
#include "client/requests/exchange/ForexTableService.h"

#include "client/models/exchange/ForexTableWrapper.h"

// The variant's own type picks the branch, without conversion: a default QVariant matches neither,
// and nor does a QDate, so both send no date.
ForexTableService::ForexTableService(const QString &currency, const QVariant &date)
    : Service({.path = QStringLiteral("exchange/table"),
               .token = true,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<ForexTableWrapper>()})
{
    setQueryField(QStringLiteral("currency"), currency);
    if (date.typeId() == QMetaType::QDateTime)
        setQueryField(QStringLiteral("quotationDate"), BaseWrapper::dateToString(date.toDateTime()), NonEmpty);
    else if (date.typeId() == QMetaType::QString)
        setQueryField(QStringLiteral("quotationDate"), date.toString());
}
