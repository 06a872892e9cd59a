#pragma once

#include <QHashFunctions>
#include <compare>

// A row of a table (an item of a collection) in its section. Ordered by section, then row.
class IndexPath
{
public:
    constexpr IndexPath() = default;
    constexpr IndexPath(int section, int row) : m_section(section), m_row(row) {}

    static constexpr IndexPath forRow(int row, int section) { return IndexPath(section, row); }
    static constexpr IndexPath forItem(int item, int section) { return IndexPath(section, item); }

    constexpr int section() const { return m_section; }
    constexpr int row() const { return m_row; }
    constexpr int item() const { return m_row; }
    constexpr bool isValid() const { return m_section >= 0 && m_row >= 0; }

    constexpr auto operator<=>(const IndexPath &) const = default;

private:
    int m_section = -1;
    int m_row = -1;
};

inline size_t qHash(const IndexPath &indexPath, size_t seed = 0)
{
    return qHashMulti(seed, indexPath.section(), indexPath.row());
}
