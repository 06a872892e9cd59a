/*
 * Completes a login's descriptor so that its reply is parsed as a SessionWrapper, and keeps the
 * remember-me choice that remembersDevice later weighs against that reply.
 */
#include "client/requests/authentication/SessionLoginService.h"

#include "client/models/session/SessionWrapper.h"

namespace {

// Works on its own copy and overwrites these fields, whatever the subclass set in them.
RestService::Descriptor sessionRecord(RestService::Descriptor descriptor)
{
    descriptor.method = RestService::POST;
    descriptor.keyPath = QStringLiteral("data");
    descriptor.model = modelClass<SessionWrapper>();
    // A login sent again starts another session, which replaces the first.
    descriptor.repeatHarmless = true;
    return descriptor;
}

} // namespace

SessionLoginService::SessionLoginService(Descriptor descriptor) : Service(sessionRecord(std::move(descriptor))) {}

void SessionLoginService::setPinFields(const QString &pin, const QString &vendorIdentifier, quint32 nonce)
{
    // An empty PIN turns remembering off, yet the three fields are still set.
    m_rememberMe = !pin.isEmpty();
    setBodyField(QStringLiteral("deviceIdentifier"), vendorIdentifier);
    setBodyField(QStringLiteral("pin"), pin);
    setBodyField(QStringLiteral("nonce"), nonce);
}

bool SessionLoginService::remembersDevice(const SessionWrapper &session) const
{
    // Tests for null, not empty: a token of "" passes, a QString() does not.
    return m_rememberMe && !session.deviceToken.isNull();
}
