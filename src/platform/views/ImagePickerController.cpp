/*
 * Embeds a file dialog as the first screen of a navigation stack and turns its outcome into
 * delegate calls. The constructor wires the dialog's two signals: a chosen file is decoded and
 * handed on, a rejection takes the cancel path, which a file that does not decode shares. Without
 * a delegate, either way ends with the picker dismissing itself.
 */
#include "platform/views/ImagePickerController.h"

#include "platform/LogCategories.h"
#include "platform/NVLocalized.h"
#include "platform/views/AlertView.h"
#include "platform/views/ImagePickerControllerDelegate.h"
#include "platform/views/PhoneFileDialog.h"
#include "platform/views/SystemText.h"

#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QStandardPaths>
#include <QVBoxLayout>

// The answer of a delegate that does not override this: not handled, so cancelled() goes on to
// dismiss the picker.
bool ImagePickerControllerDelegate::imagePickerControllerDidCancel(ImagePickerController *)
{
    return false;
}

bool ImagePickerController::isSourceTypeAvailable(SourceType source)
{
    return source == SourceType::PhotoLibrary;
}

ImagePickerController::ImagePickerController(QWidget *parent)
    : NavigationController(new ViewController, parent),
      m_dialog(PhoneFileDialog::make(SystemText::choose()))
{
    ViewController *library = topViewController();
    library->setTitle(SystemText::photos());

    m_dialog->setOption(QFileDialog::HideNameFilterDetails);
    m_dialog->setFileMode(QFileDialog::ExistingFile);
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // A pictures folder that is named but does not exist on disk gives way to the home folder.
    m_dialog->setDirectory(QDir(pictures).exists() ? pictures : QDir::homePath());
    QStringList patterns;
    // One pattern per format that QImageReader can decode here, giving a filter of the form "title
    // (*.png *.jpg)".
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
    m_dialog->setNameFilter(QStringLiteral("%1 (%2)").arg(SystemText::photos(), patterns.join(QLatin1Char(' '))));
    auto *layout = new QVBoxLayout(library);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_dialog);
    connect(m_dialog, &QFileDialog::fileSelected, this, &ImagePickerController::picked);
    connect(m_dialog, &QFileDialog::rejected, this, &ImagePickerController::cancelled);
}

void ImagePickerController::setSourceType(SourceType source)
{
    if (!isSourceTypeAvailable(source)) {
        qCWarning(lcViews, "ImagePickerController: source type not available");
        return;
    }
    m_sourceType = source;
}

void ImagePickerController::picked(const QString &path)
{
    QImageReader reader(path);
    // Applies the orientation stored in the file, so a photo taken sideways comes out upright.
    reader.setAutoTransform(true);
    // A picture format whose decoding fails is too large (over the decoder's limit) or damaged.
    const bool picture = reader.canRead();
    const QImage image = reader.read();
    if (image.isNull()) {
        // The dialog has closed with its choice: back to the screen that opened the picker, and an alert says why.
        const QString reason = NVLocalized(picture ? "IMAGE_PICKER_UNREADABLE" : "IMAGE_PICKER_NOT_A_PICTURE");
        cancelled();
        AlertView::showAlert(NVLocalized("ERROR"), reason, NVLocalized("OK"), {});
        return;
    }
    QVariantMap info{{originalImageKey, image}};
    if (m_allowsEditing)
        info.insert(editedImageKey, image);
    // With a delegate the picker stays up after a choice: dismissing it is then the delegate's
    // part.
    if (m_delegate)
        m_delegate->imagePickerControllerDidFinishPickingMedia(this, info);
    else
        dismissViewController(true);
}

void ImagePickerController::cancelled()
{
    // A delegate that answers true has taken over the dismissal as well.
    if (!m_delegate || !m_delegate->imagePickerControllerDidCancel(this))
        dismissViewController(true);
}
