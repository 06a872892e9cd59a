/*
 * Tests the error against the challenge screen's own check and the closed-challenge code first,
 * returns without an alert when either matches, and takes the text of the rest from the shared
 * message lookup.
 */
#include "features/payments/screens/PaymentFailureAlert.h"

#include "app/base/GenericViewController.h"
#include "client/challenges/ChallengeViewController.h"
#include "client/core/ErrorCodes.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/views/AlertView.h"

void PaymentFailureAlert::show(const Error &error)
{
    if (ChallengeViewController::isToldByChallenge(error) || ErrorCodes::challengeClosed.matches(error))
        return;
    AlertView::showAlert(NVLocalized("ERROR"), GenericViewController::errorMessageForError(error),
                         NVLocalized("Generic.OK"), {});
}
