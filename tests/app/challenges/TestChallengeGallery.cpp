/*
 * Brings the challenge screens into chosen states and saves a picture of the window in each state.
 * Screens are reached in two ways: by a login that the sandbox bank challenges, or by building a
 * screen around a bare question and putting it on the login stack. The test then taps or types
 * part of an answer, which decides what the picture shows. The checks cover little beyond reaching
 * the state and saving the picture. The alert tests also wait for the alert before the picture is
 * taken.
 */
#include "app/challenges/AuthKeyViewController.h"
#include "app/challenges/MatrixViewController.h"
#include "app/challenges/OkChallengeViewController.h"
#include "app/challenges/SMSViewController.h"
#include "client/core/ChallengeWrapper.h"
#include "platform/views/NavigationController.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxBank.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/ZELUIButton.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace TestChallengeGalleryScope {

using namespace DemoCustomers;

using namespace LoginDriver;

// Pictures of the challenge screens, to be looked at (support/Screenshots.h): each screen pushed on the login stack and
// presented, and the alerts of a wrong answer at login.
class TestChallengeGallery : public AppTestCase
{
    Q_OBJECT

    NavigationController *loginStack() const
    {
        return qobject_cast<NavigationController *>(m_app->window()->rootViewController());
    }

    // Gives the challenge screen that the login brought up, or null if the wait ran out or another
    // screen is on top. The wait's own result is dropped, so callers check the pointer.
    template <class Screen>
    Screen *challengeAtLogin(int typeId)
    {
        // The bank must know the challenge before the login is submitted, as the login request is
        // what triggers it.
        m_app->sandbox().bank().setLoginChallenge(maria, typeId);
        submitLogin(loginScreen(*m_app), maria, mariaPassword, false);
        AppFixture::waitFor([&] { return qobject_cast<Screen *>(loginStack()->topViewController()) != nullptr; });
        // Focus goes to the active window only.
        QApplication::setActiveWindow(m_app->window());
        return qobject_cast<Screen *>(loginStack()->topViewController());
    }

    // A screen with the question, shown without a call behind it.
    template <class Screen>
    Screen *withQuestion(const QString &question)
    {
        // The wrapper carries a question and nothing else is set: no service and no success or
        // failure block. Use it for states that send no answer.
        auto *screen = new Screen;
        auto wrapper = std::make_shared<ChallengeWrapper>();
        wrapper->question = question;
        screen->setWrapper(wrapper);
        return screen;
    }

    static void typeIntoFocus(const QString &keys)
    {
        // The focused widget is looked up again for each key, because a digit moves the focus on
        // to the next SMS box.
        for (const QChar key : keys)
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
    }

private Q_SLOTS:
    void confirmation()
    {
        QVERIFY(challengeAtLogin<OkChallengeViewController>(1));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("challenge-ok")));
    }

    // Three digits and no press of the validate button, so the screen stays with half of its boxes
    // filled.
    void smsWithSomeDigits()
    {
        auto *screen = challengeAtLogin<SMSViewController>(2);
        QVERIFY(screen);
        QTest::mouseClick(screen->textFields().constFirst(), Qt::LeftButton);
        typeIntoFocus(QStringLiteral("482"));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("challenge-sms-digits")));
    }

    // Two of the three values, since a third would complete the entry.
    void matrixWithTwoValues()
    {
        auto *screen = withQuestion<MatrixViewController>(QStringLiteral("C5,A1,H8"));
        loginStack()->pushViewController(screen, false);
        tapKeys(screen->keyPad(), QStringLiteral("47"));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("challenge-matrix-two-values")));
    }

    void matrixPresented()
    {
        auto *screen = withQuestion<MatrixViewController>(QStringLiteral("B2,G7,D4"));
        loginStack()->presentViewController(screen, false);
        tapKeys(screen->keyPad(), QStringLiteral("5"));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("challenge-matrix-presented")));
    }

    void keyPositions()
    {
        auto *screen = withQuestion<AuthKeyViewController>(QStringLiteral("3,5,7"));
        loginStack()->pushViewController(screen, false);
        tapKeys(screen->keyPad(), QStringLiteral("8"));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("challenge-key-positions")));
    }

    void keyQuestionWithoutThreePositions()
    {
        loginStack()->pushViewController(withQuestion<AuthKeyViewController>(QStringLiteral("3,5")), false);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("challenge-key-bad-question")));
    }

    // The 0 comes last: 1 and 2 are taken, and the entry completed by 0 brings up the alert.
    void matrixZeroRefused()
    {
        auto *screen = withQuestion<MatrixViewController>(QStringLiteral("C5,A1,H8"));
        loginStack()->pushViewController(screen, false);
        tapKeys(screen->keyPad(), QStringLiteral("120"));
        QVERIFY(waitForAlert());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("challenge-matrix-zero-refused")));
    }

    // A wrong answer: the challenge's own alert, and no second one from the login under it.
    void wrongAnswerAlerts()
    {
        auto *screen = challengeAtLogin<SMSViewController>(2);
        QVERIFY(screen);
        QTest::mouseClick(screen->textFields().constFirst(), Qt::LeftButton);
        typeIntoFocus(QStringLiteral("111111"));
        QTest::mouseClick(screen->validateSMSBtn(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([] { return alerts().size() == 1; }));
        // The count is taken again once the app is quiet, so that a late second alert would fail
        // the test.
        QVERIFY(m_app->waitUntilQuiet());
        QCOMPARE(alerts().size(), 1);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("challenge-wrong-answer")));
    }
};

NORVIK_TEST_MAIN(TestChallengeGallery)
} // namespace TestChallengeGalleryScope
#include "TestChallengeGallery.moc"
