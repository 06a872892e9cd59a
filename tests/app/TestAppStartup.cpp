/*
 * Checks how the app starts: its names set, the secure store read, the window shown, a bad server
 * address or pinned file refused with an alert, and the session's seconds put right after time in
 * the background. Several tests act on the fixture's running app, m_app, and restart it where the
 * configuration or the remembered device matters. The configuration goes in through environment
 * variables, so they are set before the restart and stay set until the child process has run too.
 * A _data slot fills the rows that the test of the same name fetches by column name.
 */
#include "app/AppStartup.h"
#include "app/session/NVSessionManager.h"
#include "app/shell/AppDelegate.h"
#include "client/session/MemorySecureStore.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "client/session/TokenManager.h"
#include "platform/NVLocalized.h"
#include "platform/views/AlertView.h"
#include "platform/views/Application.h"
#include "platform/views/NavigationBar.h"
#include "platform/views/ViewController.h"
#include "platform/views/Window.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/ExpiryDriver.h"
#include "support/LoginDriver.h"
#include "support/ManualSessionClock.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace TestAppStartupScope {

// Sets an environment variable for one scope.
class ScopedEnvironment
{
public:
    // The old value is read before the new one is written, as the member initialisers run ahead of
    // the body. Only the pointer to the name is kept, so the name must outlive the object, as a
    // string literal does.
    ScopedEnvironment(const char *name, const QByteArray &value) : m_name(name), m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnvironment() { qputenv(m_name, m_old); }

private:
    const char *m_name;
    QByteArray m_old;
};

