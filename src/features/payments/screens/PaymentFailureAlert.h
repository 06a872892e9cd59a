#pragma once

class Error;

// How the payment screens report a failed request: an alert titled "ERROR" with the server's message, else the
// error's description, so that no failure passes silently. A failure the challenge screen already told (a
// failed answer, or the customer closing it) gets no second alert.
namespace PaymentFailureAlert {

void show(const Error &error);

} // namespace PaymentFailureAlert
