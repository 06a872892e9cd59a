#pragma once

#include <QString>

#include <functional>

class NVEmptyView;

// The empty state of a list that failed to load: the screen's picture and a green retry button.
namespace RetryEmptyView {

void setup(NVEmptyView *view, const QString &imageName, const std::function<void()> &retry);

} // namespace RetryEmptyView
