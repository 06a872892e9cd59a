/*
 * Builds an action with empty text, so only its icon and localized tool tip describe it.
 */
#include "platform/views/BarItem.h"

#include "platform/NVLocalized.h"
#include "platform/views/IconNamed.h"

#include <QAction>

QAction *barItem(const QString &icon, const QString &toolTipKey, QObject *parent)
{
    auto *item = new QAction(iconNamed(icon), QString(), parent);
    item->setToolTip(NVLocalized(toolTipKey));
    return item;
}
