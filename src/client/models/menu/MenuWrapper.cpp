#include "client/models/menu/MenuWrapper.h"

#include <QJsonArray>

void MenuWrapper::parseObject(const QJsonObject &object)
{
    icon = BaseWrapper::text(object, QStringLiteral("label"));
    text = BaseWrapper::text(object, QStringLiteral("name"));
    menuIdentifier = BaseWrapper::text(object, QStringLiteral("id"));
    // One object where a list is expected is a list of one.
    const QJsonValue children = object.value(QStringLiteral("children"));
    items = children.isObject() ? QList{parse<MenuWrapper>(children)} : parseArray<MenuWrapper>(children);
    link = BaseWrapper::text(object, QStringLiteral("link"));
    terminal = boolean(object, QStringLiteral("terminal"));
}
