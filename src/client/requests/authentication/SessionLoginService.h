#pragma once

#include "client/core/Service.h"

class SessionWrapper;

// The base of the requests whose reply is a session record: POSTs whose record is at "data". The call only
// returns the record; the calls' entry then takes it (SessionCalls::takeLogin).
class SessionLoginService : public Service
{
public:
    // Whether the login asks to remember the device.
    bool rememberMe() const { return m_rememberMe; }
    // Whether the device is to keep the record's device token and its customer's name: the login asked to
    // remember the device and the reply has a token (an empty one, which forgets the device, included).
    virtual bool remembersDevice(const SessionWrapper &session) const;
    // Whether the reply renews the running session (its token and seconds) rather than starting another.
    virtual bool renewsSession() const { return false; }

protected:
    // The descriptor's path, token and encoder; the method, key path and model are the session record's.
    explicit SessionLoginService(Descriptor descriptor);

    // The fields that tie a PIN to this device: its vendor identifier, the PIN and the nonce. A PIN asks to
    // remember the device.
    void setPinFields(const QString &pin, const QString &vendorIdentifier, quint32 nonce);

    bool m_rememberMe = false;
};
