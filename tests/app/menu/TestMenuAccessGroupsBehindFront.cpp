#include "app/menu/AccessGroupCell.h"
#include "app/menu/MenuHeaderView.h"
#include "app/menu/MenuViewController.h"
#include "app/session/NVSessionManager.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/session/SessionWrapper.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "platform/views/AlertView.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/BankFront.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/TestRegistry.h"

#include <QPushButton>
#include <QTest>

namespace TestMenuAccessGroupsBehindFrontScope {

using namespace MenuDriver;

const QString switchPath = QStringLiteral("authentication/setSessionContractAccountGroup");
const QString tecnomar = QStringLiteral("Tecnomar Lda");
using namespace DemoCustomers;

// Switching the access group while the bank's front fails the connections, so that the change never reaches the
// bank: refused, it certainly never left and is an ordinary failure; closed as the connection opens, it may have
// gone out on another connection, and the menu names no group until the bank's accounts, asked again by the app
// until the bank can be reached, say which it holds.
class TestMenuAccessGroupsBehindFront : public AppTestCase
{
    Q_OBJECT

public:
    TestMenuAccessGroupsBehindFront() : AppTestCase({.behindFront = true}) {}

private:
    // Opens the group list when it is not open.
    static void tapSecondGroup(MenuViewController *menu)
    {
        if (!menu->accessGroupList())
            QTest::mouseClick(menu->header()->profileBtn(), Qt::LeftButton);
        TableView *list = menu->accessGroupList();
        QVERIFY(list);
        const QRect rect = list->rectForRowAtIndexPath(IndexPath::forRow(1, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center() - list->contentOffset());
    }

private Q_SLOTS:
    void aChangeThatNeverReachedTheBankKeepsItsGroup_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("told");
        QTest::newRow("connection refused") << int(BankFront::Mode::Refuse) << NVLocalized("Error.NoConnection.Msg");
        QTest::newRow("connection closed before the handshake")
            << int(BankFront::Mode::CloseBeforeHandshake) << NVLocalized("Outcome.AccessGroup.NotDone.Msg");
    }
    void aChangeThatNeverReachedTheBankKeepsItsGroup()
    {
        QFETCH(int, mode);
        QFETCH(QString, told);
        QVERIFY(logInWithMenu(*m_app, joao, joaoPassword));
        bool loaded = false;
        SessionCalls::shared()->session()->accounts().populate([&](bool, const Error &) { loaded = true; });
        QVERIFY(AppFixture::waitFor([&] { return loaded; }));
        QVERIFY(openMenu(*m_app));
        MenuViewController *menu = MenuDriver::menu(*m_app);
        BankFront *front = m_app->sandbox().front();
        front->setMode(BankFront::Mode(mode));
        m_app->server().clearJournal();
        tapSecondGroup(menu);

        if (mode == int(BankFront::Mode::CloseBeforeHandshake)) {
            // Nothing is told while the bank's accounts cannot be asked either; once the bank can be reached, the
            // app's own question says the session is where it was.
            QVERIFY(AppFixture::waitFor(
                [menu] { return menu->header()->accountType() == NVLocalized("Outcome.AccessGroup.Unknown"); }));
            QVERIFY(AppFixture::waitForRequestsDone());
            QVERIFY(LoginDriver::alerts().isEmpty());
            front->setMode(BankFront::Mode::PassThrough);
        }
        QVERIFY2(AppFixture::waitFor([&told] { return LoginDriver::toldAlerts().contains(told); }),
                 qPrintable(LoginDriver::toldAlerts().join('|')));
        QCOMPARE(menu->header()->accountType(), tecnomar);
        QCOMPARE(m_app->requestsTo(switchPath), 0);
        QCOMPARE(SessionCalls::shared()->session()->record()->selectedCompanyIndex, qint64(0));
        LoginDriver::dismissAlerts();
        QVERIFY(LoginDriver::waitForNoLoader());

        // The change goes once the bank is back.
        front->setMode(BankFront::Mode::PassThrough);
        QVERIFY(openMenu(*m_app));
        tapSecondGroup(menu);
        QVERIFY(
            AppFixture::waitFor([&] { return menu->header()->accountType() == QStringLiteral("Pescas do Norte SA"); }));
        QCOMPARE(m_app->requestsTo(switchPath), 1);
        QVERIFY(LoginDriver::alerts().isEmpty());
    }
};

NORVIK_TEST_MAIN(TestMenuAccessGroupsBehindFront)
} // namespace TestMenuAccessGroupsBehindFrontScope
#include "TestMenuAccessGroupsBehindFront.moc"
