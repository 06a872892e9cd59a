#pragma once

#include "platform/lists/IndexPath.h"

#include <QColor>
#include <QString>
#include <functional>

// A button uncovered by swiping a table row to the left: its title, its background and what a tap does.
struct SwipeAction
{
    QString title;
    QColor color;
    std::function<void(const IndexPath &indexPath)> handler;
};
