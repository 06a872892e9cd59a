#include "app/login/FirstLoginViewController.h"
#include "app/login/LoginViewController.h"
#include "app/session/NVSessionManager.h"
#include "platform/NVLocalized.h"
#include "platform/views/AlertView.h"
#include "platform/views/NavigationController.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxResponse.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/FirstLoginDriver.h"
#include "support/LoginDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"

#include <QJsonObject>
#include <QTest>
#include <QToolButton>

namespace TestFirstLoginLostReplyScope {

using namespace DemoCustomers;

using namespace FirstLoginDriver;
using namespace LoginDriver;

const QString modifyPasswordPath = QStringLiteral("authentication/modifyPassword");
// The customer's record, read by an edit that sends no field.
const QString recordPath = QStringLiteral("customers");

// The stand-in's answer as a fault that stands in for the route's.
SandboxFault answering(const SandboxResponse &response)
{
    return {.status = response.status, .contentType = response.contentType, .body = response.body};
}

// Whether the customer's record is read at once after the lost reply, or is lost too until the line is back.
void addRecordRows()
{
    QTest::addColumn<bool>("recordLostToo");
    QTest::newRow("record read at once") << false;
    QTest::newRow("record lost too, then the line comes back") << true;
}

// The first login's password change whose reply does not come back, against the demo bank and against one that
// counts every wrong old password, the same change sent again included. The customer must learn which password
// is his without the app spending his tries: the bank's count of wrong passwords is read after each path.
class TestFirstLoginLostReply : public AppTestCase
{
    Q_OBJECT

    QMetaObject::Connection m_firstCallOnly;

    int wrongPasswordsCounted() { return m_app->sandbox().bank().passwordLock(rui).wrongTries(rui); }
    int customerStatus() { return m_app->sandbox().bank().customer(rui)->status(); }

    // The fault meets the first request to the path only: the line is back for the next.
    void faultFirstCall(const QByteArray &method, const QString &path, const SandboxFault &fault)
    {
        m_app->server().setFault(method, path, fault);
        m_firstCallOnly = connect(&m_app->server(), &SandboxServer::requestReceived, this,
                                  [this, method, path](const SandboxRequest &request) {
                                      if (request.method == method && request.path == path) {
                                          disconnect(m_firstCallOnly);
                                          m_app->server().setFault(method, path, {});
                                      }
                                  });
    }

    // The first login with the new password typed twice; continue not pressed yet.
    FirstLoginViewController *newPasswordTyped()
    {
        FirstLoginViewController *screen = firstLogin(*m_app, false);
        if (screen)
            typeNewPassword(screen, newPassword, newPassword);
        return screen;
    }

    // The message of the alert that comes, pictured when a name is given; the alert stays.
    QString toldText(const QString &picture = {})
    {
        AlertView *alert = waitForAlert();
        if (!alert || !waitForNoLoader())
            return QStringLiteral("(no alert)");
        if (!picture.isEmpty())
            saveScreenshot(m_app->window(), picture);
        return alertTexts(alert).value(1);
    }

    // Continue pressed with the alert that it brings told and closed.
    QString continueTells(FirstLoginViewController *screen, const QString &picture = {})
    {
        QTest::mouseClick(screen->continueBtn(), Qt::LeftButton);
        const QString text = toldText(picture);
        dismissAlerts();
        return text;
    }

    // The customer, in the app, logs out and logs in again with the new password.
    bool newPasswordLogsIn()
    {
        if (!AppFixture::waitFor([&] { return container(*m_app) != nullptr; }))
            return false;
        NVSessionManager::sharedManager()->logoutUser();
        m_app->window()->rootViewController()->dismissViewController(false);
        return AppFixture::waitFor([&] { return loginScreen(*m_app) != nullptr; }) && logIn(*m_app, rui, newPassword);
    }

protected:
    void initTest() override
    {
        QFETCH_GLOBAL(bool, countsEveryWrongOldPassword);
        m_app->sandbox().bank().setCountEveryWrongOldPassword(countsEveryWrongOldPassword);
    }

private Q_SLOTS:
    void initTestCase_data()
    {
        QTest::addColumn<bool>("countsEveryWrongOldPassword");
        QTest::newRow("demo bank") << false;
        QTest::newRow("bank counting every wrong old password") << true;
    }
    void cleanup() { disconnect(m_firstCallOnly); }

