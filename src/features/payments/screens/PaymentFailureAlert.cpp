#include "features/payments/screens/PaymentFailureAlert.h"

#include "app/base/GenericViewController.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/views/AlertView.h"

void PaymentFailureAlert::show(const Error &error)
{
    if (GenericViewController::isChallengeOutcome(error))
        return;
    AlertView::showAlert(NVLocalized("ERROR"), GenericViewController::errorMessageForError(error),
                         NVLocalized("Generic.OK"), {});
}
