#pragma once

class Error;
class GenericViewController;

// The empty state of the movement lists over the account lists' one: the "empty_movs" image and
// "MOVEMENTS_EMPTY", and after a failed first page the reason with the retry button.
namespace MovementListEmptyState {

// After AccountListEmptyState::prepare: the image and label of a list without movements.
void prepare(GenericViewController *screen);
// A first page failed: the error's description (the screen base then puts the server's message in its place),
// and the retry button when there is an error.
void showFailure(GenericViewController *screen, const Error &error);

} // namespace MovementListEmptyState
