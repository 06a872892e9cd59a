#pragma once

#include "platform/views/IndexedCollation.h"

#include <QList>

#include <algorithm>

// Groups a list into the sections of an indexed collation, for lists with a section index.
namespace Indexes {

// One list per section title of the collation, in its order (empty ones too, so that section i belongs to
// title i), each in the collation's order of the texts that key gives.
template <typename T, typename Key>
QList<QList<T>> indexUsingCollation(const QList<T> &items, const IndexedCollation &collation, Key key)
{
    QList<QList<T>> sections(collation.sectionTitles().size());
    for (const T &item : items)
        sections[collation.sectionForText(key(item))].append(item);
    for (QList<T> &section : sections) {
        std::stable_sort(section.begin(), section.end(),
                         [&](const T &a, const T &b) { return collation.compare(key(a), key(b)) < 0; });
    }
    return sections;
}

} // namespace Indexes
