#pragma once

#include <QString>

// Where the session's fields of a reply go: the session a call was sent in (the client session implements it), so
// that the request pipeline reports them without knowing the session.
class SessionFields
{
public:
    virtual ~SessionFields() = default;

    // The seconds left that a reply to a call sent with the token carries.
    virtual void sessionTimeReported(const QString &token, qint64 seconds) = 0;
    // The server's degraded-mode flag from a reply to a call sent with the token.
    virtual void setInDegradedMode(const QString &token, bool inDegradedMode) = 0;
};
