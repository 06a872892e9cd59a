#pragma once

#include "platform/lists/CollectionViewCell.h"

class ZELTabSelector;

// The first row of a detail screen with several groups of lines: one tab selector that fills the cell.
class GenericTabSelectorCell : public CollectionViewCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "genericCellTabSelector";

    explicit GenericTabSelectorCell(QWidget *parent = nullptr);

    ZELTabSelector *tabSelector() const { return m_tabSelector; }

private:
    ZELTabSelector *m_tabSelector;
};
