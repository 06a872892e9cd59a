/*
 * Constructs a cell whose selected background colour is an invalid QColor.
 */
#include "platform/lists/CollectionViewCell.h"

CollectionViewCell::CollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : ReusableCell(reuseIdentifier, parent)
{
    setSelectedBackgroundColor(QColor());
}
