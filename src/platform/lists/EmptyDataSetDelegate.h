#pragma once

class ListView;

// Whether the empty-state overlay may show, and its button's taps.
class EmptyDataSetDelegate
{
public:
    virtual ~EmptyDataSetDelegate() = default;

    // Asked each time an empty list reloads.
    virtual bool emptyDataSetShouldDisplay(ListView *) { return true; }
    virtual void emptyDataSetDidTapButton(ListView *) {}
};
