/*
 * Tests the authentication routes over real HTTPS against a server in the test's own process, then
 * checks the bank's state directly. Before each test init builds a new bank, server and client and
 * logs maria.santos in; cleanup takes them down. The post helper calls in the session of m_token,
 * which some tests replace to speak for another session. A function ending in _data fills the rows
 * that the test of the same name fetches.
 */
#include "SandboxHttps.h"
#include "sandbox/AuthenticationRoutes.h"
#include "sandbox/ProfileRoutes.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxServer.h"
#include "support/DemoCustomers.h"
#include "support/TestRegistry.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QTest>

namespace TestAuthenticationRoutesScope {

// A body that is not a JSON object gives an empty object, so later lookups yield empty strings.
QJsonObject replyObject(QNetworkReply *reply)
{
    return QJsonDocument::fromJson(reply->readAll()).object();
}

// Qt Test runs init and cleanup around each data row too, so rows share no sessions, locks, nonces
// or devices.
class TestAuthenticationRoutes : public QObject
{
    Q_OBJECT

    std::shared_ptr<SandboxBank> m_bank;
    // Its routes share m_bank, so what a test changes in the bank between two calls applies to the
    // second.
    std::unique_ptr<SandboxServer> m_server;
    std::unique_ptr<SandboxHttps> m_https;
    // The session that post calls in: set by init from a real login, swapped by tests that open
    // more sessions.
    QString m_token;

    // A JSON call within Maria's session; status is the HTTP status.
    QJsonObject post(const QString &path, const QByteArray &body, int &status)
    {
        // The token is added after a fixed question mark, so path must not bring a query of its
        // own.
        const auto reply = m_https->send(
            "POST", SandboxHttps::at(*m_server, path + QStringLiteral("?token=") + m_token), body, "application/json");
        // On a timeout status keeps its earlier value. A test that reuses one variable for several
        // calls would then still see the previous status.
        if (!SandboxHttps::finish(reply.get()))
            return {};
        status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        return replyObject(reply.get());
    }

    // An association of Maria's device with the nonce written as given in the JSON body.
    QJsonObject associate(const QByteArray &nonceLiteral, int &status)
    {
        // Put together as text, with the closing brace left for the end, because the tests need
        // exact number literals: a QJsonObject would write 1e3 as 1000 and could not hold
        // 9223372036854775808 exactly.
        QByteArray body = R"({"username":"maria.santos","password":"Norvik2024","pin":"1234","deviceIdentifier":"d1")";
        if (!nonceLiteral.isEmpty())
            body += R"(,"nonce":)" + nonceLiteral;
        body += '}';
        return post(QStringLiteral("authentication/associateDevice"), body, status);
    }

private Q_SLOTS:
    void init()
    {
        m_bank = std::make_shared<SandboxBank>(QStringLiteral(NORVIK_SANDBOX_DATA_DIR));
        m_server = std::make_unique<SandboxServer>();
        m_server->addRoutes(std::make_unique<AuthenticationRoutes>(m_bank));
        // Must come before the login, whose URL is built from the server's base URL.
        QVERIFY(m_server->listen());
        m_https = std::make_unique<SandboxHttps>();
        const auto login =
            m_https->send("POST", SandboxHttps::at(*m_server, QStringLiteral("authentication")),
                          "username=maria.santos&password=Norvik2024", "application/x-www-form-urlencoded");
        QVERIFY(SandboxHttps::finish(login.get()));
        m_token = replyObject(login.get())[QLatin1String("data")][QLatin1String("session")][QLatin1String("token")]
                      .toString();
        // A failure in init makes Qt Test skip the test function, which would otherwise fail on
        // refused calls that have nothing to do with what it checks.
        QVERIFY(!m_token.isEmpty());
    }

    void cleanup()
    {
        // The client goes first, so its connections end while the server is still there; the bank,
        // which the server's routes share, goes last.
        m_https.reset();
        m_server.reset();
        m_bank.reset();
    }

    void modifyPasswordChecksTheOldOne_data()
    {
        QTest::addColumn<QByteArray>("oldPassword");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("passwordAfter");
        // The test sets the status to 2 beforehand: a change that is taken brings it to 1, a
        // refused one leaves it at 2.
        QTest::addColumn<int>("customerStatusAfter");

        QTest::newRow("right") << QByteArray("Norvik2024") << 200 << "ok"
                               << "Nova2025" << 1;
        // Not "invalid_password", which the app answers by logging out.
        QTest::newRow("wrong") << QByteArray("Norvik2023") << 400 << "invalid_old_password"
                               << "Norvik2024" << 2;
    }