    // The bank made the change and its reply was lost. The customer's record says the new password is in force,
    // read at once, or only once the line is back: continue while the line is still bad asks the bank again and
    // sends nothing.
    void aChangeMadeIsConfirmedByTheRecord_data() { addRecordRows(); }
    void aChangeMadeIsConfirmedByTheRecord()
    {
        QFETCH(bool, recordLostToo);
        FirstLoginViewController *screen = newPasswordTyped();
        QVERIFY(screen);
        m_app->server().setFault("POST", modifyPasswordPath, {.dropReply = true});
        if (recordLostToo) {
            m_app->server().setFault("PUT", recordPath, {.dropReply = true});
            QCOMPARE(continueTells(screen, QStringLiteral("first-login-unconfirmed")),
                     NVLocalized("Outcome.FirstLoginPassword.Unconfirmed.Msg"));
            QVERIFY(!screen->keyTextField()->isEnabled());
            QVERIFY(screen->continueBtn()->isEnabled());
            // Still bad: no answer at all now.
            m_app->server().setFault("PUT", recordPath, {.dropConnection = true});
            QCOMPARE(continueTells(screen), NVLocalized("Outcome.FirstLoginPassword.Unconfirmed.Msg"));
            QCOMPARE(m_app->requestsTo(recordPath), 2);
            m_app->server().setFault("PUT", recordPath, {});
        }
        QTest::mouseClick(screen->continueBtn(), Qt::LeftButton);
        QCOMPARE(toldText(QStringLiteral("first-login-password-changed")),
                 NVLocalized("Outcome.FirstLoginPassword.Done.Msg"));
        QCOMPARE(m_app->requestsTo(modifyPasswordPath), 1);
        QCOMPARE(wrongPasswordsCounted(), 0);
        QVERIFY(NVSessionManager::sharedManager()->isSessionRunning());
        dismissAlerts();
        QVERIFY(newPasswordLogsIn());
    }

    // The bank made the change, and neither its reply nor the record's read came back: "Tentar novamente" in the
    // alert asks the bank again once the line is back, as continue does, and sends nothing.
    void tentarNovamenteAsksTheBankAgain()
    {
        FirstLoginViewController *screen = newPasswordTyped();
        QVERIFY(screen);
        m_app->server().setFault("POST", modifyPasswordPath, {.dropReply = true});
        m_app->server().setFault("PUT", recordPath, {.dropReply = true});
        QTest::mouseClick(screen->continueBtn(), Qt::LeftButton);
        QCOMPARE(toldText(), NVLocalized("Outcome.FirstLoginPassword.Unconfirmed.Msg"));
        AlertView *alert = alerts().constLast();
        QCOMPARE(alert->buttonAtIndex(1)->text().toLower(), NVLocalized("RETRY_BUTTON").toLower());
        m_app->server().setFault("PUT", recordPath, {});
        QTest::mouseClick(alert->buttonAtIndex(1), Qt::LeftButton);
        QCOMPARE(toldText(), NVLocalized("Outcome.FirstLoginPassword.Done.Msg"));
        QCOMPARE(m_app->requestsTo(recordPath), 2);
        QCOMPARE(m_app->requestsTo(modifyPasswordPath), 1);
        QCOMPARE(wrongPasswordsCounted(), 0);
        dismissAlerts();
        QVERIFY(newPasswordLogsIn());
    }

