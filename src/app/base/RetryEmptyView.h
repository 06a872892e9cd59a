#pragma once

#include <QString>

#include <functional>

class GenericViewController;
class NVEmptyView;

// A list screen's empty state: its picture and a green retry button.
namespace RetryEmptyView {

void setup(NVEmptyView *view, const QString &imageName, const std::function<void()> &retry);
// After a load: the loader goes, no button, the screen's text for an empty list, and the empty state allowed.
void showLoaded(GenericViewController *screen, const QString &emptyText);
// After a failed load: the loader goes and the empty state is allowed; the screen base writes the message and
// shows the retry button.
void showFailed(GenericViewController *screen);

} // namespace RetryEmptyView
