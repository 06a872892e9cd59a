#pragma once

class GenericViewController;

// The empty state of the movement lists over the account lists' one: the "empty_movs" image and
// "MOVEMENTS_EMPTY"; after a failed first page the screen base says the reason, with the retry button.
namespace MovementListEmptyState {

// After AccountListEmptyState::prepare: the image and label of a list without movements.
void prepare(GenericViewController *screen);

} // namespace MovementListEmptyState
