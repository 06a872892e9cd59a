#pragma once

class CardCell;

// What a card tile reports; a delegate answers only what it needs.
class CardCellDelegate
{
public:
    virtual ~CardCellDelegate() = default;

    virtual void didPressMovementsBtnIn(CardCell *cell) { (void)cell; }
    virtual void didPressCancelCardBtnIn(CardCell *cell) { (void)cell; }
    virtual void didPressAddBtnIn(CardCell *cell) { (void)cell; }
};
