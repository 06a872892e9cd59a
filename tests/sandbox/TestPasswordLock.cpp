// The lock that wrong passwords put on a user name, through HTTPS as the app calls: what it locks, what its refusal
// says, and when it ends.
#include "SandboxHttpsBank.h"
#include "sandbox/SandboxBank.h"
#include "support/DemoCustomers.h"
#include "support/TestRegistry.h"

#include <QCryptographicHash>
#include <QTest>

namespace TestPasswordLockScope {

using Reply = SandboxHttps::Answer;

using namespace DemoCustomers;
const QString pin = QStringLiteral("112233");
const QString vendorIdentifier = QStringLiteral("d1");
const QString lockedCode = QStringLiteral("max_tries_invalid_password");

QString lockMessage(const QString &when)
{
    return QStringLiteral("Excedeu o número de tentativas. O acesso foi bloqueado; pode tentar de novo a partir das ")
        + when + u'.';
}

class TestPasswordLock : public QObject
{
    Q_OBJECT

    SandboxHttpsBank m_stand;
    qint64 m_nonce = 0;

    // Wrong passwords until the limit; the last reply.
    Reply lock(const QString &username)
    {
        Reply last;
        for (int tries = 0; tries < SandboxBank::maxPasswordTries; ++tries)
            last = m_stand.logIn(username, QStringLiteral("Errada2024"));
        return last;
    }

    // Maria's device remembered with a PIN, as the app associates it; its remember-me token.
    QString associate()
    {
        return m_stand
            .call("POST", QStringLiteral("authentication/associateDevice"),
                  {{QStringLiteral("password"), mariaPassword},
                   {QStringLiteral("pin"), pin},
                   {QStringLiteral("deviceIdentifier"), vendorIdentifier},
                   {QStringLiteral("nonce"), ++m_nonce}})
            .data()
            .value(u"rememberMeToken")
            .toString();
    }

    // The device's logins: by PIN, and by remember-me token with the PIN as its password.
    QList<Reply> deviceLogins(const QString &token)
    {
        const QString deviceId = QString::fromLatin1(
            QCryptographicHash::hash(vendorIdentifier.toUtf8(), QCryptographicHash::Sha256).toHex());
        return {m_stand.call("POST", QStringLiteral("authentication/loginWithPIN"),
                             {{QStringLiteral("deviceToken"), token},
                              {QStringLiteral("deviceIdentifier"), vendorIdentifier},
                              {QStringLiteral("pin"), pin},
                              {QStringLiteral("nonce"), ++m_nonce}}),
                m_stand.call("POST", QStringLiteral("authentication/rememberMeLogin"),
                             {{QStringLiteral("token"), token},
                              {QStringLiteral("deviceId"), deviceId},
                              {QStringLiteral("password"), pin}})};
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_stand.listen()); }

    void init() { m_stand.reset(maria); }

