/*
 * Deletes the selected approvals after a confirmation. confirm asks, a Yes leads to send, and send
 * reports back by signals, leaving the reload and the display to the screen. The loader shown by
 * send is hidden here only on a failure whose outcome is known.
 */
#include "features/approvals/screens/SelectionDeletion.h"

#include "app/base/GenericViewController.h"
#include "client/core/ErrorCodes.h"
#include "client/models/operations/PendingOperationWrapper.h"
#include "client/requests/operations/DeletePendingOperationsService.h"
#include "client/session/Call.h"
#include "features/approvals/models/PendingSelection.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/views/AlertView.h"

#include <QPointer>

// The selection is held by reference, so it must outlive this object, and send reads it as it
// stands when Yes is pressed.
SelectionDeletion::SelectionDeletion(GenericViewController *screen, const PendingSelection &selection)
    : QObject(screen),
      m_screen(screen),
      m_selection(selection)
{
}

void SelectionDeletion::confirm()
{
    const QString title = NVLocalized("Aprovals.Delete.Header");
    if (m_selection.selectedOperations().isEmpty()) {
        AlertView::showAlert(title, NVLocalized("Aprovals.Delete.NoSelection"), NVLocalized("Generic.OK"), {});
        return;
    }
    // The Yes button stands where the platform puts cancel, index 0; Escape still answers No.
    AlertView *query =
        AlertView::showAlert(title, NVLocalized("Aprovals.Delete.Query"), NVLocalized("Generic.YES"),
                             {NVLocalized("Generic.NO")}, [self = QPointer<SelectionDeletion>(this)](int index) {
                                 // The alert's answer comes later, when this object may already be
                                 // deleted; the guarded pointer then turns it into nothing.
                                 if (self && index == 0)
                                     self->send();
                             });
    query->setEscapeButtonIndex(1);
}

void SelectionDeletion::send()
{
    // A call still open blocks a second DELETE, even if the customer confirms again.
    if (m_delete && m_delete->isOpen())
        return;
    QStringList ids;
    for (const auto &operation : m_selection.selectedOperations())
        ids.append(operation->operationId);
    const auto request = std::make_shared<DeletePendingOperationsService>(ids);
    GenericViewController::CallOptions options;
    // The key is copied out of the request now, so the handler does not need the request later.
    options.resolved = [this, unconfirmed = request->resolution()->unconfirmedKey](OutcomeResolution::Answer answer,
                                                                                   const QVariant &loaded) {
        Q_EMIT checked(answer, loaded, unconfirmed);
    };
    m_screen->showLoader();
    m_delete = m_screen->call(
        request, [this](const QVariant &) { Q_EMIT reloadNeeded(); },
        [this](const Error &error) {
            // The check that follows runs under the same loader, and its answer arrives through
            // checked, so the loader must stay.
            if (ErrorCodes::outcomeUnknown.matches(error))
                return;
            m_screen->hideLoader();
        },
        options);
}
