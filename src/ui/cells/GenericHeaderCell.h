#pragma once

#include "ui/cells/GenericValueCell.h"

// The header line of a detail screen: its label and value, as a value line shows them.
class GenericHeaderCell : public GenericValueCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "genericCellHeader";

    explicit GenericHeaderCell(QWidget *parent = nullptr);
};
