/*
 * Reads a menu entry and, through its children, the whole tree below it.
 */
#include "client/models/menu/MenuWrapper.h"

void MenuWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void MenuWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void MenuWrapper::read(const Object &object)
{
    // The text member hides the inherited text() function, so these calls must name BaseWrapper.
    icon = BaseWrapper::text(object, QStringLiteral("label"));
    text = BaseWrapper::text(object, QStringLiteral("name"));
    menuIdentifier = BaseWrapper::text(object, QStringLiteral("id"));
    // Each child is itself a MenuWrapper, so its read() goes on to the next level.
    items = listOrObject<MenuWrapper>(object, QStringLiteral("children"));
    link = BaseWrapper::text(object, QStringLiteral("link"));
    terminal = boolean(object, QStringLiteral("terminal"));
}
