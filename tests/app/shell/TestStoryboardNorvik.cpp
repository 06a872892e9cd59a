/*
 * Checks the screen factory's table, what it builds for good and bad identifiers, and who may add
 * to it. Without a storyboard name, an identifier that cannot be built falls back to the home
 * screen; with a name that does not match, the result is null. Registration is limited to
 * identifiers of the table. The last test turns to the challenge factory, which must stay the same
 * object through a restart.
 */
#include "app/challenges/ChallengeStoryboard.h"
#include "app/home/HomeViewController.h"
#include "app/login/InsertPinViewController.h"
#include "app/login/LoginViewController.h"
#include "app/session/NVSessionManager.h"
#include "app/shell/RootViewController.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/session/SessionCalls.h"
#include "support/AppTestCase.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace TestStoryboardNorvikScope {

// The screen factory and the challenge screen factory, as start-up fills them.
class TestStoryboardNorvik : public AppTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void tableHoldsEveryScreen()
    {
        const QHash<QString, QString> table = StoryboardNorvik::identifiers();
        // The four counts below add up to this total, 14 + 12 + 26 + 6 = 58, so no entry can
        // belong to another storyboard. A screen added to the table changes the total and one of
        // the four.
        QCOMPARE(table.size(), 58);
        QCOMPARE(table.keys(StoryboardName::main).size(), 14);
        QCOMPARE(table.keys(StoryboardName::accounts).size(), 12);
        QCOMPARE(table.keys(StoryboardName::operations).size(), 26);
        QCOMPARE(table.keys(StoryboardName::cards).size(), 6);
        QCOMPARE(table.value(ScreenId::movementDetailViewController), StoryboardName::accounts);
        QCOMPARE(table.value(ScreenId::paymentsSysappController), StoryboardName::operations);
    }

    void builtScreens_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("className");
        QTest::newRow("login") << ScreenId::loginViewController << "LoginViewController";
        QTest::newRow("pin") << ScreenId::pinViewController << "InsertPinViewController";
        QTest::newRow("root") << ScreenId::rootViewController << "RootViewController";
        QTest::newRow("home") << ScreenId::homeViewController << "HomeViewController";
        // This row and the next two all expect the home screen: an identifier outside the table,
        // an empty one, and one in the table with nothing built for it.
        QTest::newRow("unknown") << QStringLiteral("noSuchViewController") << "HomeViewController";
        QTest::newRow("empty") << QString() << "HomeViewController";
        QTest::newRow("in the table, not built") << ScreenId::finalPaymentViewController << "HomeViewController";
    }
    void builtScreens()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, className);
        // The test takes ownership of both screens and keeps them alive together. Were the first
        // deleted before the second was made, the new one could get the same address and the
        // comparison would mean nothing.
        std::unique_ptr<ViewController> first(StoryboardNorvik::instantiateViewController(identifier));
        std::unique_ptr<ViewController> second(StoryboardNorvik::instantiateViewController(identifier));
        QVERIFY(first);
        QCOMPARE(first->metaObject()->className(), className.toLatin1());
        QVERIFY(first.get() != second.get());
    }

    void storyboardMustMatch()
    {
        // Login belongs to the main storyboard, so asking for it under cards must give null and
        // not the home fallback.
        QVERIFY(!StoryboardNorvik::instantiateViewController(ScreenId::loginViewController, StoryboardName::cards));
        std::unique_ptr<ViewController> login(
            StoryboardNorvik::instantiateViewController(ScreenId::loginViewController, StoryboardName::main));
        QVERIFY(qobject_cast<LoginViewController *>(login.get()));
    }

    void onlyTableIdentifiersRegister()
    {
        // The expected warning has to be announced before the call that logs it. The test also
        // fails if the warning does not come, so it checks that the refusal is reported.
        QTest::ignoreMessage(QtWarningMsg, "StoryboardNorvik: \"fromServer\" is not a screen of the table");
        // The refused factory would make a login screen, so getting home back below shows that it
        // was not stored.
        StoryboardNorvik::registerScreen(QStringLiteral("fromServer"),
                                         [] { return new LoginViewController(*NVSessionManager::sharedManager()); });
        std::unique_ptr<ViewController> screen(
            StoryboardNorvik::instantiateViewController(QStringLiteral("fromServer")));
        QVERIFY(qobject_cast<HomeViewController *>(screen.get()));
    }

    void challengePresenterInstalledOnce()
    {
        // The cast gives null if another kind of presenter is installed, which the next line
        // catches. The pointer is kept to compare after the restart.
        auto *installed = dynamic_cast<ChallengeStoryboard *>(SessionCalls::shared()->challengePresenter());
        QVERIFY(installed);
        m_app->restart();
        QCOMPARE(SessionCalls::shared()->challengePresenter(), installed);
        // Type 4 is answered without a screen.
        QVERIFY(!installed->instantiateViewController(ChallengeStoryboard::identifier(4)));
    }
};

NORVIK_TEST_MAIN(TestStoryboardNorvik)
} // namespace TestStoryboardNorvikScope
#include "TestStoryboardNorvik.moc"
