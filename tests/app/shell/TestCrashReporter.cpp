/*
 * Runs a separate program that crashes, since a crash in this process would end the test itself,
 * then reads the report left on disk. Each data row names a way to crash and the first line it
 * must produce. The report must be closed to other users, hold exactly three lines and nowhere
 * contain the token.
 */
#include "support/TestRegistry.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace TestCrashReporterScope {

// The crash report of a program that crashes while it holds a device token.
class TestCrashReporter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reportOfACrash_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("signal") << "signal"
                                << "crash: SIGSEGV (signal 11)";
        QTest::newRow("uncaught exception") << "exception"
                                            << "crash: uncaught exception";
    }
    void reportOfACrash()
    {
        QFETCH(QString, how);
        QFETCH(QString, firstLine);
        QTemporaryDir data;
        QVERIFY(data.isValid());
        // The child also puts this token in its exception's message, so a report that copied that
        // message would fail the last check.
        const QString token = QStringLiteral("d3v1c3t0k3nd3v1c3t0k3n");
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Qt takes the data location from this variable on Linux, which keeps the report inside
        // the temporary directory.
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        child.setProcessEnvironment(environment);
        child.start(QStringLiteral(CRASH_CHILD_PATH), {how, token});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        QFile report(data.filePath(QStringLiteral("Norvik/Norvik/crash-report.txt")));
        QVERIFY(report.open(QIODevice::ReadOnly));
        // The owner's bits are left out of the mask: mode 0600 gives an empty result and passes,
        // 0640 leaves ReadGroup and fails.
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(QFileInfo(report).permissions() & others, QFileDevice::Permissions());
        // Skipping empty parts keeps a closing newline from counting as a fourth line.
        const QStringList lines = QString::fromUtf8(report.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], firstLine);
        QVERIFY(lines[1].startsWith(QStringLiteral("time: ")));
        // The prefix "time: " is six characters, so "time: 1700000000 x" yields 1700000000. Text
        // that is no number yields 0, which fails the 600-second check below.
        const qint64 seconds = lines[1].mid(6).section(u' ', 0, 0).toLongLong();
        QVERIFY(qAbs(seconds - QDateTime::currentSecsSinceEpoch()) < 600);
        QCOMPARE(lines[2], QStringLiteral("version: Norvik 1.0.0"));
        QVERIFY(!lines.join(u'\n').contains(token));
    }
};

NORVIK_TEST_GUILESS_MAIN(TestCrashReporter)
} // namespace TestCrashReporterScope
#include "TestCrashReporter.moc"
