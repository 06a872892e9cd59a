#pragma once

#include <QVariantMap>

class ImagePickerController;

// Hears what the customer picked. The info holds the picture (QImage) under ImagePickerController's
// originalImageKey, and under editedImageKey as well when editing is allowed. Without an answer to the
// cancel, the picker dismisses itself.
class ImagePickerControllerDelegate
{
public:
    virtual ~ImagePickerControllerDelegate() = default;

    virtual void imagePickerControllerDidFinishPickingMedia(ImagePickerController *picker, const QVariantMap &info) = 0;
    // Answers whether the delegate took care of the cancel.
    virtual bool imagePickerControllerDidCancel(ImagePickerController *picker);
};
