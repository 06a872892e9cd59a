#pragma once

#include "client/core/OutcomeResolution.h"

#include <QObject>
#include <QVariant>
#include <memory>

class Call;
class GenericViewController;
class OperationSigningResultWrapper;
class PendingOperationWrapper;
class PendingSelection;
class SigningStepButtonsView;

// The approvals review's signing: one request signs the operations still to sign, under the loader, with Next
// disabled until it ends; one signing at a time. signedResult hands the screen the bank's result. When its outcome
// is unknown, the entry loads the bank's list under the loader, and checked hands the screen its answer: the list
// shows the signatures counted and the operations the bank executed gone, and nothing goes from the old selection.
// When the bank no longer holds an operation of the batch (deleted or executed elsewhere), it signs none of it, and
// gone hands the screen the batch: it reads the list again, names those the bank no longer holds and those not
// signed, and selects the latter again for the customer to sign; the batch is not sent again by itself.
class SelectionSigning : public QObject
{
    Q_OBJECT

public:
    SelectionSigning(GenericViewController *screen, const PendingSelection &selection, SigningStepButtonsView *buttons);

    void sign();

Q_SIGNALS:
    // The loader is gone; the result is null when the reply carried none.
    void signedResult(const std::shared_ptr<OperationSigningResultWrapper> &result);
    // The answer of the check after an unknown outcome and the list it loaded; the screen hides the loader and
    // shows the list, or on a failed check the text of unconfirmedKey.
    void checked(OutcomeResolution::Answer answer, const QVariant &loaded, const QString &unconfirmedKey);
    // The bank refused the batch, in its words: an operation of it is no longer pending. The loader stays.
    void gone(const QList<std::shared_ptr<PendingOperationWrapper>> &batch, const QString &refusal);

private:
    // Next is usable again once the signature's call is no longer open.
    void followSign();

    GenericViewController *m_screen;
    const PendingSelection &m_selection;
    SigningStepButtonsView *m_buttons;
    std::shared_ptr<const Call> m_sign;
};
