#pragma once

class AlertView;
class ViewController;

// The sheet that asks where a new picture comes from: "CAMERA" where the machine has one, "CAMERA_ROLL", and
// "CANCEL.BUTTON". The screen hears of the picture as the picker's delegate.
namespace PhotoSourceSheet {

AlertView *show(ViewController *screen);

} // namespace PhotoSourceSheet
