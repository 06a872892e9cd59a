/*
 * Drives the screen where a customer chooses a new password at first login, and checks what then
 * reaches the sandbox bank. Each test gets its screen from firstLogin on the fixture's m_app, acts
 * through fields, keys and buttons, and then reads the widgets, the request journal or the session
 * objects. Tests that count requests clear the journal once the screen is up, so the login's own
 * traffic stays out of the count. Sending is asynchronous, so a result is awaited before it is
 * compared. A slot ending in _data supplies the rows for the slot of the same name.
 */
#include "app/login/FirstLoginViewController.h"
#include "app/login/LoginViewController.h"
#include "app/session/NVSessionManager.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "platform/NVLocalized.h"
#include "platform/views/ViewEffect.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxBank.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/FirstLoginDriver.h"
#include "support/LoginDriver.h"
#include "support/Orthography.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

namespace TestFirstLoginViewControllerScope {

using namespace DemoCustomers;

using namespace FirstLoginDriver;
using namespace LoginDriver;

// Shared by the checks that expect one request and those that expect none. A wrong path would make
// a count of 0 pass by itself, but the cases that expect 1 would then fail.
const QString modifyPasswordPath = QStringLiteral("authentication/modifyPassword");

// The first login of a customer who must choose a new password, against the stand-in bank.
class TestFirstLoginViewController : public AppTestCase
{
    Q_OBJECT

    int logoutsSent()
    {
        // Counts whatever the journal holds at the moment, so a caller interested in its own
        // logout clears it first. Each comparison adds 0 or 1: a DELETE on authentication adds 1,
        // while another method on that path adds 0.
        int count = 0;
        for (const SandboxRequest &request : m_app->server().journal())
            count += request.method == "DELETE" && request.path == u"authentication";
        return count;
    }

private Q_SLOTS:
    // The first login opens ready for typing: the new password's field has the keyboard, so nothing typed is lost.
    void opensWithTheFirstFieldFocused()
    {
        // Qt gives keyboard focus only inside the active window, so without this hasFocus could
        // stay false even with the right field chosen.
        QApplication::setActiveWindow(m_app->window());
        FirstLoginViewController *screen = firstLogin(*m_app, false);
        QVERIFY(screen);
        QVERIFY(AppFixture::waitFor([&] { return screen->keyTextField()->hasFocus(); }));
        // pressKeys is given no widget, so the text ends up in the field only if the focus is
        // really there.
        pressKeys(QStringLiteral("Nova"));
        QCOMPARE(screen->keyTextField()->text(), QStringLiteral("Nova"));
    }

