#include "client/models/session/ContactsWrapper.h"

#include "platform/NullAdditions.h"

#include <QJsonArray>

namespace {

// Null unless the value is a list with at least one element.
QString firstElement(const QJsonValue &list)
{
    const QJsonArray array = list.toArray();
    return array.isEmpty() ? QString() : NullAdditions::stringValue(array.first());
}

} // namespace

void ContactsWrapper::parseObject(const QJsonObject &object)
{
    email = firstElement(object.value(QStringLiteral("email")));
    phone = firstElement(object.value(QStringLiteral("phone")));
}
