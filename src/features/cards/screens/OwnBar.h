#pragma once

#include <QString>

#include <functional>

class NavigationBar;
class ViewController;

// The bar of a card screen presented on its own: brand green, the screen's title, and a close item that runs
// close. The bar is the screen's child; the screen places it.
namespace OwnBar {

constexpr int height = 64;

NavigationBar *make(ViewController *screen, const QString &title, const std::function<void()> &close);

} // namespace OwnBar