    // The change never reached the bank: the record says the password is still the one given, and continue,
    // pressed by the customer, sends the change again (also when the record first could not be read).
    void aChangeNotMadeIsSaidSoAndContinueSendsIt_data() { addRecordRows(); }
    void aChangeNotMadeIsSaidSoAndContinueSendsIt()
    {
        QFETCH(bool, recordLostToo);
        FirstLoginViewController *screen = newPasswordTyped();
        QVERIFY(screen);
        m_app->server().setFault("POST", modifyPasswordPath, {.dropConnection = true});
        if (recordLostToo) {
            m_app->server().setFault("PUT", recordPath, {.dropReply = true});
            QCOMPARE(continueTells(screen), NVLocalized("Outcome.FirstLoginPassword.Unconfirmed.Msg"));
            m_app->server().setFault("PUT", recordPath, {});
        }
        QCOMPARE(continueTells(screen, QStringLiteral("first-login-password-not-changed")),
                 NVLocalized("Outcome.FirstLoginPassword.NotDone.Msg"));
        QCOMPARE(m_app->requestsTo(modifyPasswordPath), 1);
        QCOMPARE(customerStatus(), 2);
        QCOMPARE(wrongPasswordsCounted(), 0);
        QVERIFY(screen->keyTextField()->isEnabled());
        QCOMPARE(screen->keyConfirmTextField()->text(), newPassword);
        QVERIFY(screen->continueBtn()->isEnabled());

        m_app->server().setFault("POST", modifyPasswordPath, {});
        QTest::mouseClick(screen->continueBtn(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([&] { return container(*m_app) != nullptr; }));
        QVERIFY(alerts().isEmpty());
        QCOMPARE(m_app->requestsTo(modifyPasswordPath), 2);
        QCOMPARE(m_app->sandbox().last(modifyPasswordPath).json.value(u"oldPassword").toString(), ruiPassword);
        QCOMPARE(customerStatus(), 1);
        QCOMPARE(wrongPasswordsCounted(), 0);
        QVERIFY(newPasswordLogsIn());
    }

    // A bank whose record does not say whether a password of the customer's own is still awaited: the change
    // goes once more, and its answer (made, or the old password refused) says the new one is in force. At most
    // that one wrong password is counted.
    void aRecordThatDoesNotSaySendsTheChangeOnce_data()
    {
        QTest::addColumn<SandboxFault>("record");
        QTest::newRow("record without status") << answering(SandboxResponse::success(
            QString(),
            QJsonObject{{QStringLiteral("username"), rui}, {QStringLiteral("alias"), QStringLiteral("Rui")}}));
        QTest::newRow("record refused") << answering(
            SandboxResponse::failure(403, QStringLiteral("forbidden"), QStringLiteral("Operação não permitida.")));
    }
    void aRecordThatDoesNotSaySendsTheChangeOnce()
    {
        QFETCH_GLOBAL(bool, countsEveryWrongOldPassword);
        QFETCH(SandboxFault, record);
        FirstLoginViewController *screen = newPasswordTyped();
        QVERIFY(screen);
        faultFirstCall("POST", modifyPasswordPath, {.dropReply = true});
        m_app->server().setFault("PUT", recordPath, record);
        QTest::mouseClick(screen->continueBtn(), Qt::LeftButton);
        QCOMPARE(toldText(), NVLocalized("Outcome.FirstLoginPassword.Done.Msg"));
        QCOMPARE(m_app->requestsTo(modifyPasswordPath), 2);
        QCOMPARE(wrongPasswordsCounted(), countsEveryWrongOldPassword ? 1 : 0);
        dismissAlerts();
        QVERIFY(newPasswordLogsIn());
    }

    // The change sent again is lost too: it is never sent a third time. The bank's record cannot say, so nothing
    // here can tell any more: the customer is told which password to try, continue stays disabled, he leaves, and
    // the new password logs him in.
    void theChangeIsSentAgainOnlyOnce()
    {
        QFETCH_GLOBAL(bool, countsEveryWrongOldPassword);
        FirstLoginViewController *screen = newPasswordTyped();
        QVERIFY(screen);
        m_app->server().setFault("POST", modifyPasswordPath, {.dropReply = true});
        m_app->server().setFault("PUT", recordPath, answering(SandboxResponse::success(QString(), QJsonObject())));
        QCOMPARE(continueTells(screen, QStringLiteral("first-login-left-unknown")),
                 NVLocalized("Error.OutcomeUnknown.Password.Unresolved.Msg"));
        QVERIFY(m_app->waitUntilQuiet());
        QCOMPARE(m_app->requestsTo(modifyPasswordPath), 2);
        QCOMPARE(m_app->requestsTo(recordPath), 2);
        QVERIFY(!screen->continueBtn()->isEnabled());
        QVERIFY(!screen->keyTextField()->isEnabled());
        QCOMPARE(wrongPasswordsCounted(), countsEveryWrongOldPassword ? 1 : 0);
        QVERIFY(NVSessionManager::sharedManager()->isSessionRunning());
        m_app->server().setFault("POST", modifyPasswordPath, {});

        QToolButton *back = barButton(*m_app, QString());
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([&] { return loginScreen(*m_app) != nullptr; }));
        QVERIFY(logIn(*m_app, rui, newPassword));
        QVERIFY(alerts().isEmpty());
    }
    // The app is killed while the change waits for its answer, which the bank made: the screens and the session go
    // with nothing told, and the app starts again on the same secure store. The old password, refused, is told with
    // the advice of which to try first, as after a lost answer; the new one logs in.
    void anAppKilledDuringTheWaitAdvisesAfterTheRestart()
    {
        FirstLoginViewController *screen = newPasswordTyped();
        QVERIFY(screen);
        m_app->server().setFault("POST", modifyPasswordPath, {.hold = true});
        QTest::mouseClick(screen->continueBtn(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(modifyPasswordPath) == 1; }));
        // The bank checks the old password off its thread: the change is made once that check is done.
        QVERIFY(AppFixture::waitFor([&] { return customerStatus() == 1; }));
        NVSessionManager::sharedManager()->endSession();
        m_app->restart();

