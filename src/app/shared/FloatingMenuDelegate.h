#pragma once

#include <QtGlobal>

class FloatingMenuButton;

// Told of a floating menu's events; every operation is optional.
class FloatingMenuDelegate
{
public:
    virtual ~FloatingMenuDelegate() = default;

    virtual void floatingMenuWillOpen(FloatingMenuButton *) {}
    // The items have slid in.
    virtual void floatingMenuDidOpen(FloatingMenuButton *) {}
    virtual void floatingMenuWillClose(FloatingMenuButton *) {}
    // Once after every close, when the menu has gone.
    virtual void floatingMenuDidClose(FloatingMenuButton *) {}
    // The item's index in the menu's items, before the menu closes.
    virtual void floatingMenuDidSelectItemAtIndex(FloatingMenuButton *, qint64) {}
};
