#pragma once

class ListView;

// What the delegates of tables and collections hear about scrolling.
class ScrollViewDelegate
{
public:
    virtual ~ScrollViewDelegate() = default;

    // After every change of the content offset.
    virtual void scrollViewDidScroll(ListView *) {}
};
