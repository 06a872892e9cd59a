#pragma once

#include <functional>

class QWidget;
class ViewController;

// How the app's dialog comes and goes: over a screen, as a child of its navigation controller (or of the screen
// itself) with the screens' transition; over a view, or over the key window (no parent) as one of its overlays,
// fading in and out. While shown it holds the window's keyboard.
class AlertPresentation
{
public:
    static void present(ViewController *dialog, QWidget *parent);
    // finished runs once the dialog is off its parent (at once when not animated).
    static void dismiss(ViewController *dialog, bool animated, const std::function<void()> &finished);
};
