#pragma once

class TapGestureRecognizer;
class ViewController;

// A switch that makes a tap anywhere on a screen close the keyboard (and any input view), except a tap into
// the field being edited. The tap still reaches the control under it. The screen keeps its recogniser, made on first
// use, as "tapDismiss".
namespace Keyboard {

void setShouldDismissKeyboardOnTap(ViewController *controller, bool dismiss);
// Ends the editing in the screen, then switches the tap off.
void dismissKeyboard(ViewController *controller);
// Null until the switch was first used.
TapGestureRecognizer *tapDismiss(const ViewController *controller);

} // namespace Keyboard
