#pragma once

class QToolButton;
class ViewController;
class QWidget;
class ZELLoaderView;

// The window's loader as the customer meets it in the app's shown window: what it covers, and where a click on
// the window lands while it shows.
namespace LoaderDriver {

// The loader of the key window, or null.
ZELLoaderView *loader();
// Waits until the key window is exposed and the loader shows for the screen; false when it did not.
bool waitForLoaderOf(ViewController *screen);
// Whether the loader covers the screen's area alone (its content, not the bar above it nor anything beside it).
bool coversScreenAlone(const ViewController *screen);
// Whether a click at the widget's centre lands on the widget (or a child of it) rather than on something over it.
bool takesClicks(const QWidget *widget);
// Clicks the widget's centre on the window, as a pointer does: whatever lies there gets the click.
void clickOnWindow(const QWidget *widget);
// The button at the left of the bar above the screen: back on a pushed screen, the menu's on a menu's screen;
// null when the bar shows none.
QToolButton *leftBarButton(const ViewController *screen);

} // namespace LoaderDriver