        QVERIFY(loginScreen(*m_app));
        submitLogin(loginScreen(*m_app), rui, ruiPassword, false);
        const QString told = toldText(QStringLiteral("login-after-a-kill-during-the-password-change"));
        dismissAlerts();
        QVERIFY(told.startsWith(QStringLiteral("Utilizador ou palavra-passe inválidos.")));
        QVERIFY(told.contains(NVLocalized("Error.OutcomeUnknown.Password.Refused.Msg")));
        QCOMPARE(wrongPasswordsCounted(), 1);
        loginScreen(*m_app)->usernameTextField()->clear();
        loginScreen(*m_app)->passwordTextField()->clear();
        QVERIFY(logIn(*m_app, rui, newPassword));
    }

    // The bank refused the change: what was kept as it left goes, and after a restart a wrong password is refused
    // plainly, with no advice about a new one.
    void aRefusedChangeLeavesNoDoubt()
    {
        FirstLoginViewController *screen = firstLogin(*m_app, false);
        QVERIFY(screen);
        typeNewPassword(screen, QStringLiteral("curta"), QStringLiteral("curta"));
        QVERIFY(!continueTells(screen).isEmpty());
        QCOMPARE(customerStatus(), 2);
        NVSessionManager::sharedManager()->endSession();
        m_app->restart();

        submitLogin(loginScreen(*m_app), rui, QStringLiteral("Errada2025"), false);
        const QString told = toldText();
        QVERIFY(told.startsWith(QStringLiteral("Utilizador ou palavra-passe inválidos.")));
        QVERIFY(!told.contains(NVLocalized("Error.OutcomeUnknown.Password.Refused.Msg")));
    }

