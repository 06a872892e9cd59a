#pragma once

class QWidget;

// How the keyboard's ring shows on a control, as a customer looking at the window sees it.
namespace FocusRingContrast {

struct Look
{
    // The contrast ratio of the pixels the focus changed against what lies beside them: each against the same
    // pixel unfocused and against the nearest pixels the focus left as they were, the lower of the two, and of all
    // changed pixels the median. 0 when no pixel changes.
    double contrast = 0;
    // The changed pixels that showed something of the control unfocused (its title, its icon) rather than the
    // colour most of it shows: the ring crossing a text, or a picture lost to the focus.
    int overDrawing = 0;
};

// The control has the focus, brought by the keyboard. Its place on the window is taken focused and unfocused (the
// focus taken away for a moment, then given back by the keyboard, as a shortcut gives it).
Look of(QWidget *control);

} // namespace FocusRingContrast
