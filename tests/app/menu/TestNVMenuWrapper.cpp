/*
 * Checks how menu entries sent as JSON turn into the side menu's items, and which screen each menu
 * key opens. The buildsItems test sends its rows through entry, hands the wrappers to one of the
 * two parseMenuItem overloads and compares the text that describe makes of the result. The
 * actionTable test calls parseMenuAction on its own, one key per row. Qt Test runs each _data slot
 * first and then the test of that name once per row, so a new case needs only a new row.
 */
#include "app/menu/NVMenuWrapper.h"
#include "app/shell/ScreenIdentifiers.h"
#include "client/models/menu/MenuWrapper.h"
#include "support/TestRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace TestNVMenuWrapperScope {

// JSON with a syntax error does not stop here: fromJson then gives a null document and object() an
// empty object, so a typo in a row shows up later as an item with missing values.
std::shared_ptr<MenuWrapper> entry(const QByteArray &json)
{
    auto wrapper = std::make_shared<MenuWrapper>();
    wrapper->parseObject(QJsonDocument::fromJson(json).object());
    return wrapper;
}

// How an item reads: "id title action type", its children in brackets, "*" for a sub-item.
QString describe(const QList<NVMenuWrapper::Ptr> &items)
{
    // Calls itself for the children, so a whole tree becomes one string that can be compared in
    // one go. A childless item with id 1, title HOME and action type 1 reads "1 HOME
    // homeViewController 1".
    QStringList parts;
    for (const NVMenuWrapper::Ptr &item : items) {
        // Only a null action reads as "-". An action that is empty but not null would leave two
        // spaces in a row, so the expected texts tell the two apart.
        QString part = QStringLiteral("%1 %2 %3 %4")
                           .arg(item->identifier())
                           .arg(item->title(), item->action().isNull() ? QStringLiteral("-") : item->action())
                           .arg(item->actionType());
        if (item->isSubItem())
            part += QLatin1Char('*');
        // The recursion ends at items without children, which get no brackets at all rather than
        // an empty pair.
        if (!item->subItems().isEmpty())
            part += QStringLiteral(" [%1]").arg(describe(item->subItems()));
        parts.append(part);
    }
    return parts.join(QStringLiteral("; "));
}

