/*
 * Runs the timeout lookup against a real environment variable and a real settings store. Each row
 * sets NORVIK_TIMEOUT and, if it has one, the "timeout" setting, then compares the milliseconds
 * that fromApplication() gives. Both sources outlive a row, so cleanup() has to empty them before
 * the next one.
 */
#include "client/core/ServiceConfiguration.h"
#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

namespace TestServiceConfigurationScope {

// How long a call may wait for the bank, as the app's configuration says it: the environment before the settings,
// seconds as a decimal, and the client's own timeout (0) when nothing, or nothing that makes sense, is configured.
class TestServiceConfiguration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // A QSettings made without arguments picks its store by this name, so it is set before any
        // row runs. cleanup() clears that whole store.
        QCoreApplication::setOrganizationName(QStringLiteral("NorvikTests"));
    }

    void cleanup()
    {
        // Without this, the 2.5 left by "the environment first" would still be configured in "not
        // a number", which expects no setting.
        qunsetenv("NORVIK_TIMEOUT");
        QSettings().clear();
    }

    void theTimeoutIsReadInSeconds_data()
    {
        QTest::addColumn<QByteArray>("environment");
        QTest::addColumn<QVariant>("setting");
        QTest::addColumn<int>("milliseconds");
        QTest::newRow("none") << QByteArray() << QVariant() << 0;
        QTest::newRow("whole seconds") << QByteArray("90") << QVariant() << 90'000;
        QTest::newRow("a fraction") << QByteArray("1.5") << QVariant() << 1'500;
        QTest::newRow("the settings, a number") << QByteArray() << QVariant(2.5) << 2'500;
        QTest::newRow("the settings, a text") << QByteArray() << QVariant(QStringLiteral("30")) << 30'000;
        QTest::newRow("the environment first") << QByteArray("3") << QVariant(2.5) << 3'000;
        QTest::newRow("not a number") << QByteArray("soon") << QVariant() << 0;
        QTest::newRow("none at all") << QByteArray("0") << QVariant() << 0;
        QTest::newRow("below none") << QByteArray("-2") << QVariant() << 0;
        // 1e12 seconds is 1e15 milliseconds, far more than an int holds, so the client's own
        // timeout is expected.
        QTest::newRow("past any wait") << QByteArray("1e12") << QVariant() << 0;
    }
    void theTimeoutIsReadInSeconds()
    {
        QFETCH(QByteArray, environment);
        QFETCH(QVariant, setting);
        QFETCH(int, milliseconds);
        qputenv("NORVIK_TIMEOUT", environment);
        if (setting.isValid())
            QSettings().setValue(QStringLiteral("timeout"), setting);
        // The expected warning must be announced before the call, and the test fails if it never
        // comes. That covers "soon", "0", "-2" and "1e12"; the "none" row also expects 0 but has
        // nothing to warn about.
        if (milliseconds == 0 && !environment.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not a number of seconds")));
        QCOMPARE(ServiceConfiguration::fromApplication().timeoutMilliseconds, milliseconds);
    }
};

NORVIK_TEST_MAIN(TestServiceConfiguration)
} // namespace TestServiceConfigurationScope
#include "TestServiceConfiguration.moc"
