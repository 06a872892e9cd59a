#pragma once

#include <QRect>

#include <memory>

class BaseWrapper;
class MovementCell;

// The list that owns a movement cell.
class MovementCellDelegate
{
public:
    virtual ~MovementCellDelegate() = default;

    // The cell's row rectangle in window coordinates.
    virtual QRect rectForSelf(MovementCell *cell) = 0;
    // A tap on the cell's right-hand part: the cell's model and where that part lies in the window.
    virtual void didPressMovement(const std::shared_ptr<BaseWrapper> &mov, const QRect &rect) = 0;
};
