/*
 * Turns the server's tree of menu entries into the side menu's own tree. Both parseMenuItem
 * overloads hand their entries to parseEntry, which calls the list overload again for the
 * children, so a branch is complete before the item that holds it. The screen of an item is looked
 * up in a fixed table by the entry's icon, not by its text or identifier.
 */
#include "app/menu/NVMenuWrapper.h"

#include "app/shell/ScreenIdentifiers.h"
#include "client/models/menu/MenuWrapper.h"

#include <QHash>

namespace {

// The table is a local static, built on the first lookup and shared by the later ones. Several
// keys may lead to one screen, as the two transfer keys for the same and another bank do, so a
// screen identifier does not tell which entry was chosen.
const QHash<QString, QString> &actionTable()
{
    static const QHash<QString, QString> table{
        {QStringLiteral("menu_home"), ScreenId::homeViewController},
        {QStringLiteral("menu_position"), ScreenId::integratedPosViewController},
        {QStringLiteral("menu_accounts_nib"), ScreenId::nibIbanViewController},
        {QStringLiteral("menu_accounts_details"), ScreenId::accountInfoViewController},
        {QStringLiteral("menu_accounts_movements"), ScreenId::accMovementsListViewController},
        {QStringLiteral("menu_accounts_balance"), ScreenId::balancesViewController},
        {QStringLiteral("menu_payments"), ScreenId::paymentsListController},
        {QStringLiteral("menu_history_payment"), ScreenId::movementsListViewController},
        {QStringLiteral("menu_financing_creditaccounts"), ScreenId::accMovementsListViewController},
        {QStringLiteral("menu_transfers_samebank"), ScreenId::operationsAccPickerViewController},
        {QStringLiteral("menu_transfers_otherbank"), ScreenId::operationsAccPickerViewController},
        {QStringLiteral("menu_transfers_scheduling"), ScreenId::schedulingViewController},
        {QStringLiteral("menu_transfers_beneficiaries"), ScreenId::listBeneficiaryViewController},
        {QStringLiteral("menu_checkscards_checks"), ScreenId::bankCheckViewController},
        {QStringLiteral("menu_checkscards_cards"), ScreenId::cardListViewController},
        {QStringLiteral("menu_checkscards_tamsel"), ScreenId::cardListViewController},
        // The term-deposit leaf shows the term-deposit rates.
        {QStringLiteral("menu_others_future_terms"), ScreenId::interestRatesViewController},
        {QStringLiteral("menu_others_exchanges"), ScreenId::foreignCoinViewController},
        {QStringLiteral("menu_others_messages"), ScreenId::messagesListViewController},
        {QStringLiteral("menu_profile"), ScreenId::profileViewController},
        {QStringLiteral("menu_accounts_history"), ScreenId::movementsListViewController},
        {QStringLiteral("menu_financing_plan"), ScreenId::checkFinancialPlanViewController},
        {QStringLiteral("accounts_approvals"), ScreenId::approvalsViewController},
        {QStringLiteral("menu_extracts"), ScreenId::extractsViewController},
        {QStringLiteral("menu_financing_creditaccounts_info"), ScreenId::genericAccountDetailViewController},
    };
    return table;
}

} // namespace

NVMenuWrapper::NVMenuWrapper(const QString &title, qint64 identifier, const QString &action, unsigned actionType,
                             const QList<Ptr> &subItems, bool subItem)
    : m_title(title),
      m_identifier(identifier),
      m_action(action),
      m_actionType(actionType),
      m_subItems(subItems),
      m_subItem(subItem)
{
}

// The isSubItem flag goes to the items of this level; parseEntry passes true for the levels below.
// An empty list gives an empty list, which ends the recursion.
QList<NVMenuWrapper::Ptr> NVMenuWrapper::parseMenuItem(const QList<std::shared_ptr<MenuWrapper>> &entries,
                                                       bool isSubItem)
{
    QList<Ptr> items;
    for (const auto &entry : entries)
        items.append(parseEntry(entry.get(), isSubItem));
    return items;
}

QList<NVMenuWrapper::Ptr> NVMenuWrapper::parseMenuItem(const std::shared_ptr<MenuWrapper> &entry, bool isSubItem)
{
    return {parseEntry(entry.get(), isSubItem)};
}

NVMenuWrapper::Ptr NVMenuWrapper::parseEntry(const MenuWrapper *entry, bool isSubItem)
{
    // A null entry still gives a blank leaf, so the result has as many items as the list had
    // entries and positions keep matching.
    if (!entry)
        return std::make_shared<NVMenuWrapper>(QString(), 0, QString(), leaf, QList<Ptr>(), isSubItem);
    const QList<Ptr> children = parseMenuItem(entry->items, true);
    bool numeric = false;
    // An identifier that does not convert to a qint64 becomes 0, so 0 does not tell a real zero
    // from an unreadable value.
    const qint64 identifier = entry->menuIdentifier.toLongLong(&numeric);
    // The type follows from the children alone: an entry with children is a parent even when its
    // icon key has a screen in the table.
    return std::make_shared<NVMenuWrapper>(entry->text, numeric ? identifier : 0, parseMenuAction(entry->icon),
                                           children.isEmpty() ? leaf : parent, children, isSubItem);
}

QString NVMenuWrapper::parseMenuAction(const QString &key)
{
    // Keys must match exactly; value() does not add a missing key to the table.
    return actionTable().value(key);
}
