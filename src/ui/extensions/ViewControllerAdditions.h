#pragma once

#include <QString>

#include <functional>

class ViewController;

// Screens made by identifier and pushed, and the outermost container of a screen.
namespace ViewControllerAdditions {

using ScreenMaker = std::function<ViewController *()>;

// The app registers how each identified screen is made; an empty maker takes the identifier away.
void registerScreenMaker(const QString &identifier, ScreenMaker maker);
// Makes the identified screen and pushes it on the screen's navigation stack; an unknown identifier, or a screen
// outside a navigation stack, does nothing.
void pushWithIdentifier(ViewController *controller, const QString &identifier, bool animated);
// The last screen reached by following the parents upwards; the screen itself without a parent.
ViewController *rootViewController(ViewController *controller);

} // namespace ViewControllerAdditions
