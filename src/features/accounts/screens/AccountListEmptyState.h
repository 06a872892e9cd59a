#pragma once

#include <functional>

class GenericViewController;

// The empty state of the screens that show the session's account list, over the "empty_operations" image:
// the reason and a retry after a failed load, "ACCOUNTS_EMPTY" alone when the list loaded and holds no account.
namespace AccountListEmptyState {

// Styles the screen's empty view and makes it the custom empty view of its list; the retry button, when a
// retry is given, runs it.
void prepare(GenericViewController *screen, const std::function<void()> &retry);
// The list failed: the screen base then says the error's message in it, with the retry button where the screen
// has one.
void showFailure(GenericViewController *screen);
// Nothing to show: "ACCOUNTS_EMPTY" alone.
void showNothing(GenericViewController *screen);

} // namespace AccountListEmptyState
