#pragma once

#include "app/shared/FloatingMenuButton.h"

// The approvals list's floating menu in the brand green: deselect all, select all, the totals of the selection.
class SelectionMenuButton : public FloatingMenuButton
{
    Q_OBJECT

public:
    static constexpr int side = 56;

    // The items' indexes.
    enum Item : qint64 { DeselectAll = 0, SelectAll = 1, SelectionInfo = 2 };

    explicit SelectionMenuButton(QWidget *parent = nullptr);
};
