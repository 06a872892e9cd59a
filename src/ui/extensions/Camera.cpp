/*
 * Sets up an image picker and presents it over a screen. Both entry points share presentPicker and
 * differ in the source, editing and animation they pass. The camera one first asks whether its
 * source is available and, if not, shows an alert and never makes a picker.
 */
#include "ui/extensions/Camera.h"

#include "platform/views/AlertView.h"
#include "platform/views/ImagePickerController.h"
#include "platform/views/ImagePickerControllerDelegate.h"
#include "platform/views/NavigationBar.h"
#include "platform/views/SystemText.h"
#include "ui/style/BrandPalette.h"

namespace {

void presentPicker(ViewController *controller, ImagePickerController::SourceType source, bool editing, bool animated)
{
    auto *picker = new ImagePickerController;
    NavigationBar *bar = picker->navigationBar();
    bar->setBarTintColor(BrandPalette::brandGreen());
    bar->setTransparent(false);
    bar->setTitleColor(BrandPalette::lightBackground());
    picker->setSourceType(source);
    picker->setAllowsEditing(editing);
    // The cast goes across from the screen's class to the delegate interface and is checked at run
    // time: a screen that does not implement the interface gives null, and the picker gets a null
    // delegate.
    picker->setDelegate(dynamic_cast<ImagePickerControllerDelegate *>(controller));
    controller->presentViewController(picker, animated);
}

} // namespace

void Camera::getPictureFromCamera(ViewController *controller)
{
    if (!ImagePickerController::isSourceTypeAvailable(ImagePickerController::SourceType::Camera)) {
        AlertView::showAlert(SystemText::noCameraTitle(), SystemText::noCameraMessage(), SystemText::ok(), {});
        return;
    }
    presentPicker(controller, ImagePickerController::SourceType::Camera, false, false);
}

void Camera::getPictureFromRoll(ViewController *controller)
{
    presentPicker(controller, ImagePickerController::SourceType::PhotoLibrary, true, true);
}
