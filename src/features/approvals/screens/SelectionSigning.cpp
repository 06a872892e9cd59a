#include "features/approvals/screens/SelectionSigning.h"

#include "app/base/GenericViewController.h"
#include "client/core/ErrorCodes.h"
#include "client/models/operations/OperationSigningResultWrapper.h"
#include "client/models/operations/PendingOperationWrapper.h"
#include "client/requests/operations/OperationSignService.h"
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
    if (m_signing)
        return;
    const QStringList ids = m_selection.operationsToSign();
    QList<std::shared_ptr<PendingOperationWrapper>> batch;
    for (const auto &operation : m_selection.selectedOperations()) {
        if (ids.contains(operation->operationId))
            batch.append(operation);
    }
    const auto request = std::make_shared<OperationSignService>(ids);
    m_signing = true;
    if (m_buttons->nextButton())
        m_buttons->nextButton()->setEnabled(false);
    m_screen->showLoader();
    GenericViewController::CallOptions options;
    options.resolved = [this, unconfirmed = request->resolution()->unconfirmedKey](OutcomeResolution::Answer answer,
                                                                                   const QVariant &loaded) {
        finished();
        Q_EMIT checked(answer, loaded, unconfirmed);
    };
    // The screen reads the list again and says which operation is gone.
    options.telling.resolvedByScreen = [](const Error &error) {
        return ErrorCodes::isRefusedWith(error, QLatin1String("not_found"));
    };
    m_screen->call(
        request,
        [this](const QVariant &result) {
            finished();
            m_screen->hideLoader();
            Q_EMIT signedResult(std::dynamic_pointer_cast<OperationSigningResultWrapper>(result.value<WrapperPtr>()));
        },
        [this, batch](const Error &error) {
            if (ErrorCodes::outcomeUnknown.matches(error))
                return;
            finished();
            if (ErrorCodes::isRefusedWith(error, QLatin1String("not_found")))
                Q_EMIT gone(batch, GenericViewController::errorMessageForError(error));
            else
                m_screen->hideLoader();
        },
        options);
}

void SelectionSigning::finished()
{
    m_signing = false;
    if (m_buttons->nextButton())
        m_buttons->nextButton()->setEnabled(true);
}
