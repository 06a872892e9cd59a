#pragma once

#include <QString>

class Error;

// How the payment screens report a failed request: an alert with the server's message, else the error's
// description, so that no failure passes silently. A challenge the customer closed or answered wrongly has
// already been reported by its own screen and gets no second alert.
namespace PaymentFailureAlert {

bool isChallengeOutcome(const Error &error);
// Titled with the text of the key.
void show(const Error &error, const char *titleKey = "ERROR");

} // namespace PaymentFailureAlert
