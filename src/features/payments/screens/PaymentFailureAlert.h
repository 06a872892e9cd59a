#pragma once

class Error;

// How the payment screens report a failed request: an alert titled "ERROR" with the server's message, else the
// error's description, so that no failure passes silently. A challenge the customer closed or answered wrongly
// has already been reported by its own screen and gets no second alert.
namespace PaymentFailureAlert {

void show(const Error &error);

} // namespace PaymentFailureAlert