    // The app is killed with the change in doubt (its reply and the record's read lost), or once the record said
    // it was made. After the restart the old password, refused, is told with the advice of which to try first
    // only while the change is in doubt; a login with the new one settles it, and a wrong password is then refused
    // plainly.
    void aChangeInDoubtIsAdvisedAtLoginAfterARestart_data()
    {
        QTest::addColumn<bool>("inDoubt");
        QTest::newRow("in doubt") << true;
        QTest::newRow("the record said it was made") << false;
    }
    void aChangeInDoubtIsAdvisedAtLoginAfterARestart()
    {
        QFETCH(bool, inDoubt);
        const QString advice = NVLocalized("Error.OutcomeUnknown.Password.Refused.Msg");
        FirstLoginViewController *screen = newPasswordTyped();
        QVERIFY(screen);
        m_app->server().setFault("POST", modifyPasswordPath, {.dropReply = true});
        if (inDoubt)
            m_app->server().setFault("PUT", recordPath, {.dropReply = true});
        QVERIFY(!continueTells(screen).isEmpty());
        m_app->server().setFault("PUT", recordPath, {});
        NVSessionManager::sharedManager()->endSession();
        m_app->restart();

        QVERIFY(loginScreen(*m_app));
        submitLogin(loginScreen(*m_app), rui, ruiPassword, false);
        const QString told = toldText(inDoubt ? QStringLiteral("login-password-change-in-doubt") : QString());
        dismissAlerts();
        // The bank's refusal is told all the same.
        QVERIFY(told.startsWith(QStringLiteral("Utilizador ou palavra-passe inválidos.")));
        QCOMPARE(told.contains(advice), inDoubt);
        QCOMPARE(wrongPasswordsCounted(), 1);
        if (!inDoubt)
            return;
        loginScreen(*m_app)->usernameTextField()->clear();
        loginScreen(*m_app)->passwordTextField()->clear();
        QVERIFY(logIn(*m_app, rui, newPassword));
        NVSessionManager::sharedManager()->logoutUser();
        m_app->window()->rootViewController()->dismissViewController(false);
        QVERIFY(AppFixture::waitFor([&] { return loginScreen(*m_app) != nullptr; }));
        loginScreen(*m_app)->usernameTextField()->clear();
        loginScreen(*m_app)->passwordTextField()->clear();
        submitLogin(loginScreen(*m_app), rui, ruiPassword, false);
        QVERIFY(!toldText().contains(advice));
    }

    // The change never reached the bank (its connection dropped before it was read) and the record's read is lost
    // too: after a restart the new password, tried first as advised, is refused, and the advice now names the old
    // one first; the old one then logs in, to the first login again.
    void aRefusedNewPasswordIsAdvisedToTryTheOldOne()
    {
        FirstLoginViewController *screen = newPasswordTyped();
        QVERIFY(screen);
        m_app->server().setFault("POST", modifyPasswordPath, {.dropConnection = true});
        m_app->server().setFault("PUT", recordPath, {.dropReply = true});
        QCOMPARE(continueTells(screen), NVLocalized("Outcome.FirstLoginPassword.Unconfirmed.Msg"));
        m_app->server().clearFaults();
        QCOMPARE(customerStatus(), 2);
        NVSessionManager::sharedManager()->endSession();
        m_app->restart();

        QVERIFY(loginScreen(*m_app));
        submitLogin(loginScreen(*m_app), rui, newPassword, false);
        const QString told = toldText(QStringLiteral("login-new-password-refused-in-doubt"));
        dismissAlerts();
        QVERIFY(told.startsWith(QStringLiteral("Utilizador ou palavra-passe inválidos.")));
        QVERIFY2(told.endsWith(NVLocalized("Error.OutcomeUnknown.Password.Refused.Msg")), qPrintable(told));
        QVERIFY(!told.contains(QStringLiteral("experimente primeiro a nova")));
        loginScreen(*m_app)->usernameTextField()->clear();
        loginScreen(*m_app)->passwordTextField()->clear();
        submitLogin(loginScreen(*m_app), rui, ruiPassword, false);
        QVERIFY(AppFixture::waitFor([&] { return topScreen<FirstLoginViewController>(*m_app) != nullptr; }));
        QVERIFY(alerts().isEmpty());
    }
};

NORVIK_TEST_MAIN(TestFirstLoginLostReply)
} // namespace TestFirstLoginLostReplyScope
#include "TestFirstLoginLostReply.moc"
