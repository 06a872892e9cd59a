#pragma once

#include <QString>

#include <functional>

class NVEmptyView;

// The list screens' empty state: their picture and a green retry button.
namespace RetryEmptyView {

void setup(NVEmptyView *view, const QString &imageName, const std::function<void()> &retry);

} // namespace RetryEmptyView