    // The refusal names the time from which a try works again, never earlier than the lock's end; a customer's
    // name and a name of no customer read the same.
    void refusalSaysFromWhen_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QTime>("start");
        QTest::addColumn<int>("lockSeconds");
        QTest::addColumn<QString>("when");
        for (const QString &username : {maria, QStringLiteral("ninguem")}) {
            const QByteArray name = username.toUtf8();
            QTest::addRow("%s: a bank's lock, on the minute", name.constData())
                << username << QTime(14, 20) << 900 << "14:35";
            QTest::addRow("%s: a short lock, rounded up", name.constData())
                << username << QTime(14, 20, 10) << 120 << "14:23";
            QTest::addRow("%s: ending tomorrow", name.constData())
                << username << QTime(23, 55, 30) << 900 << "00:11 de 17-12-2026";
        }
    }
    void refusalSaysFromWhen()
    {
        QFETCH(QString, username);
        QFETCH(QTime, start);
        QFETCH(int, lockSeconds);
        QFETCH(QString, when);
        m_stand.bank().sessions().stopClock(QDateTime(QDate(2026, 12, 16), start));
        m_stand.bank().setPasswordLockSeconds(lockSeconds);
        for (const Reply &locked : {lock(username), m_stand.logIn(username, mariaPassword)}) {
            QCOMPARE(locked.status, 401);
            QCOMPARE(locked.code(), lockedCode);
            QCOMPARE(locked.message(), lockMessage(when));
        }
    }

    // The lock ends after its time, with every try back, for a customer and a name of no customer alike.
    void lockEndsAfterItsTime_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("afterwards");
        QTest::newRow("customer") << maria << "ok";
        QTest::newRow("no customer") << "ninguem"
                                     << "invalid_password";
    }
    void lockEndsAfterItsTime()
    {
        QFETCH(QString, username);
        QFETCH(QString, afterwards);
        QCOMPARE(lock(username).code(), lockedCode);
        m_stand.bank().sessions().advanceClock(SandboxLockout::defaultLockSeconds - 1);
        QCOMPARE(m_stand.logIn(username, mariaPassword).code(), lockedCode);
        m_stand.bank().sessions().advanceClock(1);
        QCOMPARE(m_stand.logIn(username, mariaPassword).code(), afterwards);
    }

    // The first login's password change, its replies lost, is sent twice more as it was, and the customer then
    // mistypes his new password once: the change sent again is answered as made and counts no wrong password,
    // so he is not locked out. The stricter bank counts each as a wrong old password, and locks him.
    void aPasswordChangeSentAgainIsMade_data()
    {
        QTest::addColumn<bool>("strict");
        QTest::addColumn<QString>("resent");
        QTest::addColumn<QString>("typo");
        QTest::addColumn<QString>("newPassword");
        QTest::newRow("answered as made") << false << "ok"
                                          << "invalid_password"
                                          << "ok";
        QTest::newRow("every wrong old password counted") << true << "invalid_old_password" << lockedCode << lockedCode;
    }
    void aPasswordChangeSentAgainIsMade()
    {
        QFETCH(bool, strict);
        QFETCH(QString, resent);
        m_stand.reset(rui);
        m_stand.bank().setCountEveryWrongOldPassword(strict);
        const QJsonObject change{{QStringLiteral("oldPassword"), ruiPassword},
                                 {QStringLiteral("newPassword"), QStringLiteral("Escolhida2025")}};
        QCOMPARE(m_stand.call("POST", QStringLiteral("authentication/modifyPassword"), change).code(),
                 QStringLiteral("ok"));
        for (int again = 0; again < 2; ++again)
            QCOMPARE(m_stand.call("POST", QStringLiteral("authentication/modifyPassword"), change).code(), resent);
        QTEST(m_stand.logIn(rui, QStringLiteral("Escolhida2024")).code(), "typo");
        QTEST(m_stand.logIn(rui, QStringLiteral("Escolhida2025")).code(), "newPassword");
    }

    // The same change sent in another session, or with another new password, is a wrong old password.
    void onlyTheSameChangeInTheSameSessionIsMade()
    {
        m_stand.reset(rui);
        const QJsonObject change{{QStringLiteral("oldPassword"), ruiPassword},
                                 {QStringLiteral("newPassword"), QStringLiteral("Escolhida2025")}};
        QCOMPARE(m_stand.call("POST", QStringLiteral("authentication/modifyPassword"), change).code(),
                 QStringLiteral("ok"));
        QJsonObject another = change;
        another.insert(QStringLiteral("newPassword"), QStringLiteral("Outra2025"));
        QCOMPARE(m_stand.call("POST", QStringLiteral("authentication/modifyPassword"), another).code(),
                 QStringLiteral("invalid_old_password"));
        m_stand.useSession(m_stand.bank().openSession(rui).token);
        QCOMPARE(m_stand.call("POST", QStringLiteral("authentication/modifyPassword"), change).code(),
                 QStringLiteral("invalid_old_password"));
        QCOMPARE(m_stand.logIn(rui, QStringLiteral("Escolhida2024")).code(), lockedCode);
    }

    // Made-up names by the ten thousand, each tried until locked, leave the locks made before them, a customer's
    // and a name of no customer's alike, until their end. (Counted on the bank's locks directly: as many logins
    // would take minutes of digests.)
    void aFloodOfNamesLeavesEveryLock()
    {
        QCOMPARE(lock(maria).code(), lockedCode);
        QCOMPARE(lock(QStringLiteral("ninguem")).code(), lockedCode);
        for (int i = 0; i < 20000; ++i) {
            const QString name = QStringLiteral("inventado%1").arg(i);
            for (int tries = 0; tries < SandboxBank::maxPasswordTries; ++tries)
                m_stand.bank().passwordLock(name).fail(name);
        }
        for (const QString &username : {maria, QStringLiteral("ninguem")})
            QCOMPARE(m_stand.logIn(username, mariaPassword).code(), lockedCode);
        m_stand.bank().sessions().advanceClock(SandboxLockout::defaultLockSeconds);
        QCOMPARE(m_stand.logIn(maria, mariaPassword).code(), QStringLiteral("ok"));
        QCOMPARE(m_stand.logIn(QStringLiteral("ninguem"), mariaPassword).code(), QStringLiteral("invalid_password"));
    }

    // A remembered device's logins wait for the password's lock too, and the device stays remembered for after it.
    void deviceLoginsWaitForTheLock()
    {
        m_stand.bank().sessions().stopClock(QDateTime(QDate(2026, 12, 16), QTime(14, 20)));
        m_stand.useSession(m_stand.bank().openSession(maria).token);
        const QString token = associate();
        QVERIFY(!token.isEmpty());
        QCOMPARE(lock(maria).code(), lockedCode);
        for (const Reply &refused : deviceLogins(token)) {
            QCOMPARE(refused.status, 401);
            QCOMPARE(refused.code(), lockedCode);
            QCOMPARE(refused.message(), lockMessage(QStringLiteral("14:35")));
            QVERIFY(!refused.data().contains(u"session"));
        }
        m_stand.bank().sessions().advanceClock(SandboxLockout::defaultLockSeconds);
        for (const Reply &login : deviceLogins(token)) {
            QCOMPARE(login.status, 200);
            QVERIFY(login.data().contains(u"session"));
        }
    }
};

NORVIK_TEST_MAIN(TestPasswordLock)
} // namespace TestPasswordLockScope
#include "TestPasswordLock.moc"
