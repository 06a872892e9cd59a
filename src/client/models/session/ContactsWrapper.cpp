/*
 * Reduces the bank's lists of e-mail addresses and phone numbers to one text each. The read
 * template is shared by both decoded forms, and overloading picks the firstElement that suits the
 * type its value() returns.
 */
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

QString firstElement(const NumberFreeValue &list)
{
    QString first;
    bool seen = false;
    // The loop visits the whole list, so the flag keeps later elements out. Testing whether first
    // is empty would not do: for ["", "b"] it would wrongly take "b".
    list.forEachElement([&](const NumberFreeValue &element) {
        if (!seen)
            first = element.toString();
        seen = true;
    });
    return first;
}

} // namespace

void ContactsWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void ContactsWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void ContactsWrapper::read(const Object &object)
{
    email = firstElement(object.value(QStringLiteral("email")));
    phone = firstElement(object.value(QStringLiteral("phone")));
}
