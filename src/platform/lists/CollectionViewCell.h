#pragma once

#include "platform/lists/ReusableCell.h"

// An item of a collection view: transparent until it is given a background colour, and with no look of its own
// for selection (its owner shows that).
class CollectionViewCell : public ReusableCell
{
    Q_OBJECT

public:
    explicit CollectionViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);
};
