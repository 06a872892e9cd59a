#pragma once

#include "client/core/BaseWrapper.h"

// One entry of the server's side menu; entries nest to any depth.
class MenuWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString icon;           // the action key, which the side menu maps to a screen
    QString text;           // the title, a string-table key
    QString menuIdentifier; // read as an integer by the side menu
    QList<std::shared_ptr<MenuWrapper>> items;
    QString link;
    bool terminal = false;

private:
    template <class Object>
    void read(const Object &object);
};
