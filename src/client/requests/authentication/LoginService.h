#pragma once

#include "client/requests/authentication/SessionLoginService.h"

// The login with user name and password (optionally remembering the device), or with the remembered
// device's token and the PIN ("authentication/rememberMeLogin").
class LoginService : public SessionLoginService
{
public:
    // The remembered device's token, to tell the quick login's constructor from the user-name one.
    struct DeviceToken
    {
        QString value;
    };

    LoginService(const QString &username, const QString &password, bool rememberMe = false);
    LoginService(const DeviceToken &deviceToken, const QString &password);

protected:
    void rememberDevice(const SessionWrapper &session) const override;
};
