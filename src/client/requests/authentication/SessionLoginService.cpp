#include "client/requests/authentication/SessionLoginService.h"

#include "client/models/session/CustomerWrapper.h"
#include "client/models/session/SessionWrapper.h"
#include "client/session/SessionManager.h"
#include "client/session/TokenManager.h"

#include <QRandomGenerator>

namespace {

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

quint32 SessionLoginService::setPinFields(const QString &pin)
{
    m_rememberMe = !pin.isEmpty();
    const quint32 nonce = QRandomGenerator::system()->generate();
    setBodyField(QStringLiteral("deviceIdentifier"), TokenManager::vendorIdentifier());
    setBodyField(QStringLiteral("pin"), pin);
    setBodyField(QStringLiteral("nonce"), nonce);
    return nonce;
}

void SessionLoginService::takeSession(const QVariant &result) const
{
    if (result.metaType() != QMetaType::fromType<WrapperPtr>())
        return;
    if (auto session = std::dynamic_pointer_cast<SessionWrapper>(result.value<WrapperPtr>())) {
        SessionManager::sharedSession()->setSession(session);
        rememberDevice(*session);
    }
}

void SessionLoginService::rememberDevice(const SessionWrapper &session) const
{
    if (m_rememberMe && !session.deviceToken.isNull())
        storeDevice(session);
}

void SessionLoginService::storeDevice(const SessionWrapper &session)
{
    TokenManager::setToken(session.deviceToken);
    // An empty token forgets the device, and a name without one would offer a login that cannot work.
    if (!session.deviceToken.isEmpty())
        TokenManager::setName(session.customer ? session.customer->name : QString());
}
