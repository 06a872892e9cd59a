#include "client/models/transfers/CategoriesWrapper.h"

void CategoriesWrapper::parseObject(const QJsonObject &object)
{
    identifier = text(object, QStringLiteral("id"));
    categoryDescription = text(object, QStringLiteral("description"));
}
