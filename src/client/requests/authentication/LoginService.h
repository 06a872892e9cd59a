#pragma once

#include "client/requests/authentication/SessionLoginService.h"

// The login with user name and password (optionally remembering the device), or with the remembered
// device's token and the PIN ("authentication/rememberMeLogin").
class LoginService : public SessionLoginService
{
public:
    // The remembered device: its token and its "deviceId", to tell the quick login's constructor from the user-name
    // one.
    struct DeviceToken
    {
        QString value;
        QString deviceId;
    };

    // A device identifier asks the bank to remember the device by it; none: the device is not remembered.
    LoginService(const QString &username, const QString &password, const QString &rememberedDeviceId = {});
    LoginService(const DeviceToken &deviceToken, const QString &password);

    bool remembersDevice(const SessionWrapper &session) const override;
};
