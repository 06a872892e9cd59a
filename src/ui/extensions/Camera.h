#pragma once

class ViewController;

// Opens the image picker over a screen, in the app's colours, with the screen as the picker's delegate when it
// is one (ImagePickerControllerDelegate). This machine has no camera: asking for it says so and changes nothing.
namespace Camera {

// Without editing, presented without animation.
void getPictureFromCamera(ViewController *controller);
// The photo library, with editing, presented with animation.
void getPictureFromRoll(ViewController *controller);

} // namespace Camera
