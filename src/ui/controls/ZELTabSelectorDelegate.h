#pragma once

#include <QtGlobal>

#include <optional>

class ZELTabSelector;

// Told about selections, and asked whether the strip scrolls. Every operation is optional: the notifications do
// nothing and the question answers nothing unless a delegate says otherwise.
class ZELTabSelectorDelegate
{
public:
    virtual ~ZELTabSelectorDelegate() = default;

    // A tap, after the selector has recorded the tapped tab.
    virtual void willSelectTabAtIndex(ZELTabSelector *, qint64) {}
    // Every selection, by a tap or by the owner (pressedTabAtIndex).
    virtual void didSelectTabAtIndex(ZELTabSelector *, qint64) {}
    // A tap, first, with the tab recorded until then.
    virtual void didDeSelectTabAtIndex(ZELTabSelector *, qint64) {}
    // Asked by reloadData; spelt as the UI kit names it.
    virtual std::optional<bool> shouldScrolltabSelector(const ZELTabSelector *) { return {}; }
};
