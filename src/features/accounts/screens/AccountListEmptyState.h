#pragma once

#include <functional>

class Error;
class GenericViewController;

// The empty state of the screens that show the session's account list, over the "empty_operations" image:
// "FAILED_ACCOUNT_LIST" with the reason and a retry after a failed load, "ACCOUNTS_EMPTY" alone when the list
// loaded and holds no account.
namespace AccountListEmptyState {

// Styles the screen's empty view and makes it the custom empty view of its list; the retry button, when a
// retry is given, runs it.
void prepare(GenericViewController *screen, const std::function<void()> &retry);
// The list failed: the error's message, and the retry button when withRetry.
void showFailure(GenericViewController *screen, const Error &error, bool withRetry);
// Nothing to show: "ACCOUNTS_EMPTY" alone.
void showNothing(GenericViewController *screen);

} // namespace AccountListEmptyState
