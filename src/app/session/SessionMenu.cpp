#include "app/session/SessionMenu.h"

#include "app/session/NVSessionManager.h"
#include "client/core/ErrorCodes.h"
#include "client/core/ResultModels.h"
#include "client/models/menu/MenuWrapper.h"
#include "client/models/session/AccountGroupWrapper.h"
#include "client/models/session/SessionWrapper.h"
#include "client/requests/menu/GetMenuService.h"

namespace {

constexpr int maxMenuRetries = 5;

} // namespace

void SessionMenu::populate()
{
    const quint64 generation = m_session.generation();
    m_loading = true;
    std::make_shared<GetMenuService>()->executeResponse(
        [this, generation](const QVariant &result) {
            if (!m_session.isCurrent(generation))
                return;
            m_loading = false;
            m_items = ResultModels::listOf<MenuWrapper>(result);
        },
        [this, generation](const Error &error) {
            if (!m_session.isCurrent(generation))
                return;
            m_loading = false;
            m_session.endSessionForCode(ErrorCodes::serverCode(error));
            if (!NVSessionManager::endsSession(error) && ++m_numberOfTries <= maxMenuRetries)
                populate();
        });
}

QList<std::shared_ptr<AccountGroupWrapper>> SessionMenu::accessGroups() const
{
    const std::shared_ptr<SessionWrapper> &session = m_session.currentSession();
    return session ? session->companies : QList<std::shared_ptr<AccountGroupWrapper>>();
}

void SessionMenu::clear()
{
    m_items.clear();
    m_numberOfTries = 0;
    m_loading = false;
}
