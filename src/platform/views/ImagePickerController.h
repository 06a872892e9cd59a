#pragma once

#include "platform/views/NavigationController.h"

#include <QString>

class ImagePickerControllerDelegate;
class QFileDialog;

// The platform's image picker, presented modally: a navigation stack whose screen chooses a picture file (its
// Cancel tells the delegate). A file that does not decode goes back as a Cancel does, and an alert says why.
// Only the photo library is here; this machine has no camera.
class ImagePickerController : public NavigationController
{
    Q_OBJECT

public:
    enum class SourceType { PhotoLibrary, Camera };

    static inline const QString originalImageKey = QStringLiteral("ImagePickerControllerOriginalImage");
    static inline const QString editedImageKey = QStringLiteral("ImagePickerControllerEditedImage");

    static bool isSourceTypeAvailable(SourceType source);

    explicit ImagePickerController(QWidget *parent = nullptr);

    SourceType sourceType() const { return m_sourceType; }
    // A source that is not available is refused (with a warning); the picker stays on the library.
    void setSourceType(SourceType source);
    bool allowsEditing() const { return m_allowsEditing; }
    void setAllowsEditing(bool allows) { m_allowsEditing = allows; }
    // Not owned.
    void setDelegate(ImagePickerControllerDelegate *delegate) { m_delegate = delegate; }

    QFileDialog *fileDialog() const { return m_dialog; }

private:
    void picked(const QString &path);
    void cancelled();

    QFileDialog *m_dialog;
    SourceType m_sourceType = SourceType::PhotoLibrary;
    bool m_allowsEditing = false;
    ImagePickerControllerDelegate *m_delegate = nullptr;
};
