/*
 * Loads the menu's items through SessionCalls and posts a notification once they are in. A failed
 * load calls populate() again from its own error handler, so m_loading goes back to true at once
 * and the try count carries over.
 */
#include "client/session/SessionMenu.h"
#include "client/core/ServerCode.h"

#include "client/core/ResultModels.h"
#include "client/models/menu/MenuWrapper.h"
#include "client/models/session/AccountGroupWrapper.h"
#include "client/models/session/SessionWrapper.h"
#include "client/requests/menu/GetMenuService.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "platform/NotificationCenter.h"

namespace {

constexpr int maxMenuRetries = 5;

} // namespace

void SessionMenu::populate()
{
    m_loading = true;
    m_calls.call(
        std::make_shared<GetMenuService>(), &m_session, {.telling = {.way = CallPolicy::Telling::SessionCodesOnly}},
        [this](const QVariant &result) {
            m_loading = false;
            m_items = ResultModels::listOf<MenuWrapper>(result);
            NotificationCenter::defaultCenter()->post(QString::fromLatin1(loadedNotification));
        },
        [this](const Error &error) {
            m_loading = false;
            // A code that ends the session is not retried and leaves the count alone. From 0,
            // failures 1 to 5 each load again and the sixth gives up.
            if (!ServerCode::endsSession(ServerCode::of(error)) && ++m_numberOfTries <= maxMenuRetries)
                populate();
        });
}

QList<std::shared_ptr<AccountGroupWrapper>> SessionMenu::accessGroups() const
{
    return m_session.record()->companies;
}

void SessionMenu::clear()
{
    m_items.clear();
    m_numberOfTries = 0;
    m_loading = false;
}