// The side menu's items built from the server's entries, and the action table.
class TestNVMenuWrapper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buildsItems_data()
    {
        QTest::addColumn<QByteArrayList>("entries");
        QTest::addColumn<bool>("single");
        QTest::addColumn<QString>("items");

        // The ids run 11, 70, 12, out of numeric order, so the expected text also proves that
        // children stay in the order in which they were sent.
        const QByteArray accounts = R"({"id": "10", "label": "menu_accounts", "name": "MENU_ACCOUNTS", "children": [
            {"id": "11", "label": "menu_accounts_details", "name": "DETAILS"},
            {"id": "70", "label": "menu_accounts_movements", "name": "MOVEMENTS"},
            {"id": "12", "label": "menu_accounts_nib", "name": "NIB"}]})";
        // The title comes from "name" and the action from "label". The parent's label has no
        // action, hence "-", and its type is 2 where the childless items have 1. An empty
        // "children" array counts as having none.
        QTest::newRow("two entries, one with three children")
            << QByteArrayList{accounts, R"({"id": "1", "label": "menu_home", "name": "HOME", "children": []})"} << false
            << "10 MENU_ACCOUNTS - 2 [11 DETAILS accountInfoViewController 1*; "
               "70 MOVEMENTS accMovementsListViewController 1*; 12 NIB nibIbanViewController 1*]; "
               "1 HOME homeViewController 1";
        // Goes through the overload that takes one wrapper, with an entry that has no "children"
        // key.
        QTest::newRow("a single object instead of a list")
            << QByteArrayList{R"({"id": "43", "label": "menu_checkscards_tamsel", "name": "TAMSEL"})"} << true
            << "43 TAMSEL cardListViewController 1";
        // A null wrapper still gives one item: id 0, an empty title (hence the two spaces), no
        // action and type 1.
        QTest::newRow("nil") << QByteArrayList{} << true << "0  - 1";
        // An id that is not wholly a number reads as 0, not as its leading 7, and so does a
        // missing one. Both items are kept.
        QTest::newRow("a non-numeric id")
            << QByteArrayList{R"({"id": "7a", "label": "menu_insurance", "name": "INSURANCE"})",
                              R"({"label": "menu_profile", "name": "PROFILE"})"}
            << false << "0 INSURANCE - 1; 0 PROFILE profileViewController 1";
    }

    void buildsItems()
    {
        QFETCH(QByteArrayList, entries);
        QFETCH(bool, single);
        QFETCH(QString, items);

        QList<std::shared_ptr<MenuWrapper>> list;
        for (const QByteArray &json : entries)
            list.append(entry(json));
        // Calling first() on an empty list is not allowed, so the row without entries passes a
        // null pointer instead. Both overloads return a list, which lets the rows share one
        // comparison.
        const QList<NVMenuWrapper::Ptr> built = single
            ? NVMenuWrapper::parseMenuItem(list.isEmpty() ? nullptr : list.first(), false)
            : NVMenuWrapper::parseMenuItem(list, false);

        QCOMPARE(describe(built), items);
    }

    void actionTable_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("screen");

        // The key doubles as the row's name and so has to be unique, while a screen may repeat:
        // both transfer keys, for example, lead to the same account picker.
        const QList<std::pair<const char *, QString>> rows{
            {"menu_home", ScreenId::homeViewController},
            {"menu_position", ScreenId::integratedPosViewController},
            {"menu_accounts_nib", ScreenId::nibIbanViewController},
            {"menu_accounts_details", ScreenId::accountInfoViewController},
            {"menu_accounts_movements", ScreenId::accMovementsListViewController},
            {"menu_accounts_balance", ScreenId::balancesViewController},
            {"menu_payments", ScreenId::paymentsListController},
            {"menu_history_payment", ScreenId::movementsListViewController},
            {"menu_financing_creditaccounts", ScreenId::accMovementsListViewController},
            {"menu_transfers_samebank", ScreenId::operationsAccPickerViewController},
            {"menu_transfers_otherbank", ScreenId::operationsAccPickerViewController},
            {"menu_transfers_scheduling", ScreenId::schedulingViewController},
            {"menu_transfers_beneficiaries", ScreenId::listBeneficiaryViewController},
            {"menu_checkscards_checks", ScreenId::bankCheckViewController},
            {"menu_checkscards_cards", ScreenId::cardListViewController},
            {"menu_checkscards_tamsel", ScreenId::cardListViewController},
            {"menu_others_future_terms", ScreenId::interestRatesViewController},
            {"menu_others_exchanges", ScreenId::foreignCoinViewController},
            {"menu_others_messages", ScreenId::messagesListViewController},
            {"menu_profile", ScreenId::profileViewController},
            {"menu_accounts_history", ScreenId::movementsListViewController},
            {"menu_financing_plan", ScreenId::checkFinancialPlanViewController},
            {"accounts_approvals", ScreenId::approvalsViewController},
            {"menu_extracts", ScreenId::extractsViewController},
            {"menu_financing_creditaccounts_info", ScreenId::genericAccountDetailViewController},
        };
        for (const auto &[key, screen] : rows)
            QTest::newRow(key) << QString::fromLatin1(key) << screen;
        // Keys are compared exactly.
        QTest::newRow("unlisted") << QStringLiteral("menu_insurance") << QString();
        // The same letters in lower case are in the table, so this row fails as soon as the lookup
        // ignores case.
        QTest::newRow("other case") << QStringLiteral("MENU_HOME") << QString();
        QTest::newRow("empty") << QString() << QString();
    }

    void actionTable()
    {
        QFETCH(QString, key);
        QFETCH(QString, screen);

        const QString action = NVMenuWrapper::parseMenuAction(key);
        QCOMPARE(action, screen);
        // QCOMPARE takes a null string and an empty one as equal, so the line above cannot tell
        // them apart. An unlisted key has to give null, which is what describe tests for.
        QCOMPARE(action.isNull(), screen.isNull());
    }
};

NORVIK_TEST_GUILESS_MAIN(TestNVMenuWrapper)
} // namespace TestNVMenuWrapperScope
#include "TestNVMenuWrapper.moc"