    void modifyPasswordChecksTheOldOne()
    {
        QFETCH(QByteArray, oldPassword);
        QFETCH(int, status);
        QFETCH(QString, code);
        QFETCH(QString, passwordAfter);
        QFETCH(int, customerStatusAfter);
        // A reference and not a copy, so the checks at the end see what the route did to the
        // bank's own customer.
        SandboxCustomer &maria = *m_bank->customer(DemoCustomers::maria);
        maria.setStatus(2);

        int answered = 0;
        const QJsonObject reply =
            post(QStringLiteral("authentication/modifyPassword"),
                 "{\"oldPassword\":\"" + oldPassword + "\",\"newPassword\":\"Nova2025\"}", answered);
        QCOMPARE(answered, status);
        QCOMPARE(reply.value(u"code").toString(), code);
        QVERIFY(maria.password.matches(passwordAfter));
        QCOMPARE(maria.status(), customerStatusAfter);
    }

    // The forced new password of a first login, by either route the app sets it with, is checked as a bank
    // checks it; the refusal states the rule and keeps the old password.
    void newPasswordFollowsTheBanksRule_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<bool>("taken");

        // Both routes get the same nine passwords, which makes 18 rows, so neither can drift from
        // the rule unnoticed.
        for (const QString &path :
             {QStringLiteral("authentication/modifyPassword"), QStringLiteral("migration/setPassword")}) {
            // Kept in a variable, as addRow formats the row's name from a pointer into these
            // bytes.
            const QByteArray route = path.toLatin1();
            QTest::addRow("%s: letters and digits, 8", route.constData()) << path << "Nova2025" << true;
            // Eight characters, two of them outside ASCII: accented letters must not be a reason
            // to refuse.
            QTest::addRow("%s: accented letters", route.constData()) << path << QStringLiteral("Ação2025") << true;
            // Letters and digits are both there, so only the length, one short of 8, can refuse
            // it.
            QTest::addRow("%s: 7 characters", route.constData()) << path << "Nova202" << false;
            QTest::addRow("%s: three letters", route.constData()) << path << "abc" << false;
            QTest::addRow("%s: letters only", route.constData()) << path << "NovaSenhaBoa" << false;
            QTest::addRow("%s: digits only", route.constData()) << path << "20252025" << false;
            // Long enough and mixed, so it is refused only for being the password already in use.
            QTest::addRow("%s: the old password", route.constData()) << path << "Norvik2024" << false;
            // With 13 characters, letters and a digit, it passes the other rules. The user name is
            // maria.santos, so the row also shows that capitals do not hide it.
            QTest::addRow("%s: holding the user name", route.constData()) << path << "Maria.Santos1" << false;
            QTest::addRow("%s: empty", route.constData()) << path << "" << false;
        }
    }

    void newPasswordFollowsTheBanksRule()
    {
        QFETCH(QString, path);
        QFETCH(QString, newPassword);
        QFETCH(bool, taken);
        // The server is already listening when this group is added; init registers only the
        // authentication routes.
        m_server->addRoutes(std::make_unique<ProfileRoutes>(m_bank, QStringLiteral(NORVIK_SANDBOX_DATA_DIR)));
        SandboxCustomer &maria = *m_bank->customer(DemoCustomers::maria);
        maria.setStatus(2);

        const QJsonObject body{{QStringLiteral("oldPassword"), DemoCustomers::mariaPassword},
                               {QStringLiteral("newPassword"), newPassword}};
        int answered = 0;
        const QJsonObject reply = post(path, QJsonDocument(body).toJson(), answered);
        QCOMPARE(answered, taken ? 200 : 400);
        // A refusal must leave the old password working, so the row decides which of the two has
        // to match.
        QCOMPARE(maria.password.matches(taken ? newPassword : DemoCustomers::mariaPassword), true);
        if (!taken) {
            QCOMPARE(reply.value(u"code").toString(), QStringLiteral("invalid_new_password"));
            QCOMPARE(reply.value(u"message").toString(),
                     QStringLiteral("A nova palavra-passe tem de ter pelo menos 8 caracteres, com letras e "
                                    "algarismos, ser diferente da actual e não conter o nome de utilizador."));
            QCOMPARE(maria.status(), 2);
        }
    }

