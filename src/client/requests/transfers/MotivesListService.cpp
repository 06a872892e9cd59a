/*
 * Asks for the motives of one category, whose identifier goes into the path rather than a query
 * field.
 */
#include "client/requests/transfers/MotivesListService.h"

#include "client/models/transfers/MotivesWrapper.h"

MotivesListService::MotivesListService(const QString &categoryId)
    : Service({.path = path(u"transfers/categories/%1/motives", categoryId),
               .token = true,
               .encoder = Json,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<MotivesWrapper>()})
{
}
