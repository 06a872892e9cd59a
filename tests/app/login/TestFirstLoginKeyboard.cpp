/*
 * Checks that the continue button's state depends on the confirmation matching the new password
 * while the confirmation field still has focus, and that a single click then sends one password
 * change or none. The rows supply a confirmation and the expected state; the test types both
 * passwords, compares the button, clicks it and counts the requests the sandbox server received.
 */
#include "app/login/FirstLoginViewController.h"
#include "sandbox/SandboxBank.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/FirstLoginDriver.h"
#include "support/LoginDriver.h"
#include "support/TestRegistry.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"

#include <QApplication>
#include <QTest>

namespace TestFirstLoginKeyboardScope {

using namespace FirstLoginDriver;

const QString modifyPasswordPath = QStringLiteral("authentication/modifyPassword");

// The first login's Continuar follows the confirmation as it is typed: the customer's first click, made while the
// confirmation still has the keyboard, is the one that sends.
class TestFirstLoginKeyboard : public AppTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void continueFollowsTheConfirmationAsTyped_data()
    {
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<bool>("enabled");

        QTest::newRow("equal") << newPassword << true;
        // The near misses differ by one character at the end: for abc1 they would be abc and
        // abc19, so comparing only a common prefix would fail a row.
        QTest::newRow("one letter short") << newPassword.chopped(1) << false;
        QTest::newRow("one letter more") << newPassword + u'9' << false;
    }

    void continueFollowsTheConfirmationAsTyped()
    {
        QFETCH(QString, confirmation);
        QFETCH(bool, enabled);
        FirstLoginViewController *screen = firstLogin(*m_app, false);
        QVERIFY(screen);
        // Requests made on the way to this screen must not enter the counts below.
        m_app->server().clearJournal();
        QTest::mouseClick(screen->keyTextField(), Qt::LeftButton);
        QTest::keyClicks(screen->keyTextField(), newPassword);
        QTest::keyClick(screen->keyTextField(), Qt::Key_Return);
        QVERIFY(AppFixture::waitFor([&] { return screen->keyConfirmTextField()->hasFocus(); }));
        QTest::keyClicks(screen->keyConfirmTextField(), confirmation);
        // Focus is checked again so that the button's state cannot come from having left the
        // field.
        QVERIFY(screen->keyConfirmTextField()->hasFocus());
        QCOMPARE(screen->continueBtn()->isEnabled(), enabled);

        QTest::mouseClick(screen->continueBtn(), Qt::LeftButton);
        if (enabled)
            QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(modifyPasswordPath) == 1; }));
        // A disabled button gives no request to wait for, so quiet is awaited in both cases: a
        // stray or second request then shows in the final count.
        QVERIFY(AppFixture::waitUntilQuiet());
        QCOMPARE(m_app->requestsTo(modifyPasswordPath), enabled ? 1 : 0);
    }
};

NORVIK_TEST_MAIN(TestFirstLoginKeyboard)
} // namespace TestFirstLoginKeyboardScope
#include "TestFirstLoginKeyboard.moc"
