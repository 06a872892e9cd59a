#pragma once

#include "client/core/Service.h"

class SessionWrapper;

// The base of the requests whose reply is a session record: POSTs whose record is at "data". The call only
// returns the record; the session that made it then takes it (takeSession).
class SessionLoginService : public Service
{
public:
    // The step after a successful login: the record becomes the client session, and the device is remembered as
    // the request says. Nothing for a result without a record.
    void takeSession(const QVariant &result) const;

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
