#pragma once

#include <functional>

class Error;
class GenericViewController;

// The empty state of the screens that show the session's account list, over the "empty_operations" image:
// the reason and a retry after a failed load, "ACCOUNTS_EMPTY" alone when the list loaded and holds no account.
namespace AccountListEmptyState {

// Styles the screen's empty view and makes it the custom empty view of its list; the retry button, when a
// retry is given, runs it.
void prepare(GenericViewController *screen, const std::function<void()> &retry);
// The list failed: the screen base says the error's message, with the retry button where the screen has one.
// Called once the empty state is up, as the last step of the failure.
void showFailure(GenericViewController *screen, const Error &error);
// Nothing to show: "ACCOUNTS_EMPTY" alone.
void showNothing(GenericViewController *screen);

} // namespace AccountListEmptyState
