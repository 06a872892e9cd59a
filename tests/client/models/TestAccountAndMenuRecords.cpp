/*
 * Checks that two kinds of reply, the account list and the side menu's entries, become the right
 * records. Each test parses literal JSON with Qt, passes the object to a freshly built wrapper's
 * parseObject and compares the fields afterwards. The account-list test takes its replies from a
 * table of rows, while the menu test reads one nested entry.
 */
#include "client/models/accounts/BankAccountResponseWrapper.h"
#include "client/models/accounts/BankAccountTypeWrapper.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/menu/MenuWrapper.h"
#include "support/TestRegistry.h"

#include <QJsonDocument>
#include <QTest>

namespace TestAccountAndMenuRecordsScope {

QJsonObject objectOf(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

// The account-list reply and the side menu's entries as records.
class TestAccountAndMenuRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void accountListReply_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("types");
        QTest::addColumn<int>("accounts");
        QTest::addColumn<int>("balances");
        QTest::newRow("lists") << QByteArray(R"({"bankAccountTypeView":[{"id":"DO","description":"Ordem"}],
            "bankAccountView":[{"id":"A1"},{"id":"A2"}],"balanceViews":[]})")
                               << 1 << 2 << 0;
        // A bare object where a list belongs counts as a list of one, and an absent key leaves its
        // list empty.
        QTest::newRow("one object for a list") << QByteArray(R"({"bankAccountView":{"id":"A1"}})") << 0 << 1 << 0;
        QTest::newRow("nothing") << QByteArray("{}") << 0 << 0 << 0;
    }
    void accountListReply()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, types);
        QFETCH(int, accounts);
        QFETCH(int, balances);
        BankAccountResponseWrapper reply;
        reply.parseObject(objectOf(json.constData()));
        QCOMPARE(reply.accountTypeWrapper.size(), types);
        QCOMPARE(reply.accountWrapper.size(), accounts);
        QCOMPARE(reply.balanceWrapper.size(), balances);
        // first() must not be called on an empty list, so an entry is looked at only in rows that
        // expect one.
        if (types)
            QCOMPARE(reply.accountTypeWrapper.first()->typeDescription, QStringLiteral("Ordem"));
        if (accounts)
            QCOMPARE(reply.accountWrapper.first()->accountId, QStringLiteral("A1"));
    }

    void menuEntriesNest()
    {
        MenuWrapper entry;
        entry.parseObject(objectOf(R"({"label":"menu_accounts","name":"MENU_ACCOUNTS","id":"10","link":"l",
            "terminal":"false","children":[{"label":"menu_accounts_nib","id":"12",
            "children":{"label":"deep","id":"99"}}]})"));
        // Key and member names differ here: label fills icon and name fills text.
        QCOMPARE(entry.icon, QStringLiteral("menu_accounts"));
        QCOMPARE(entry.text, QStringLiteral("MENU_ACCOUNTS"));
        QCOMPARE(entry.menuIdentifier, QStringLiteral("10"));
        QCOMPARE(entry.link, QStringLiteral("l"));
        // The text "false" has to be read by its meaning, not as true because it is non-empty.
        QVERIFY(!entry.terminal);
        QCOMPARE(entry.items.size(), 1);
        QCOMPARE(entry.items.first()->icon, QStringLiteral("menu_accounts_nib"));
        // The outer children is a list and the inner one a bare object; both must nest.
        QCOMPARE(entry.items.first()->items.size(), 1);
        QCOMPARE(entry.items.first()->items.first()->menuIdentifier, QStringLiteral("99"));
    }
};

NORVIK_TEST_MAIN(TestAccountAndMenuRecords)
} // namespace TestAccountAndMenuRecordsScope
#include "TestAccountAndMenuRecords.moc"
