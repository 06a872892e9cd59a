/*
 * Serves the menu, cut down to what the session's access group can use. The full tree is loaded
 * once by the constructor, and each request filters it afresh through kept(), so the result
 * follows the group's current accounts.
 */
#include "sandbox/MenuRoutes.h"

#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxServer.h"
#include "sandbox/SandboxSessionRoute.h"

#include <algorithm>
#include <functional>

namespace {

// The entries (and their children) that the predicate keeps.
QJsonArray kept(const QJsonArray &entries, const std::function<bool(const QString &label)> &keeps)
{
    QJsonArray result;
    for (const QJsonValue &value : entries) {
        // A copy, so replacing the children leaves the loaded menu whole for the next request. A
        // refused entry takes its subtree with it, while an accepted one stays even if its
        // children list ends up empty.
        QJsonObject entry = value.toObject();
        if (!keeps(entry.value(QStringLiteral("label")).toString()))
            continue;
        if (entry.contains(QStringLiteral("children")))
            entry.insert(QStringLiteral("children"), kept(entry.value(QStringLiteral("children")).toArray(), keeps));
        result.append(entry);
    }
    return result;
}

} // namespace

MenuRoutes::MenuRoutes(std::shared_ptr<SandboxBank> bank, const QString &dataDirectory)
    : m_bank(std::move(bank)),
      m_menu(SandboxDemoData::readObject(dataDirectory, QStringLiteral("menu/menu.json"))
                 .value(QStringLiteral("menu"))
                 .toArray())
{
}

void MenuRoutes::registerRoutes(SandboxServer &server)
{
    server.addRoute(
        "GET", QStringLiteral("menu"),
        SandboxSessionRoute::make(
            m_bank,
            [this](const SandboxRequest &, const SandboxSession &session, const SandboxEnvelopeOptions &options) {
                // Without a group both flags are false, so the two restricted entries are left
                // out.
                const SandboxAccessGroup *group = m_bank->accessGroup(session);
                const bool company = group && group->isCompany();
                const bool credit = group
                    && std::any_of(group->accounts.cbegin(), group->accounts.cend(),
                                   [](const SandboxAccount &account) { return account.accountType == u"CRR"; });
                // Only these two labels depend on a condition; any other label passes at every
                // depth.
                const QJsonArray menu = kept(m_menu, [&](const QString &label) {
                    return (company || label != u"accounts_approvals") && (credit || label != u"menu_financing");
                });
                return SandboxResponse::envelope(QStringLiteral("ok"), QString(), menu, options);
            }));
}
