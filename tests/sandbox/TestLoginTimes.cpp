// What the time of a login's answer tells, through HTTPS as the app calls: nothing of which names are customers',
// nor of whose password was read from the saved state and whose was changed in this run.
#include "SandboxHttpsBank.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxStateFile.h"
#include "support/DemoCustomers.h"
#include "support/TestRegistry.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <vector>

namespace TestLoginTimesScope {

using namespace DemoCustomers;
const QString changedPassword = QStringLiteral("Mudada2025");

double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + qsizetype(values.size() / 2), values.end());
    return values[values.size() / 2];
}

class TestLoginTimes : public QObject
{
    Q_OBJECT

    SandboxHttpsBank m_stand;
    int m_unknownNames = 0;

    // The login's milliseconds; its wrong tries forgotten, so that no lock answers in place of the check.
    double loginMs(const QString &username, const QString &password, int status)
    {
        QElapsedTimer timer;
        timer.start();
        const SandboxHttps::Answer answer = m_stand.logIn(username, password);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        m_stand.bank().passwordLock(username).succeed(username);
        return answer.status == status ? ms : -1;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_stand.listen()); }

    // As after a restart on a saved state, whose passwords are digests; then Maria changes hers in this run.
    void init()
    {
        m_stand.reset(maria);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("state.json"));
        const std::shared_ptr<SandboxBank> bank(&m_stand.bank(), [](SandboxBank *) {});
        SandboxStateFile(path, bank).saveIfChanged();
        m_stand.bank().reset();
        QVERIFY(SandboxStateFile(path, bank).load());
        m_stand.useSession(m_stand.bank().openSession(maria).token);
        QCOMPARE(m_stand
                     .call("POST", QStringLiteral("authentication/modifyPassword"),
                           {{QStringLiteral("oldPassword"), mariaPassword},
                            {QStringLiteral("newPassword"), changedPassword}})
                     .code(),
                 QStringLiteral("ok"));
    }

    void answersTakeTheTimeOfAnUnknownName_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("status");
        QTest::newRow("a name of a customer, a wrong password") << rui << QStringLiteral("Errada2024") << 401;
        QTest::newRow("a password changed in this run, a wrong one") << maria << QStringLiteral("Errada2024") << 401;
        QTest::newRow("a password changed in this run, the right one") << maria << changedPassword << 200;
    }

    // Each login's median against an unknown name's, taken in turns: within 1.5x either way in one of five rounds.
    void answersTakeTheTimeOfAnUnknownName()
    {
        QFETCH(QString, username);
        QFETCH(QString, password);
        QFETCH(int, status);
        // A load spike can slow one side of a round; a leak slows the same side in every round.
        QString rounds;
        for (int round = 0; round < 5; ++round) {
            std::vector<double> known;
            std::vector<double> unknown;
            for (int i = 0; i < 15; ++i) {
                known.push_back(loginMs(username, password, status));
                unknown.push_back(
                    loginMs(QStringLiteral("ninguem.%1").arg(++m_unknownNames), QStringLiteral("Errada2024"), 401));
            }
            QVERIFY(*std::min_element(known.cbegin(), known.cend()) >= 0);
            QVERIFY(*std::min_element(unknown.cbegin(), unknown.cend()) >= 0);
            const double ratio = median(known) / median(unknown);
            if (ratio <= 1.5 && ratio >= 1 / 1.5)
                return;
            rounds += QStringLiteral(" %1 ms against %2 ms;").arg(median(known)).arg(median(unknown));
        }
        QFAIL(qPrintable(QStringLiteral("no round within 1.5x:") + rounds));
    }
};

NORVIK_TEST_MAIN(TestLoginTimes)
} // namespace TestLoginTimesScope
#include "TestLoginTimes.moc"