    // Checks the screen at rest. The password from the login is already held as the old one, which
    // is why the customer fills in only two fields here.
    void holdsThePasswordTypedAtLogin()
    {
        FirstLoginViewController *screen = firstLogin(*m_app, false);
        QVERIFY(screen);
        QCOMPARE(screen->oldPassword(), ruiPassword);
        // The rule is there before anything is typed.
        QVERIFY(screen->ruleLabel()->isVisible());
        QCOMPARE(screen->ruleLabel()->text(),
                 QStringLiteral("A palavra-passe tem de ter pelo menos 8 caracteres, com letras e algarismos, ser "
                                "diferente da actual e não conter o nome de utilizador."));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("first-login-rule")));
        QVERIFY(!hasLoader());
        QVERIFY(!screen->isConfirmationShown());
        QVERIFY(!screen->continueBtn()->isEnabled());
        QCOMPARE(screen->keyTextField()->echoMode(), QLineEdit::Password);
        QCOMPARE(screen->keyConfirmTextField()->echoMode(), QLineEdit::Password);
        QCOMPARE(screen->keyTextField()->placeholderText(), NVLocalized("ENTER_NEW_PASSWORD"));
    }

    // What the customer types, what they change after the confirmation, and what continue then sends.
    void rules_data()
    {
        // Rows stream their values in this column order. The three flags are separate because they
        // vary separately: a mismatch shows the confirmation and the error, while a later edit
        // shows the confirmation without an error and still sends nothing.
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("editFirst");
        QTest::addColumn<QString>("editConfirmation");
        QTest::addColumn<bool>("confirmationShown");
        QTest::addColumn<bool>("mismatchShown");
        QTest::addColumn<bool>("sent");

        // With nothing in the first field the confirmation never comes into view, so there is
        // nothing to compare and no error.
        QTest::newRow("empty first field") << ""
                                           << ""
                                           << ""
                                           << "" << false << false << false;
        QTest::newRow("mismatch") << newPassword << "Escolhida2026"
                                  << ""
                                  << "" << true << true << false;
        QTest::newRow("match") << newPassword << newPassword << ""
                               << "" << true << false << true;
        // The extra digit comes after the two texts matched, so they differ again and nothing may
        // be sent. mismatchShown is false because the error is read before that digit is typed.
        QTest::newRow("first field edited after a match") << newPassword << newPassword << "9"
                                                          << "" << true << false << false;
        QTest::newRow("confirmation edited after a match") << newPassword << newPassword << ""
                                                           << "9" << true << false << false;
    }

    // Types the pair, checks the screen, applies the edits, then presses continue. The order
    // matters because confirmationShown and mismatchShown describe the moment before the edits,
    // and sent the moment after them.
    void rules()
    {
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, editFirst);
        QFETCH(QString, editConfirmation);
        QFETCH(bool, confirmationShown);
        QFETCH(bool, mismatchShown);
        QFETCH(bool, sent);
        FirstLoginViewController *screen = firstLogin(*m_app, false);
        QVERIFY(screen);
        m_app->server().clearJournal();

        typeNewPassword(screen, password, confirmation);
        QCOMPARE(screen->isConfirmationShown(), confirmationShown);
        // A hidden confirmation is parked one screen width to the right of its place. On a screen
        // 400 wide it sits at x 430, and at x 30 once shown.
        QCOMPARE(screen->keyConfirmTextField()->x(), confirmationShown ? 30 : 30 + screen->width());
        // The error label is shown and hidden through its opacity, so only a full 1.0 counts as
        // shown.
        QCOMPARE(ViewEffect::alpha(screen->errorLabel()) == 1.0, mismatchShown);
        if (mismatchShown) {
            QCOMPARE(screen->errorLabel()->text(), NVLocalized("NEW_PASSWORD_ERROR_MESSAGE"));
            // A mismatch empties both fields, so the customer types the whole pair again instead
            // of mending one half.
            QVERIFY(screen->keyTextField()->text().isEmpty());
            QVERIFY(screen->keyConfirmTextField()->text().isEmpty());
        }
        // An empty edit types nothing, which lets all rows share these two lines.
        QTest::keyClicks(screen->keyTextField(), editFirst);
        QTest::keyClicks(screen->keyConfirmTextField(), editConfirmation);
        QCOMPARE(screen->continueBtn()->isEnabled(), sent);

        QTest::mouseClick(screen->continueBtn(), Qt::LeftButton);
        // Pressed whatever its state: only two equal texts go out.
        screen->continueBtnPressed();
        if (sent) {
            // The container appears once the customer is let in, so by then the request is in the
            // journal and its body can be read.
            QVERIFY(AppFixture::waitFor([&] { return container(*m_app) != nullptr; }));
            const SandboxRequest request = m_app->sandbox().last(modifyPasswordPath);
            QCOMPARE(request.json.value(u"newPassword").toString(), newPassword);
            QCOMPARE(request.json.value(u"oldPassword").toString(), ruiPassword);
        }
        // In the matching row continue is pressed twice, by the click and by the direct call, and
        // still exactly one request may go out.
        QCOMPARE(m_app->requestsTo(modifyPasswordPath), sent ? 1 : 0);
    }

    // The old password from the login is replaced with a wrong one, so the bank refuses a pair the
    // screen itself accepts. The refusal must cost neither the session nor the chance to try
    // again.
    void wrongOldPasswordKeepsTheSessionAndTheScreen()
    {
        FirstLoginViewController *screen = firstLogin(*m_app, false);
        QVERIFY(screen);
        screen->setOldPassword(QStringLiteral("Errada2024"));
        typeNewPassword(screen, newPassword, newPassword);
        QTest::mouseClick(screen->continueBtn(), Qt::LeftButton);

        AlertView *alert = waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alertTexts(alert).value(0), QStringLiteral("Erro"));
        QCOMPARE(alertTexts(alert).value(1), QStringLiteral("A palavra-passe actual não está correcta."));
        QVERIFY(waitForNoLoader());
        // Compares the pointer, so a new screen of the same type in its place would not pass.
        QCOMPARE(topScreen<FirstLoginViewController>(*m_app), screen);
        QVERIFY(NVSessionManager::sharedManager()->isSessionRunning());
        QVERIFY(screen->continueBtn()->isEnabled());
    }

    // A password the bank does not take is refused with the bank's rule, and the customer may choose again.
    void weakNewPasswordShowsTheBanksRule_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("no digits") << QStringLiteral("Escolhida");
        QTest::newRow("the user name") << rui;
        // Ten characters with letters and a digit meet the length and character parts of the rule,
        // which leaves the user name as the reason for refusal.
        QTest::newRow("holding the user name") << QStringLiteral("rui.tembe1");
    }
    void weakNewPasswordShowsTheBanksRule()
    {
        QFETCH(QString, password);
        FirstLoginViewController *screen = firstLogin(*m_app, false);
        QVERIFY(screen);
        // Both fields get the same text, so the screen's own comparison passes and the decision is
        // left to the bank.
        typeNewPassword(screen, password, password);
        QTest::mouseClick(screen->continueBtn(), Qt::LeftButton);

        AlertView *alert = waitForAlert();
        QVERIFY(alert);
        // The bank's sentence begins "A nova palavra-passe" and the screen's hint "A
        // palavra-passe", so a match here cannot come from the hint.
        QVERIFY2(alertTexts(alert).contains(QStringLiteral(
                     "A nova palavra-passe tem de ter pelo menos 8 caracteres, com letras e algarismos, ser "
                     "diferente da actual e não conter o nome de utilizador.")),
                 qPrintable(alertTexts(alert).join(u'|')));
        // The bank's words and the screen's hint under them spell alike, the app's way.
        const QStringList shown = alertTexts(alert) << screen->ruleLabel()->text();
        for (const auto &[name, pattern] : Orthography::reformedSpellings()) {
            // The Unicode option makes word classes and word boundaries in a pattern treat
            // accented letters as letters, which Portuguese text needs.
            const QRegularExpression reformed(pattern, QRegularExpression::UseUnicodePropertiesOption);
            for (const QString &text : shown)
                QVERIFY2(!reformed.match(text).hasMatch(),
                         qPrintable(QString::fromLatin1(name) + QStringLiteral(": ") + text));
        }
        QVERIFY(waitForNoLoader());
        QCOMPARE(topScreen<FirstLoginViewController>(*m_app), screen);
        // The bank still accepts the old password, so the refused one was not stored.
        QVERIFY(m_app->sandbox().bank().customer(rui)->password.matches(ruiPassword));
        QVERIFY(NVSessionManager::sharedManager()->isSessionRunning());
    }

    // A desktop customer sets the password with the keyboard alone: Return in the confirmation sends it as
    // Continuar does, and Tab goes on to Continuar once the two match. A confirmation Continuar does not take
    // keeps the keyboard rather than sending it round into the new password, where a Space would replace it.
    void theKeyboardAloneSetsThePassword_data()
    {
        // In the keys column \r is Return, \t is Tab, and a space presses the button that has the
        // focus.
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("sent");
        QTest::newRow("Return in the confirmation") << newPassword << "\r" << true;
        QTest::newRow("Tab to Continuar and Space") << newPassword << "\t " << true;
        QTest::newRow("Tab to Continuar and Return") << newPassword << "\t\r" << true;
        QTest::newRow("Tab on an empty confirmation, then Space") << ""
                                                                  << "\t " << false;
        QTest::newRow("Return on an empty confirmation") << ""
                                                         << "\r" << false;
        QTest::newRow("Tab on a mismatch, then Space") << "Escolhida2026"
                                                       << "\t " << false;
        QTest::newRow("Return on a mismatch") << "Escolhida2026"
                                              << "\r" << false;
    }
    void theKeyboardAloneSetsThePassword()
    {
        QFETCH(QString, confirmation);
        QFETCH(QString, keys);
        QFETCH(bool, sent);
        FirstLoginViewController *screen = firstLogin(*m_app, false);
        QVERIFY(screen);
        m_app->server().clearJournal();
        QTest::mouseClick(screen->keyTextField(), Qt::LeftButton);
        // Return in the first field brings in the confirmation and moves the focus there, as the
        // next line checks.
        pressKeys(newPassword + u'\r');
        QCOMPARE(QApplication::focusWidget(), screen->keyConfirmTextField());
        pressKeys(confirmation);
        // Where Tab should reach the button it is pressed by itself, so the focus can be checked
        // in between. It is then removed from keys: "\t\r" leaves "\r" for the press below.
        if (keys.startsWith(u'\t') && sent) {
            pressKeys(QStringLiteral("\t"));
            QCOMPARE(QApplication::focusWidget(), screen->continueBtn());
            keys.remove(0, 1);
        }
        pressKeys(keys);

        if (sent) {
            QVERIFY(AppFixture::waitFor([&] { return container(*m_app) != nullptr; }));
            QCOMPARE(m_app->sandbox().last(modifyPasswordPath).json.value(u"newPassword").toString(), newPassword);
        }
        // A count of 0 means something only when no request is still on its way.
        QVERIFY(AppFixture::waitForRequestsDone());
        QCOMPARE(m_app->requestsTo(modifyPasswordPath), sent ? 1 : 0);
        // After a success the container has taken over, and the checks below concern a screen the
        // customer is still on.
        if (sent)
            return;
        QVERIFY(QApplication::focusWidget() != screen->keyTextField());
        // The new password as typed, or emptied with the mismatch: never a blank in its place.
        QCOMPARE(screen->keyTextField()->text(), confirmation.isEmpty() ? newPassword : QString());
        // An empty confirmation is not reported as a mismatch; only a differing one brings up the
        // error.
        QCOMPARE(ViewEffect::alpha(screen->errorLabel()) == 1.0, !confirmation.isEmpty());
        QVERIFY(!screen->continueBtn()->isEnabled());
    }

    // Going back abandons the password change, so the session must end on both sides: one logout
    // reaches the bank, the client drops its session, and no password request is sent.
    void backButtonLogsOut()
    {
        FirstLoginViewController *screen = firstLogin(*m_app, false);
        QVERIFY(screen);
        m_app->server().clearJournal();
        QToolButton *back = barButton(*m_app, QString());
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);

        QVERIFY(AppFixture::waitFor([&] { return loginScreen(*m_app) != nullptr; }));
        // The login screen may show before the logout arrives, so the request is awaited
        // separately.
        QVERIFY(AppFixture::waitFor([&] { return logoutsSent() == 1; }));
        QVERIFY(!SessionCalls::shared()->session());
        QVERIFY(!NVSessionManager::sharedManager()->isSessionRunning());
        QVERIFY(SandboxFixture::sessionToken().isEmpty());
        QCOMPARE(m_app->requestsTo(modifyPasswordPath), 0);
    }
};

NORVIK_TEST_MAIN(TestFirstLoginViewController)
} // namespace TestFirstLoginViewControllerScope
#include "TestFirstLoginViewController.moc"
