#include "platform/views/WindowOverlays.h"

#include <QWidget>

namespace {
const char *const overlayProperty = "norvikOverlay";
}

void WindowOverlays::add(QWidget *overlay)
{
    overlay->setProperty(overlayProperty, true);
    overlay->raise();
}

bool WindowOverlays::isOverlay(const QWidget *view)
{
    return view->property(overlayProperty).toBool();
}

void WindowOverlays::raise(QWidget *window)
{
    // Children are listed back to front, so raising in this order keeps the overlays' own stacking.
    for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (isOverlay(child))
            child->raise();
    }
}