// The start-up that main, the tests and the cold-start benchmark share.
class TestAppStartup : public AppTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void namesTheApplication()
    {
        // The organisation name is part of where a default QSettings keeps its values, so the
        // earlier one is put back for the tests that follow.
        const QString organisation = QCoreApplication::organizationName();
        AppStartup::setApplicationNames();
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Norvik"));
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Norvik"));
        QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Norvik"));
        QCoreApplication::setOrganizationName(organisation);
    }

    void readsTheStoreAndShowsTheWindow()
    {
        auto store = std::make_shared<MemorySecureStore>();
        store->write(TokenManager::tokenKey, QStringLiteral("device-token"));

        const std::unique_ptr<Window> window = AppStartup::start(store);

        QCOMPARE(TokenManager::token(), QStringLiteral("device-token"));
        QCOMPARE(Window::keyWindow(), window.get());
        QVERIFY(window->isVisible());
        QVERIFY(window->rootViewController());
        QVERIFY(window->rootViewController()->isAppearing());
    }

    void restartKeepsTheRememberedDevice()
    {
        TokenManager::setToken(QStringLiteral("remembered"));
        // A QPointer turns null when its object is destroyed, which shows that the restart dropped
        // the old window instead of adding another.
        const QPointer<Window> first = m_app->window();

        m_app->restart();

        QVERIFY(!first);
        QCOMPARE(Window::keyWindow(), m_app->window());
        QCOMPARE(TokenManager::token(), QStringLiteral("remembered"));
    }

    void barItemsAreWhite() { QCOMPARE(NavigationBar::appearance().tintColor, QColor(Qt::white)); }

    void refusedConfiguration_data()
    {
        QTest::addColumn<QByteArray>("baseUrl");
        QTest::addColumn<QByteArray>("certificate"); // the pinned file's content; none: the stand-in's own
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("reason"); // %1: the pinned file
        QTest::addColumn<QString>("shot");
        // The heading is a key, looked up by the test; the reason is the text itself, or a pattern
        // for the file's path.
        QTest::newRow("http") << QByteArray("http") << QByteArray() << "STARTUP_CONFIGURATION_ERROR"
                              << "The server address must use https."
                              << "startup-http-refused";
        QTest::newRow("none") << QByteArray() << QByteArray() << "STARTUP_CONFIGURATION_ERROR"
                              << "No server address is configured."
                              << "";
        QTest::newRow("a pinned file that is no certificate")
            << QByteArray("https") << QByteArray("-----BEGIN NOTHING-----\nnot a certificate\n")
            << "STARTUP_CERTIFICATES_ERROR" << NVLocalized("Configuration.Certificates.NotACertificate")
            << "startup-pinned-file-refused";
    }
    void refusedConfiguration()
    {
        QFETCH(QByteArray, baseUrl);
        QFETCH(QByteArray, certificate);
        QFETCH(QString, heading);
        QFETCH(QString, reason);
        QFETCH(QString, shot);
        // The test server's own address with another scheme: host and port stay right, so the
        // scheme alone can be the cause of the refusal.
        QUrl url = m_app->server().baseUrl();
        url.setScheme(QString::fromLatin1(baseUrl));
        const ScopedEnvironment environment("NORVIK_BASE_URL", baseUrl.isEmpty() ? QByteArray() : url.toEncoded());
        QTemporaryDir folder;
        const QString pinned = folder.filePath(QStringLiteral("bank-ca.pem"));
        QFile file(pinned);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(certificate);
        file.close();
        // With no certificate in the row the variable gets the value it already has, so the
        // pinning set up for the run stays in force.
        const ScopedEnvironment pinning("NORVIK_PINNED_CERTIFICATES",
                                        certificate.isEmpty() ? qgetenv("NORVIK_PINNED_CERTIFICATES")
                                                              : pinned.toUtf8());
        if (reason.contains(u"%1"))
            reason = reason.arg(pinned);
        m_app->restart();

        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(LoginDriver::alertTexts(alert),
                 (QStringList{NVLocalized("ERROR"), NVLocalized(qPrintable(heading)) + "\n\n" + reason}));
        QVERIFY(!LoginDriver::loginScreen(*m_app));
        if (!shot.isEmpty())
            QVERIFY(saveScreenshot(m_app->window(), shot));
        // An empty journal shows that the refusal came before a request reached the server.
        QVERIFY(m_app->server().journal().isEmpty());

        // In a process of its own, OK quits with a status that says it failed.
        QTemporaryDir settings;
        QProcess child;
        // Read while both scoped variables are set, so the child meets the same refused
        // configuration. The settings folder of its own keeps it apart from this run's stored
        // settings.
        QProcessEnvironment childEnvironment = QProcessEnvironment::systemEnvironment();
        childEnvironment.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.path());
        child.setProcessEnvironment(childEnvironment);
        child.start(QStringLiteral(STARTUP_CHILD_PATH));
        QVERIFY(child.waitForFinished(60000));
        // A crash would give CrashExit, and a child that finds no alert exits with 0.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), AppStartup::configurationExitStatus);
        QVERIFY(QString::fromUtf8(child.readAllStandardOutput()).contains(reason));
        QVERIFY(m_app->server().journal().isEmpty());
    }

    void foregroundCorrection_data()
    {
        QTest::addColumn<qint64>("secondsLeft");
        QTest::addColumn<double>("secondsAway"); // negative: no earlier resign
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<bool>("expiryAlert");
        // 300 - 120.7 is 179.3, expected as 179, and 5 - 20.2 is -15.2, expected as -15. Cutting
        // 120.7 down to 120 before subtracting would give 180 and fail.
        QTest::newRow("120.7 s away") << qint64(300) << 120.7 << qint64(179) << false;
        QTest::newRow("20.2 s away from 5 s") << qint64(5) << 20.2 << qint64(-15) << true;
        QTest::newRow("no earlier resign") << qint64(300) << -1.0 << qint64(300) << false;
    }
    void foregroundCorrection()
    {
        QFETCH(qint64, secondsLeft);
        QFETCH(double, secondsAway);
        QFETCH(qint64, expected);
        QFETCH(bool, expiryAlert);
        QVERIFY(LoginDriver::logIn(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword));
        NVSessionManager *session = NVSessionManager::sharedManager();
        QVERIFY(m_app->secondsLeftFromTheBank(secondsLeft));
        Application *application = Application::sharedApplication();
        auto *delegate = dynamic_cast<AppDelegate *>(application->delegate());
        QVERIFY(delegate);

        // Turning inactive stamps the date, so the wanted time away can be written only after it;
        // the return to Active then works from the changed stamp.
        application->setState(Application::State::Inactive);
        QVERIFY(delegate->timestampDate().isValid());
        // An invalid date stands for no earlier resign, and the seconds left must then stay as
        // they were.
        delegate->setTimestampDate(
            secondsAway < 0 ? QDateTime() : QDateTime::currentDateTimeUtc().addMSecs(-qint64(secondsAway * 1000)));
        application->setState(Application::State::Background);
        application->setState(Application::State::Active);

        QCOMPARE(SessionCalls::shared()->session()->secondsLeft(), expected);
        QCOMPARE(ExpiryDriver::alert() != nullptr, expiryAlert);
        QCOMPARE(session->isSessionRunning(), !expiryAlert);
    }
};

NORVIK_TEST_MAIN(TestAppStartup)
} // namespace TestAppStartupScope
#include "TestAppStartup.moc"
