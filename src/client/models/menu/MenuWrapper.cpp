#include "client/models/menu/MenuWrapper.h"

#include <QJsonArray>

void MenuWrapper::parseObject(const QJsonObject &object)
{
    icon = BaseWrapper::text(object, QStringLiteral("label"));
    text = BaseWrapper::text(object, QStringLiteral("name"));
    menuIdentifier = BaseWrapper::text(object, QStringLiteral("id"));
    items = parseArray<MenuWrapper>(object.value(QStringLiteral("children")));
    link = BaseWrapper::text(object, QStringLiteral("link"));
    terminal = boolean(object, QStringLiteral("terminal"));
}
