// The lock that too many wrong challenge answers put on a customer's challenges, through HTTPS as the app calls:
// what it locks, what its refusal says, and when it ends.
#include "SandboxHttpsBank.h"
#include "sandbox/SandboxBank.h"
#include "support/DemoCustomers.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace TestChallengeLockScope {

using Reply = SandboxHttps::Answer;

using namespace DemoCustomers;
const QString lockedCode = QStringLiteral("max_tries_wrong_challenge");

QString lockMessage(const QString &when)
{
    return QStringLiteral("Excedeu o número de tentativas. As operações que pedem código de confirmação estão "
                          "bloqueadas; pode tentar de novo a partir das ")
        + when + u'.';
}

// What a login that asks for a code is told while the codes are locked.
QString loginLockMessage(const QString &when)
{
    return QStringLiteral("Excedeu o número de tentativas. A entrada pede um código de confirmação, e os códigos "
                          "estão bloqueados; pode tentar de novo a partir das ")
        + when + u'.';
}

class TestChallengeLock : public QObject
{
    Q_OBJECT

    SandboxHttpsBank m_stand;

    // From Maria's current account; above 50.000,00 it is challenged by SMS.
    Reply transfer(const QString &amount)
    {
        return m_stand.call("POST", QStringLiteral("transfers"),
                            {{QStringLiteral("type"), 1},
                             {QStringLiteral("originAccount"), QStringLiteral("A1001")},
                             {QStringLiteral("genericDestination"), QStringLiteral("00012345678902")},
                             {QStringLiteral("amount"), amount}});
    }

    Reply answer(const QString &challengeId, const QString &response)
    {
        return m_stand.call(
            "POST", QStringLiteral("challenge"),
            {{QStringLiteral("challengeId"), challengeId}, {QStringLiteral("challengeResponse"), response}});
    }

    Reply login() { return m_stand.logIn(maria, mariaPassword); }

