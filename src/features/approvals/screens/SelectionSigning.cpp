/*
 * Signs the selected operations in one request and keeps the Next button in step with that call.
 * sign sends the batch, its handlers turn the outcome into one of the signals, and followSign runs
 * at the start and at each status change. Who hides the loader depends on the outcome: this class
 * after a result or a plain refusal, the screen after checked or gone.
 */
#include "features/approvals/screens/SelectionSigning.h"

#include "app/base/GenericViewController.h"
#include "client/core/ErrorCodes.h"
#include "client/models/operations/OperationSigningResultWrapper.h"
#include "client/models/operations/PendingOperationWrapper.h"
#include "client/requests/operations/OperationSignService.h"
#include "client/session/Call.h"
#include "features/approvals/cells/SigningStepButtonsView.h"
#include "features/approvals/models/PendingSelection.h"
#include "platform/Error.h"

SelectionSigning::SelectionSigning(GenericViewController *screen, const PendingSelection &selection,
                                   SigningStepButtonsView *buttons)
    : QObject(screen),
      m_screen(screen),
      m_selection(selection),
      m_buttons(buttons)
{
}

void SelectionSigning::sign()
{
    if (m_sign && m_sign->isOpen())
        return;
    // The ids may cover only part of the selection. The batch keeps those same operations, so gone
    // can still name them if the selection changes meanwhile.
    const QStringList ids = m_selection.operationsToSign();
    QList<std::shared_ptr<PendingOperationWrapper>> batch;
    for (const auto &operation : m_selection.selectedOperations()) {
        if (ids.contains(operation->operationId))
            batch.append(operation);
    }
    const auto request = std::make_shared<OperationSignService>(ids);
    m_screen->showLoader();
    GenericViewController::CallOptions options;
    options.resolved = [this, unconfirmed = request->resolution()->unconfirmedKey](OutcomeResolution::Answer answer,
                                                                                   const QVariant &loaded) {
        Q_EMIT checked(answer, loaded, unconfirmed);
    };
    // The screen reads the list again and says which operation is gone.
    options.telling.resolvedByScreen = [](const Error &error) {
        return ErrorCodes::isRefusedWith(error, QLatin1String("not_found"));
    };
    m_sign = m_screen->call(
        request,
        [this](const QVariant &result) {
            m_screen->hideLoader();
            // The cast also gives null when the reply holds a wrapper of another type.
            Q_EMIT signedResult(std::dynamic_pointer_cast<OperationSigningResultWrapper>(result.value<WrapperPtr>()));
        },
        [this, batch](const Error &error) {
            // Not a failure yet: the check's answer comes through checked, with the loader still
            // up.
            if (ErrorCodes::outcomeUnknown.matches(error))
                return;
            if (ErrorCodes::isRefusedWith(error, QLatin1String("not_found")))
                Q_EMIT gone(batch, GenericViewController::errorMessageForError(error));
            else
                m_screen->hideLoader();
        },
        options);
    // The raw pointer only identifies the call: a late change of an earlier one must not touch the
    // button. Capturing the shared pointer would let the call's own connection keep it alive.
    connect(m_sign.get(), &Call::statusChanged, this, [this, call = m_sign.get()] {
        if (call == m_sign.get())
            followSign();
    });
    // Sets the button for the state the call already has, as changes before the connection were
    // not heard.
    followSign();
}

void SelectionSigning::followSign()
{
    // The buttons view may have no Next button, and then there is nothing to disable.
    if (m_buttons->nextButton())
        m_buttons->nextButton()->setEnabled(!m_sign->isOpen());
}