    // The demo's user names have no digits: one that has them shows the rule on its own, whatever the case.
    void newPasswordIsNotTheUserName()
    {
        SandboxCustomer &maria = *m_bank->customer(DemoCustomers::maria);
        // The reference was taken under the old name, so the last check needs no lookup after the
        // rename.
        maria.username = QStringLiteral("maria2024");
        // The session from init was opened under the former name; this one is opened under the new
        // name.
        m_token = m_bank->openSession(QStringLiteral("maria2024")).token;
        int answered = 0;
        // MARIA2024 has 9 characters, letters and digits, and differs from the old password, so
        // the user name is the only rule left to refuse it.
        post(QStringLiteral("authentication/modifyPassword"),
             R"({"oldPassword":"Norvik2024","newPassword":"MARIA2024"})", answered);
        QCOMPARE(answered, 400);
        QVERIFY(maria.password.matches(DemoCustomers::mariaPassword));
    }

    // A password change, by either route, ends the customer's other sessions, which are told why at their next
    // call; the session that made it, other customers' sessions and the remembered devices stay.
    void passwordChangeEndsTheOtherSessions_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("change") << "authentication/modifyPassword";
        QTest::newRow("first login's change") << "migration/setPassword";
    }
    void passwordChangeEndsTheOtherSessions()
    {
        QFETCH(QString, path);
        m_server->addRoutes(std::make_unique<ProfileRoutes>(m_bank, QStringLiteral(NORVIK_SANDBOX_DATA_DIR)));
        m_bank->customer(DemoCustomers::maria)->setStatus(2);
        // Maria now has two sessions, the one from init that makes the change and this one, and
        // João has one that the change must not touch.
        const QString other = m_bank->openSession(DemoCustomers::maria).token;
        const QString joaos = m_bank->openSession(DemoCustomers::joao).token;
        // Put straight into the bank, without an association call, just to see at the end that it
        // is still there.
        m_bank->devices().insert(QStringLiteral("key"),
                                 SandboxDevice{DemoCustomers::maria, QStringLiteral("d1"), QStringLiteral("1234")});
        int answered = 0;
        post(path, R"({"oldPassword":"Norvik2024","newPassword":"Nova2025"})", answered);
        QCOMPARE(answered, 200);

        const QString changing = m_token;
        // Swapping m_token chooses who asks: the session that made the change and João's must both
        // still be valid.
        for (const QString &token : {changing, joaos}) {
            m_token = token;
            post(QStringLiteral("authentication/validate"), "{}", answered);
            QCOMPARE(answered, 200);
        }
        m_token = other;
        // Asked twice, because the reason must be given at a later call too, not just at the first
        // one after the change.
        for (int call = 0; call < 2; ++call) {
            const QJsonObject ended = post(QStringLiteral("authentication/validate"), "{}", answered);
            QCOMPARE(answered, 401);
            QCOMPARE(ended.value(u"code").toString(), QStringLiteral("invalid_token_for_channel"));
            QCOMPARE(ended.value(u"message").toString(),
                     QStringLiteral("A sua sessão terminou porque a palavra-passe foi alterada. Entre de novo com a "
                                    "nova palavra-passe."));
        }
        // Of Maria's two sessions only the one that changed the password is left.
        QCOMPARE(m_bank->sessions().openSessions(DemoCustomers::maria), 1);
        QVERIFY(m_bank->devices().contains(QStringLiteral("key")));
    }

    // A device that associates again replaces its token; a customer keeps at most maxDevices devices.
    void devicesPerCustomerAreBounded()
    {
        // Hides the member function of the same name. This one varies the device, sends no user
        // name and returns the status together with the reply.
        const auto associate = [this](const QString &device, int nonce) {
            const QJsonObject body{{QStringLiteral("password"), DemoCustomers::mariaPassword},
                                   {QStringLiteral("pin"), QStringLiteral("1234")},
                                   {QStringLiteral("deviceIdentifier"), device},
                                   {QStringLiteral("nonce"), nonce}};
            int answered = 0;
            const QJsonObject reply =
                post(QStringLiteral("authentication/associateDevice"), QJsonDocument(body).toJson(), answered);
            return std::pair(answered, reply);
        };
        m_bank->devices().clear();
        // Three associations of d1 with the nonces 0, 1 and 2 must leave one device, not three.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(associate(QStringLiteral("d1"), i).first, 200);
        QCOMPARE(m_bank->devices().size(), 1);
        // Starts at 2 because d1 already takes a place, so d2 up to the last one brings the count
        // to exactly maxDevices. The nonces go on from 12 and repeat none used before.
        for (int i = 2; i <= SandboxLimits::maxDevices; ++i)
            QCOMPARE(associate(QStringLiteral("d%1").arg(i), 10 + i).first, 200);
        QCOMPARE(m_bank->devices().size(), SandboxLimits::maxDevices);

        // The nonce is new, so the refusal can only come from the number of devices.
        const auto [status, reply] = associate(QStringLiteral("one more"), 99);
        QCOMPARE(status, 400);
        QCOMPARE(reply.value(u"code").toString(), QStringLiteral("limit_reached"));
        QCOMPARE(m_bank->devices().size(), SandboxLimits::maxDevices);
        // A device already associated may still renew its token.
        QCOMPARE(associate(QStringLiteral("d1"), 100).first, 200);
    }

    // Passwords checked within a session, each refused by its own reply.
    void wrongPasswordsInASessionCountTowardTheLockout_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("wrong");
        QTest::addColumn<QByteArray>("right");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");

        // The end of a body without its opening brace: a row puts either "{" or a brace with a
        // password in front of it.
        const QByteArray association = R"("pin":"112233","deviceIdentifier":"d1","nonce":7})";
        QTest::newRow("old password of a change")
            << "authentication/modifyPassword" << QByteArray(R"({"oldPassword":"Errada2","newPassword":"Nova2025"})")
            << QByteArray(R"({"oldPassword":"Norvik2024","newPassword":"Nova2025"})") << 400 << "invalid_old_password";
        // Leaving the password out must count as a miss just as a wrong one does, or the third try
        // below would not lock.
        QTest::newRow("association without a password")
            << "authentication/associateDevice"
            << "{" + association << R"({"password":"Norvik2024",)" + association << 401 << "invalid_password";
        QTest::newRow("association with a wrong password")
            << "authentication/associateDevice"
            << R"({"password":"Errada2",)" + association << R"({"password":"Norvik2024",)" + association << 401
            << "invalid_password";
    }

    // A wrong login and two wrong passwords in the session: the third miss locks the customer out.
    void wrongPasswordsInASessionCountTowardTheLockout()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, wrong);
        QFETCH(QByteArray, right);
        QFETCH(int, status);
        QFETCH(QString, code);
        // This login is made outside the session, yet its miss must add up with those made within
        // it.
        const auto login = m_https->send("POST", SandboxHttps::at(*m_server, QStringLiteral("authentication")),
                                         "username=maria.santos&password=Errada1", "application/x-www-form-urlencoded");
        QVERIFY(SandboxHttps::finish(login.get()));
        QCOMPARE(replyObject(login.get()).value(u"code").toString(), QStringLiteral("invalid_password"));
        int answered = 0;
        QCOMPARE(post(path, wrong, answered).value(u"code").toString(), code);
        QCOMPARE(answered, status);
        // The same request as before gets another code now, because it is the third miss.
        QCOMPARE(post(path, wrong, answered).value(u"code").toString(), QStringLiteral("max_tries_invalid_password"));
        // Locked: not even the right password goes through now.
        post(path, right, answered);
        // The token is still sent, so the refusal of the right password comes from the lock.
        QCOMPARE(answered, 401);
        // Had the last call gone through, the password would be Nova2025 or a device would be
        // associated; checking both serves the rows of either route.
        QVERIFY(m_bank->customer(DemoCustomers::maria)->password.matches(DemoCustomers::mariaPassword));
        QVERIFY(m_bank->devices().isEmpty());
    }

    void nonceIsASixtyFourBitInteger_data()
    {
        QTest::addColumn<QByteArray>("nonce");
        QTest::addColumn<int>("status");

        // The two ends of the signed range, 2 to the 63rd less one and minus 2 to the 63rd, are
        // both valid.
        QTest::newRow("largest") << QByteArray("9223372036854775807") << 200;
        QTest::newRow("smallest") << QByteArray("-9223372036854775808") << 200;
        // Read as doubles, 9223372036854775807 and 9223372036854775808 are the same number. Only a
        // bank that reads the digits as an integer can take the first and refuse the second.
        QTest::newRow("one above 64 bits") << QByteArray("9223372036854775808") << 400;
        // Ten times 2 to the 64th: its low 64 bits are zero, so a conversion that wrapped around
        // would take it for the valid nonce 0.
        QTest::newRow("far above 64 bits") << QByteArray("184467440737095516160") << 400;
        QTest::newRow("fraction") << QByteArray("12.5") << 400;
        // Stands for 1000, so the notation alone is no reason to refuse; 1e19 in the next row is
        // above the limit of about 9.22e18.
        QTest::newRow("exponent, a whole number") << QByteArray("1e3") << 200;
        QTest::newRow("exponent above 64 bits") << QByteArray("1e19") << 400;
        QTest::newRow("text") << QByteArray("\"123\"") << 400;
        // An empty literal makes associate leave the field out altogether.
        QTest::newRow("missing") << QByteArray() << 400;
    }

    void nonceIsASixtyFourBitInteger()
    {
        QFETCH(QByteArray, nonce);
        QFETCH(int, status);

        int answered = 0;
        const QJsonObject reply = associate(nonce, answered);
        QCOMPARE(answered, status);
        QCOMPARE(reply.value(u"code").toString(),
                 status == 200 ? QStringLiteral("ok") : QStringLiteral("invalid_request"));
    }

    void associationKnowsTheCustomerBySession_data()
    {
        // Each fragment that is not empty ends with a comma, as the test puts it right before
        // "pin"; the empty one still leaves valid JSON.
        QTest::addColumn<QByteArray>("credentials");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");

        QTest::newRow("the password alone") << QByteArray(R"("password":"Norvik2024",)") << 200 << "ok";
        QTest::newRow("both right") << QByteArray(R"("username":"maria.santos","password":"Norvik2024",)") << 200
                                    << "ok";
        // The name is a real customer's but not the session's, so it is refused as such and must
        // not associate the device with either of them.
        QTest::newRow("another user") << QByteArray(R"("username":"joao.machava","password":"Norvik2024",)") << 403
                                      << "invalid_user";
        QTest::newRow("wrong password") << QByteArray(R"("password":"Norvik2023",)") << 401 << "invalid_password";
        QTest::newRow("no password") << QByteArray(R"("username":"maria.santos",)") << 401 << "invalid_password";
        QTest::newRow("none sent") << QByteArray() << 401 << "invalid_password";
    }

    void associationKnowsTheCustomerBySession()
    {
        QFETCH(QByteArray, credentials);
        QFETCH(int, status);
        QFETCH(QString, code);

        int answered = 0;
        const QJsonObject reply =
            post(QStringLiteral("authentication/associateDevice"),
                 "{" + credentials + R"("pin":"112233","deviceIdentifier":"d1","nonce":7})", answered);
        QCOMPARE(answered, status);
        QCOMPARE(reply.value(u"code").toString(), code);
        const QString token = reply[QLatin1String("data")][QLatin1String("rememberMeToken")].toString();
        // A token must come with a success and with nothing else, and the bank must hold a device
        // in just the same cases.
        QCOMPARE(!token.isEmpty(), status == 200);
        QCOMPARE(m_bank->devices().size(), status == 200 ? 1 : 0);
        // Devices are filed under a key derived from the token, so the token from the reply has to
        // go through tokenKey before the lookup.
        if (status == 200)
            QCOMPARE(m_bank->devices().value(SandboxSecret::tokenKey(token)).username, DemoCustomers::maria);
    }

    void rememberMeTokenOnlyWithABankPin_data()
    {
        QTest::addColumn<QByteArray>("credentials");
        QTest::addColumn<bool>("token");

        QTest::newRow("bank PIN") << QByteArray("username=maria.santos&password=Norvik2024") << true;
        // This customer's login must succeed all the same; only the token is withheld.
        QTest::newRow("no bank PIN") << QByteArray("username=rui.tembe&password=Bemvindo2024") << false;
    }

    void rememberMeTokenOnlyWithABankPin()
    {
        QFETCH(QByteArray, credentials);
        QFETCH(bool, token);

        const auto login =
            m_https->send("POST", SandboxHttps::at(*m_server, QStringLiteral("authentication")),
                          credentials + "&rememberMe=true&deviceId=d1", "application/x-www-form-urlencoded");
        QVERIFY(SandboxHttps::finish(login.get()));
        const QJsonObject data = replyObject(login.get()).value(u"data").toObject();
        // Checked first, so that a missing token cannot be the result of a refused login.
        QVERIFY(data.contains(u"session"));
        QCOMPARE(data.contains(u"rememberMeToken"), token);
        QCOMPARE(m_bank->devices().size(), token ? 1 : 0);
    }

    // Only a customer's devices use nonces up: a client without a device or a session cannot make the bank keep
    // them, and a device keeps its last maxNonces.
    void noncesAreKeptForDevicesOnly()
    {
        // Each round names another device and sends nonce 1 with a token the bank does not know.
        for (int i = 0; i < 20; ++i) {
            const QByteArray body = "{\"deviceToken\":\"none\",\"deviceIdentifier\":\"made-up-" + QByteArray::number(i)
                + "\",\"pin\":\"1234\",\"nonce\":1}";
            const auto reply =
                m_https->send("POST", SandboxHttps::at(*m_server, QStringLiteral("authentication/loginWithPIN")), body,
                              "application/json");
            QVERIFY(SandboxHttps::finish(reply.get()));
            QCOMPARE(replyObject(reply.get()).value(u"code").toString(), QStringLiteral("invalid_remember_me_token"));
        }
        // takeNonce refuses a nonce it has already kept, so taking 1 now shows that the refused
        // login left nothing behind.
        QVERIFY(m_bank->takeNonce(QStringLiteral("made-up-0"), 1));

        // The nonces from 0 to maxNonces - 1 fill the device's room exactly, without pushing any
        // out.
        for (qint64 nonce = 0; nonce < SandboxLimits::maxNonces; ++nonce)
            QVERIFY(m_bank->takeNonce(QStringLiteral("d1"), nonce));
        // The newest nonce is still known and refused. The next one, maxNonces, is new and takes
        // the place of 0, which can then be used again.
        QVERIFY(!m_bank->takeNonce(QStringLiteral("d1"), SandboxLimits::maxNonces - 1));
        QVERIFY(m_bank->takeNonce(QStringLiteral("d1"), SandboxLimits::maxNonces));
        QVERIFY(m_bank->takeNonce(QStringLiteral("d1"), 0)); // the oldest was let go
    }

    // A name of no customer is answered as a customer's is, locked at the third miss. The bank keeps as many names as
    // tries come in a lock's time at the most it checks: a flood of other names never drops a lock before its end,
    // and once they fill it, a new name is told the bank is busy.
    void unknownNamesLockAsCustomersDoWithinABound()
    {
        // Sets the lock's time to 60 seconds, which both the bound on names and the clock step
        // below rely on.
        m_bank->setPasswordLockSeconds(60);
        const auto wrongLogin = [this](const QByteArray &username) {
            const auto reply =
                m_https->send("POST", SandboxHttps::at(*m_server, QStringLiteral("authentication")),
                              "username=" + username + "&password=Errada2024", "application/x-www-form-urlencoded");
            return SandboxHttps::finish(reply.get()) ? replyObject(reply.get()).value(u"code").toString() : QString();
        };
        QString code;
        // Only the last reply's code is kept: it is the try that reaches the limit and locks the
        // name.
        for (int i = 0; i < SandboxBank::maxPasswordTries; ++i)
            code = wrongLogin("ninguem");
        QCOMPARE(code, QStringLiteral("max_tries_invalid_password"));

        // Asked for with a name of no customer, this is the lockout that also counts "ninguem" and
        // "outro", as filling it changes their answers below.
        SandboxLockout &lock = m_bank->passwordLock(QStringLiteral("ghost"));
        QCOMPARE(lock.maxNames(), 60 * SandboxLimits::checkedTriesPerSecond);
        // Starts at 1 because "ninguem" already takes a place: with maxNames - 1 more names it is
        // exactly full. The misses go in directly, as that many logins over HTTPS would be slow.
        for (qsizetype i = 1; i < lock.maxNames(); ++i) {
            const QString name = QStringLiteral("ghost%1").arg(i);
            for (int tries = 0; tries < SandboxBank::maxPasswordTries; ++tries)
                lock.fail(name);
        }
        QCOMPARE(lock.names(), lock.maxNames());
        // The name locked first is still locked after the flood, while a name not yet known finds
        // no room.
        QCOMPARE(wrongLogin("ninguem"), QStringLiteral("max_tries_invalid_password"));
        QCOMPARE(wrongLogin("outro"), QStringLiteral("server_busy"));
        // Moves the bank's clock on by the whole lock time, so no real waiting is needed. The
        // locks end and make room, and both names get the answer of a first miss.
        m_bank->sessions().advanceClock(60);
        QCOMPARE(wrongLogin("ninguem"), QStringLiteral("invalid_password"));
        QCOMPARE(wrongLogin("outro"), QStringLiteral("invalid_password"));
    }

    // With the passwords as a state file keeps them (digests), a wrong password for a name of no customer takes as
    // long as one for a customer's name, so that the time of the answer tells nothing of who is a customer.
    void wrongPasswordTakesAsLongForAnyName()
    {
        for (const SandboxCustomer &customer : m_bank->customers()) {
            // The loop's reference is const, so the customer is looked up again for one that can
            // be changed.
            SandboxCustomer &kept = *m_bank->customer(customer.username);
            // Writing the secret to JSON and reading it back leaves it in its stored form, so
            // checking a password costs here what it costs with a state file.
            kept.password = *SandboxSecret::fromJson(kept.password.toJson());
        }
        // Times the whole round trip in milliseconds; a call that does not finish counts as 0.
        const auto wrongLoginMs = [this](const QString &username) {
            QElapsedTimer timer;
            timer.start();
            const auto reply = m_https->send("POST", SandboxHttps::at(*m_server, QStringLiteral("authentication")),
                                             "username=" + username.toUtf8() + "&password=Errada2024",
                                             "application/x-www-form-urlencoded");
            return SandboxHttps::finish(reply.get()) ? double(timer.nsecsElapsed()) / 1e6 : 0.0;
        };
        QList<double> customer;
        QList<double> stranger;
        // The two kinds of name take turns, so a slow spell of the machine falls on both. Seven is
        // odd, which gives the sorted times a middle one.
        for (int round = 0; round < 7; ++round) {
            customer.append(wrongLoginMs(DemoCustomers::maria));
            // A new name each round, so none collects enough misses to be locked.
            stranger.append(wrongLoginMs(QStringLiteral("ninguem%1").arg(round)));
            // Clears Maria's miss: without this she would be locked from the third round on, and
            // the times would be those of a locked name.
            m_bank->passwordLock(DemoCustomers::maria).succeed(DemoCustomers::maria);
        }
        std::sort(customer.begin(), customer.end());
        std::sort(stranger.begin(), stranger.end());
        // The median, at index 3 of 7, so that one or two slow calls do not decide the result.
        const double customerMs = customer.at(customer.size() / 2);
        const double strangerMs = stranger.at(stranger.size() / 2);
        // Each median must be more than half the other: 40 and 70 ms pass, 40 and 90 ms fail. The
        // wide margin allows for noise on a busy machine.
        QVERIFY2(
            strangerMs > customerMs / 2 && customerMs > strangerMs / 2,
            qPrintable(
                QStringLiteral("median %1 ms for a customer, %2 ms for no customer").arg(customerMs).arg(strangerMs)));
    }

    void noncesThatDifferBeyondADoublesPrecisionAreTwo()
    {
        int status = 0;
        // This is 2 to the 53rd plus one, which a double rounds to 9007199254740992, the nonce
        // sent next. A bank that read nonces as doubles would refuse that second call as a repeat.
        associate("9007199254740993", status);
        QCOMPARE(status, 200);
        associate("9007199254740992", status);
        QCOMPARE(status, 200);
        // Sending the first nonce again must fail, which shows that it was kept exactly and that
        // associating the same device anew does not forget it.
        const QJsonObject again = associate("9007199254740993", status);
        QCOMPARE(status, 400);
        QCOMPARE(again.value(u"code").toString(), QStringLiteral("invalid_nonce"));
    }
};

NORVIK_TEST_MAIN(TestAuthenticationRoutes)
} // namespace TestAuthenticationRoutesScope
#include "TestAuthenticationRoutes.moc"
