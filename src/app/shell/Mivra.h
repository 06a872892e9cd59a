#pragma once

#include "platform/views/RevealViewController.h"

class ViewController;

// How a screen takes its place in the reveal container: the menu button, and a lock over the front screen
// while the menu is open.
namespace Mivra {

// The tag of the view that covers the front screen while the menu is open.
constexpr int lockingViewTag = 1000;

// Inside a container, and only once: the "icon_menu" item that toggles the menu, the screen as the one told
// of the menu's position, the menu as wide as the screen less 80 points, and an empty back title.
void setupNavigationBar(ViewController *screen);
// The same, only where the screen is its stack's first (opened from the side menu); pushed, it keeps its back
// button.
void setupNavigationBarAtRoot(ViewController *screen);

// At the open position one locking view covers the front screen (a tap closes the menu, a drag moves it); at
// any other position it goes.
void revealPositionChanged(RevealViewController *reveal, RevealViewController::FrontViewPosition position);

} // namespace Mivra
