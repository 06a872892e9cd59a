#pragma once

#include "platform/views/View.h"

#include <QList>

// Finds a view in a list by its tag.
namespace ObjectWithTag {

// The first view with the tag, or null.
template <typename T>
T *objectWithTag(const QList<T *> &views, int tag)
{
    for (T *view : views) {
        if (view && View::tag(view) == tag)
            return view;
    }
    return nullptr;
}

} // namespace ObjectWithTag
