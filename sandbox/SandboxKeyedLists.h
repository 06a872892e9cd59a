#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <algorithm>

// Records kept in one list per owner (a customer's user name, or an access group), each record found by its
// "id" within its owner's list only, so that no owner reaches another's.
template <class Record>
class SandboxKeyedLists
{
public:
    // The owner's list, in the order replies show it; empty for an owner without records.
    QList<Record> &of(const QString &owner) { return m_lists[owner]; }

    // Null for an unknown identifier or another owner's.
    Record *find(const QString &owner, const QString &id)
    {
        QList<Record> &list = of(owner);
        const auto found =
            std::find_if(list.begin(), list.end(), [&](const Record &record) { return record.id == id; });
        return found == list.end() ? nullptr : &*found;
    }

    // False (and nothing changed) for an unknown identifier or another owner's.
    bool remove(const QString &owner, const QString &id)
    {
        return of(owner).removeIf([&](const Record &record) { return record.id == id; }) > 0;
    }

    bool operator==(const SandboxKeyedLists &) const = default;

private:
    QHash<QString, QList<Record>> m_lists;
};
