#pragma once

#include <QString>

class QAction;
class QObject;

// A navigation bar item: the image of that name as its icon, the string table's text of the key as its tool tip.
QAction *barItem(const QString &icon, const QString &toolTipKey, QObject *parent);
