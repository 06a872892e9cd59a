#pragma once

#include <QString>

class Error;

// The bank's code text in a failed reply, read as a client code, and which of those codes end the session.
namespace ServerCode {

enum Code : qint64 {
    InvalidToken = -100001,
    WrongChallenge = -100002,
    InvalidRememberMeToken = -100003,
    InvalidPassword = -100004,
    MaxTriesInvalidPassword = -100005,
    SessionReplaced = -100006, // a newer login of the customer ended the session
};

// The code text in the failure's body as a client code; 0 for a text without one or a failure without a body.
qint64 of(const Error &error);
// The client code of a code text (exact comparison); 0 for any other text.
qint64 forText(const QString &text);
// Whether the code ends the session: the bank no longer knows the token (-100001) or a newer login ended it
// (-100006), or the device's password is no longer good (-100004, -100005).
bool endsSession(qint64 code);

} // namespace ServerCode
