/*
 * Fetches the session's menu through the shared calls' entry and keeps the last list that arrived.
 * A failed load leaves the earlier items in place and may send the request again, the count of
 * tries running on until clear() or setNumberOfTries() sets it anew.
 */
#include "app/session/SessionMenu.h"

#include "client/core/ResultModels.h"
#include "client/models/menu/MenuWrapper.h"
#include "client/models/session/AccountGroupWrapper.h"
#include "client/models/session/SessionWrapper.h"
#include "client/requests/menu/GetMenuService.h"
#include "client/session/SessionCalls.h"

namespace {

constexpr int maxMenuRetries = 5;

} // namespace

void SessionMenu::populate()
{
    m_loading = true;
    SessionCalls *calls = SessionCalls::shared();
    calls->call(
        std::make_shared<GetMenuService>(), calls, {.telling = {.way = CallPolicy::Telling::SessionCodesOnly}},
        [this](const QVariant &result) {
            m_loading = false;
            m_items = ResultModels::listOf<MenuWrapper>(result);
        },
        [this](const Error &error) {
            m_loading = false;
            // The count rises before it is compared: failures one to five each send again, and the
            // sixth (6 <= 5 is false) ends the round. A session-ending code stops it uncounted.
            if (!SessionCalls::endsSession(SessionCalls::serverCode(error)) && ++m_numberOfTries <= maxMenuRetries)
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
