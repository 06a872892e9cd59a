/*
 * Gives the whole cell to one tab selector, with no margins around it; callers fill and follow it
 * through tabSelector().
 */
#include "ui/cells/GenericTabSelectorCell.h"

#include "ui/controls/ZELTabSelector.h"

#include <QVBoxLayout>

GenericTabSelectorCell::GenericTabSelectorCell(QWidget *parent)
    : CollectionViewCell(identifier, parent),
      m_tabSelector(new ZELTabSelector(contentView()))
{
    auto *layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabSelector);
}
