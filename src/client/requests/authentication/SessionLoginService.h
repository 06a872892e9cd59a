#pragma once

#include "client/core/Service.h"

class SessionWrapper;

// The base of the requests whose reply is a session record: POSTs whose record is at "data". Run from a screen
// with executeResponse(success, failure, executingVC), a successful login first becomes the client session and
// remembers the device as each request says; the other execute forms only return the record.
class SessionLoginService : public Service
{
public:
    using RestService::executeResponse;
    void executeResponse(const ResponseSuccess &success, const ResponseFailure &failure,
                         ViewController *executingVC) override;

    // Whether the login asks to remember the device.
    bool rememberMe() const { return m_rememberMe; }

protected:
    // The descriptor's path, token and encoder; the method, key path and model are the session record's.
    explicit SessionLoginService(Descriptor descriptor);

    // The fields that tie a PIN to this device: its identifier, the PIN and a fresh nonce, which is returned.
    // A PIN asks to remember the device.
    quint32 setPinFields(const QString &pin);

    // Stores the record's device token and its customer's name when the login asked to remember the device
    // and the reply has a token (an empty one included).
    virtual void rememberDevice(const SessionWrapper &session) const;
    static void storeDevice(const SessionWrapper &session);

    bool m_rememberMe = false;
};
