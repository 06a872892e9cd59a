#include "client/requests/authentication/SessionLoginService.h"

#include "client/models/session/CustomerWrapper.h"
#include "client/models/session/SessionWrapper.h"
#include "client/session/SessionManager.h"
#include "client/session/TokenManager.h"

ModelClass SessionLoginService::parser() const
{
    return modelClass<SessionWrapper>();
}

void SessionLoginService::executeResponse(const ResponseSuccess &success, const ResponseFailure &failure,
                                          ViewController *executingVC)
{
    auto self = std::static_pointer_cast<SessionLoginService>(shared_from_this());
    Service::executeResponse(
        [self, success](const QVariant &result) {
            if (result.metaType() == QMetaType::fromType<WrapperPtr>()) {
                if (auto session = std::dynamic_pointer_cast<SessionWrapper>(result.value<WrapperPtr>())) {
                    SessionManager::sharedSession()->setSession(session);
                    self->rememberDevice(*session);
                }
            }
            if (success)
                success(result);
        },
        failure, executingVC);
}

void SessionLoginService::rememberDevice(const SessionWrapper &session) const
{
    if (m_rememberMe && !session.deviceToken.isNull())
        storeDevice(session);
}

void SessionLoginService::storeDevice(const SessionWrapper &session)
{
    TokenManager::setToken(session.deviceToken);
    TokenManager::setName(session.customer ? session.customer->name : QString());
}
