#include "app/profile/PhotoSourceSheet.h"

#include "platform/NVLocalized.h"
#include "platform/views/AlertView.h"
#include "platform/views/ViewController.h"
#include "ui/extensions/Camera.h"

#include <QPointer>

AlertView *PhotoSourceSheet::show(ViewController *screen)
{
    enum { CameraButton, RollButton };
    return AlertView::showActionSheet(QString(), NVLocalized("CANCEL.BUTTON"),
                                      {NVLocalized("CAMERA"), NVLocalized("CAMERA_ROLL")},
                                      [screen = QPointer(screen)](int index) {
                                          if (!screen)
                                              return;
                                          if (index == CameraButton)
                                              Camera::getPictureFromCamera(screen);
                                          else if (index == RollButton)
                                              Camera::getPictureFromRoll(screen);
                                      });
}
