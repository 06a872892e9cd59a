#pragma once

#include <QString>

class Error;

// What a customer reads about a failed call: the server's "message" when its reply has one, else a text of the
// string table for the kind of failure (no connection, a timeout, a call that moves money left unanswered, a
// second factor left unanswered, anything else). The error keeps its technical description for the logs.
namespace FailureMessage {

// "" for a null error.
QString forError(const Error &error);
// The server's own "message" alone; "" when its reply has none.
QString ofBank(const Error &error);

} // namespace FailureMessage
