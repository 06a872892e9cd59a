/*
 * Builds the list of picture sources and, once one is chosen, opens the camera or the roll for the
 * screen. The handler captures the same camera flag that shaped the list, because the flag decides
 * what an index means.
 */
#include "app/profile/PhotoSourceSheet.h"

#include "platform/NVLocalized.h"
#include "platform/views/AlertView.h"
#include "platform/views/ImagePickerController.h"
#include "platform/views/ViewController.h"
#include "ui/extensions/Camera.h"

#include <QPointer>

AlertView *PhotoSourceSheet::show(ViewController *screen)
{
    // Only the sources this machine has: a camera that is not there is not offered.
    const bool camera = ImagePickerController::isSourceTypeAvailable(ImagePickerController::SourceType::Camera);
    QStringList sources{NVLocalized("CAMERA_ROLL")};
    if (camera)
        sources.prepend(NVLocalized("CAMERA"));
    return AlertView::showActionSheet(QString(), NVLocalized("CANCEL.BUTTON"), sources,
                                      [screen = QPointer(screen), camera](int index) {
                                          // With a camera, 0 is the camera and 1 the roll; without
                                          // one, only 0 is valid and means the roll. The screen
                                          // may have been deleted while the sheet was open.
                                          if (!screen || index < 0 || index > int(camera))
                                              return;
                                          if (camera && index == 0)
                                              Camera::getPictureFromCamera(screen);
                                          else
                                              Camera::getPictureFromRoll(screen);
                                      });
}