    // Wrong SMS codes to challenged transfers until the limit; the last reply.
    Reply lock()
    {
        // One challenge answered wrongly each time: a customer has only a few challenges waiting at once.
        const QString id = transfer(QStringLiteral("60000")).challengeId();
        Reply last;
        for (int tries = 0; tries < SandboxChallenges::maxTries; ++tries)
            last = answer(id, QStringLiteral("000000"));
        return last;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_stand.listen()); }

    void init() { m_stand.reset(maria); }

    // The refusal names the time from which a try works again, never earlier than the lock's end.
    void refusalSaysFromWhen_data()
    {
        QTest::addColumn<QTime>("start");
        QTest::addColumn<int>("lockSeconds");
        QTest::addColumn<QString>("when");
        QTest::newRow("a bank's lock, on the minute") << QTime(14, 20) << 900 << "14:35";
        QTest::newRow("a short lock, rounded up") << QTime(14, 20, 10) << 120 << "14:23";
        QTest::newRow("ending tomorrow") << QTime(23, 55, 30) << 900 << "00:11 de 17-12-2026";
    }
    void refusalSaysFromWhen()
    {
        QFETCH(QTime, start);
        QFETCH(int, lockSeconds);
        QFETCH(QString, when);
        m_stand.bank().sessions().stopClock(QDateTime(QDate(2026, 12, 16), start));
        m_stand.useSession(m_stand.bank().openSession(maria).token);
        m_stand.bank().challenges().setLockSeconds(lockSeconds);
        m_stand.bank().setLoginChallenge(maria, 2);
        const Reply locked = lock();
        QCOMPARE(locked.status, 403);
        QCOMPARE(locked.code(), lockedCode);
        QCOMPARE(locked.message(), lockMessage(when));

        // No code is asked for while the lock holds: a challenged transfer and a challenged login are refused up
        // front, each saying what it is that cannot go on.
        const QList<std::pair<Reply, QString>> refusals{{transfer(QStringLiteral("60000")), lockMessage(when)},
                                                        {login(), loginLockMessage(when)}};
        for (const auto &[refused, message] : refusals) {
            QCOMPARE(refused.status, 403);
            QCOMPARE(refused.code(), lockedCode);
            QCOMPARE(refused.message(), message);
            QVERIFY(!refused.body.contains(u"challenge"));
        }
    }

    // Wrong answers to a login's challenge lock the codes too, and the refusal says that the login is what failed.
    void loginChallengeLockSaysTheLogin()
    {
        m_stand.bank().sessions().stopClock(QDateTime(QDate(2026, 12, 16), QTime(14, 20)));
        m_stand.bank().setLoginChallenge(maria, 3);
        const Reply challenged = login();
        QCOMPARE(challenged.code(), QStringLiteral("challenge_required"));
        Reply last;
        for (int tries = 0; tries < SandboxChallenges::maxTries; ++tries)
            last = answer(challenged.challengeId(), QStringLiteral("x,x,x"));
        QCOMPARE(last.status, 403);
        QCOMPARE(last.code(), lockedCode);
        QCOMPARE(last.message(), loginLockMessage(QStringLiteral("14:35")));
        QCOMPARE(login().message(), loginLockMessage(QStringLiteral("14:35")));
        QCOMPARE(transfer(QStringLiteral("60000")).message(), lockMessage(QStringLiteral("14:35")));
    }

    // The lock ends after its time, with every try back; what asks for no code is never locked.
    void lockEndsAfterItsTime()
    {
        m_stand.bank().challenges().setLockSeconds(120);
        QCOMPARE(lock().code(), lockedCode);
        m_stand.bank().sessions().advanceClock(119);
        QCOMPARE(transfer(QStringLiteral("60000")).code(), lockedCode);
        QCOMPARE(transfer(QStringLiteral("10")).status, 200);

        m_stand.bank().sessions().advanceClock(1);
        const Reply challenged = transfer(QStringLiteral("60000"));
        QCOMPARE(challenged.code(), QStringLiteral("challenge_required"));
        QCOMPARE(answer(challenged.challengeId(), QStringLiteral("000000")).code(), QStringLiteral("wrong_challenge"));
        const QString right = m_stand.bank().challenges().expectedAnswer(challenged.challengeId());
        QCOMPARE(answer(challenged.challengeId(), right).status, 200);
    }

    // A challenge issued before the lock takes no answer once it holds, not even the right one.
    void challengeIssuedBeforeTheLockIsRefused()
    {
        const Reply earlier = transfer(QStringLiteral("60000"));
        QCOMPARE(earlier.code(), QStringLiteral("challenge_required"));
        QCOMPARE(lock().code(), lockedCode);
        const Reply refused =
            answer(earlier.challengeId(), m_stand.bank().challenges().expectedAnswer(earlier.challengeId()));
        QCOMPARE(refused.status, 403);
        QCOMPARE(refused.code(), lockedCode);
    }

    // At the login the lock is said instead of sending a code that cannot work; a confirmation, which has no code
    // to guess, still comes; a wrong password is still said as such.
    void loginWhileLocked_data()
    {
        QTest::addColumn<int>("typeId");
        QTest::addColumn<QString>("code");
        QTest::newRow("SMS code") << 2 << lockedCode;
        QTest::newRow("matrix card") << 3 << lockedCode;
        QTest::newRow("authentication key") << 5 << lockedCode;
        QTest::newRow("confirmation") << 1 << "challenge_required";
    }
    void loginWhileLocked()
    {
        QFETCH(int, typeId);
        QFETCH(QString, code);
        m_stand.bank().setLoginChallenge(maria, typeId);
        QCOMPARE(lock().code(), lockedCode);
        QCOMPARE(login().code(), code);
        const Reply wrongPassword = m_stand.logIn(maria, QStringLiteral("wrong"));
        QCOMPARE(wrongPassword.code(), QStringLiteral("invalid_password"));
        m_stand.bank().sessions().advanceClock(SandboxChallenges::defaultLockSeconds);
        QCOMPARE(login().code(), QStringLiteral("challenge_required"));
    }
};

NORVIK_TEST_MAIN(TestChallengeLock)
} // namespace TestChallengeLockScope
#include "TestChallengeLock.moc"
