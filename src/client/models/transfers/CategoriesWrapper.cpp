/*
 * Reads a category's identifier and its description; the motives that belong to it are not part of
 * this record.
 */
#include "client/models/transfers/CategoriesWrapper.h"

void CategoriesWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void CategoriesWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void CategoriesWrapper::read(const Object &object)
{
    identifier = text(object, QStringLiteral("id"));
    categoryDescription = text(object, QStringLiteral("description"));
}
