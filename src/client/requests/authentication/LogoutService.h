#pragma once

#include "client/core/Service.h"

// Ends the session of the token on the server. A DELETE: the token travels in the URL, and there is no body. The
// token is given, as the app's session has ended by the time it is sent.
class LogoutService : public Service
{
public:
    explicit LogoutService(const QString &token)
        : Service({.method = DELETE, .path = QStringLiteral("authentication"), .repeatHarmless = true})
    {
        setQueryField(QStringLiteral("token"), token, NonEmpty);
    }
};
