/*
 * Opens a document's bytes in a preview, presents it over a screen and passes its closing on to a
 * delegate. The preview is built first and shown only once it reports itself ready. The one-call
 * form also ends the controller when its preview closes.
 */
#include "platform/views/DocumentInteractionController.h"

#include "platform/views/DocumentInteractionControllerDelegate.h"
#include "platform/views/DocumentPreviewController.h"

void DocumentInteractionControllerDelegate::documentInteractionControllerDidEndPreview(DocumentInteractionController *)
{
}

DocumentInteractionController::DocumentInteractionController(const QByteArray &data, QObject *parent)
    : QObject(parent),
      m_data(data)
{
}

void DocumentInteractionController::setDelegate(DocumentInteractionControllerDelegate *delegate)
{
    // The cast gives null for a delegate that is not a QObject, and such a delegate hears nothing.
    m_delegate = dynamic_cast<QObject *>(delegate);
}

DocumentPreviewController *DocumentInteractionController::preview() const
{
    return m_preview;
}

bool DocumentInteractionController::presentPreviewAnimated(ViewController *from)
{
    // While an earlier preview still exists, a second call presents nothing and returns false.
    if (!from || m_preview)
        return false;
    auto *preview = new DocumentPreviewController(m_data, m_name);
    if (!preview->isReady()) {
        delete preview;
        return false;
    }
    m_preview = preview;
    connect(preview, &DocumentPreviewController::closed, this, &DocumentInteractionController::previewClosed);
    ViewController *presenter = from->navigationController();
    (presenter ? presenter : from)->presentViewController(preview, true);
    return true;
}

DocumentInteractionController *DocumentInteractionController::presentPreview(const QByteArray &data,
                                                                             const QString &name, ViewController *from)
{
    auto *controller = new DocumentInteractionController(data, from);
    controller->setName(name);
    if (!controller->presentPreviewAnimated(from)) {
        delete controller;
        return nullptr;
    }
    // Connected after previewClosed, so a delegate set on the returned controller hears of the
    // close before the deferred deletion.
    connect(controller->m_preview, &DocumentPreviewController::closed, controller, &QObject::deleteLater);
    return controller;
}

void DocumentInteractionController::previewClosed()
{
    if (auto *delegate = dynamic_cast<DocumentInteractionControllerDelegate *>(m_delegate.data()))
        delegate->documentInteractionControllerDidEndPreview(this);
}
