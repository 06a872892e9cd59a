/*
 * Runs the sandbox executable as a child process and checks it from outside: by its printed lines,
 * exit status, HTTPS replies, state file and resident memory. Each test hands its arguments to
 * start(), which waits for the printed base URL and leaves the printed CA path in m_ca, then sends
 * its requests to that URL. Tests pass port 0 and take the real port from the URL, so nothing can
 * be sent before start() has returned one. A child that serves is killed and waited for at the end
 * of its test, while one given a bad option must end by itself.
 */
#include "SandboxHttps.h"
#include "bench/ResidentMemory.h"
#include "sandbox/SandboxServer.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace TestSandboxExecutableScope {

// norvik-sandbox as a demo runs it: its own process, on a machine without a display.
class TestSandboxExecutable : public QObject
{
    Q_OBJECT

    QString m_ca;

    // Starts the executable without a display; the base URL it prints (empty when it printed none).
    QString start(QProcess &process, const QStringList &arguments)
    {
        // The rest of the environment is kept. QT_QPA_PLATFORM goes too, because an inherited
        // value such as offscreen would hide a need for a display.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString &name : {u"DISPLAY"_qs, u"WAYLAND_DISPLAY"_qs, u"QT_QPA_PLATFORM"_qs})
            environment.remove(name);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(NORVIK_SANDBOX_EXECUTABLE), arguments);
        if (!process.waitForStarted())
            return {};
        QString baseUrl;
        m_ca.clear();
        // The two lines may come in either order. The loop ends once both are read, or when a wait
        // fails: after ten seconds without new output, or as soon as the child exits, which keeps
        // the tests of refused options quick.
        while ((baseUrl.isEmpty() || m_ca.isEmpty()) && process.waitForReadyRead(10000)) {
            // Takes complete lines only; a line that has arrived in part stays in the buffer for
            // the next wait.
            while (process.canReadLine()) {
                const QString line = QString::fromUtf8(process.readLine()).trimmed();
                // The offsets are the lengths of the prefixes: 10 characters for "Base URL: " and
                // 11 for "CA to pin: ". Changing the wording means changing both.
                if (line.startsWith(u"Base URL: "))
                    baseUrl = line.mid(10);
                else if (line.startsWith(u"CA to pin: "))
                    m_ca = line.mid(11);
            }
        }
        return baseUrl;
    }

    // Reading consumes the body, so call this once per reply. A body that is not a JSON object
    // gives an empty object, whose lookups yield empty strings and zeros, so a bad reply fails the
    // comparison that follows.
    static QJsonObject replyObject(QNetworkReply *reply) { return QJsonDocument::fromJson(reply->readAll()).object(); }

private Q_SLOTS:
    void startsWithoutADisplayAndServesEveryGroup()
    {
        QProcess process;
        const QString baseUrl = start(process, {QStringLiteral("--port"), QStringLiteral("0")});
        // A failed check returns from the test at once; the QProcess destructor then ends the
        // child.
        QVERIFY2(baseUrl.startsWith(u"https://127.0.0.1:"), qPrintable(baseUrl + process.readAllStandardError()));
        // The path is worked out separately in this process and in the child, and the two must
        // agree.
        QCOMPARE(m_ca, SandboxServer::caCertificatePath());

        // A login (authentication routes), then a challenge answer (challenge routes).
        SandboxHttps https;
        // Paths are appended without a leading slash, which relies on the printed base URL ending
        // in one.
        const auto login = https.send("POST", QUrl(baseUrl + QStringLiteral("authentication")),
                                      "username=maria.santos&password=Norvik2024", "application/x-www-form-urlencoded");
        QVERIFY(SandboxHttps::finish(login.get()));
        QCOMPARE(login->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        // No challenge has this id. The specific code in the answer shows that the challenge route
        // itself handled the call.
        const auto challenge = https.send("POST", QUrl(baseUrl + QStringLiteral("challenge")), "challengeId=none",
                                          "application/x-www-form-urlencoded");
        QVERIFY(SandboxHttps::finish(challenge.get()));
        QCOMPARE(QJsonDocument::fromJson(challenge->readAll())[QLatin1String("code")].toString(),
                 u"challenge_not_found"_qs);

        // kill() returns without waiting, so the wait makes sure the child is gone before its
        // QProcess is destroyed.
        process.kill();
        QVERIFY(process.waitForFinished());
    }

    // The demo's challenge at login: the customer's logins carry a challenge of the type; a bad choice stops the
    // start with status 2.
    void loginChallengeOption()
    {
        QProcess process;
        const QString baseUrl = start(process,
                                      {QStringLiteral("--port"), QStringLiteral("0"),
                                       QStringLiteral("--login-challenge"), QStringLiteral("maria.santos=3")});
        QVERIFY2(!baseUrl.isEmpty(), process.readAllStandardError().constData());
        SandboxHttps https;
        const auto login = https.send("POST", QUrl(baseUrl + QStringLiteral("authentication")),
                                      "username=maria.santos&password=Norvik2024", "application/x-www-form-urlencoded");
        QVERIFY(SandboxHttps::finish(login.get()));
        const QJsonObject challenge = replyObject(login.get()).value(u"challenge"_qs).toObject();
        QCOMPARE(challenge.value(u"typeId"_qs).toInt(), 3);
        // For type 3 the question is a list of three items separated by commas.
        QCOMPARE(challenge.value(u"question"_qs).toString().split(u',').size(), 3);
        process.kill();
        QVERIFY(process.waitForFinished());

        // Three ways to be wrong: an unknown customer, a type that is not accepted, and no type at
        // all.
        for (const QString &bad : {u"nobody=3"_qs, u"maria.santos=9"_qs, u"maria.santos"_qs}) {
            QProcess refused;
            start(refused, {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--login-challenge"), bad});
            // It may have ended while its output was read.
            QVERIFY(refused.state() == QProcess::NotRunning || refused.waitForFinished());
            // The exit code means something only once the process has finished, hence the check
            // before it.
            QCOMPARE(refused.exitCode(), 2);
        }
    }

    // A demo that quits and starts again keeps its remembered device; a short session says so in its replies.
    void stateAndSessionSeconds()
    {
        // Declared before the processes so that it outlives them: its destructor removes the
        // folder with the state file.
        QTemporaryDir folder;
        const QString state = folder.filePath(QStringLiteral("state.json"));
        const QStringList arguments{QStringLiteral("--port"),
                                    QStringLiteral("0"),
                                    QStringLiteral("--state"),
                                    state,
                                    QStringLiteral("--session-seconds"),
                                    QStringLiteral("42")};
        SandboxHttps https;
        QString token;
        {
            QProcess process;
            const QString baseUrl = start(process, arguments);
            QVERIFY(!baseUrl.isEmpty());
            const auto login = https.send("POST", QUrl(baseUrl + QStringLiteral("authentication")),
                                          "username=maria.santos&password=Norvik2024&rememberMe=true&deviceId=d1",
                                          "application/x-www-form-urlencoded");
            QVERIFY(SandboxHttps::finish(login.get()));
            const QJsonObject data = replyObject(login.get()).value(u"data"_qs).toObject();
            QCOMPARE(data.value(u"session"_qs)[u"remainingSecondsForSessionExpire"_qs].toInt(), 42);
            token = data.value(u"rememberMeToken"_qs).toString();
            QVERIFY(!token.isEmpty());
            // The file has to exist before the kill: on Unix kill() sends SIGKILL, which leaves
            // the child no chance to save on its way out.
            QTRY_VERIFY(QFile::exists(state));
            process.kill();
            QVERIFY(process.waitForFinished());
        }
        // Clears the owner's read and write bits and expects nothing to be left. Mode 0600 passes,
        // while 0644 would leave the group's and others' read bits and fail. Qt reports the
        // current user's rights apart from the owner's, so both sets are masked.
        QCOMPARE(
            QFileInfo(state).permissions()
                & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser),
            QFileDevice::Permissions());

        QProcess process;
        const QString baseUrl = start(process, arguments);
        QVERIFY(!baseUrl.isEmpty());
        // This process is new, so it can know the token only from the state file. The device id
        // repeats the one given at the first login. The token is put into the JSON unescaped, so
        // it must hold no quotes or backslashes.
        const QByteArray body = "{\"token\":\"" + token.toUtf8() + "\",\"deviceId\":\"d1\",\"password\":\"246810\"}";
        const auto quick = https.send("POST", QUrl(baseUrl + QStringLiteral("authentication/rememberMeLogin")), body,
                                      "application/json");
        QVERIFY(SandboxHttps::finish(quick.get()));
        QCOMPARE(replyObject(quick.get()).value(u"code"_qs).toString(), u"ok"_qs);
        process.kill();
        QVERIFY(process.waitForFinished());
    }

    // A demo of the challenge lock need not wait a bank's minutes: three wrong SMS codes at the login lock it, and
    // it ends after the seconds given. A bad number stops the start with status 2.
    void challengeLockSeconds()
    {
        QProcess process;
        const QString baseUrl =
            start(process,
                  {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--challenge-lock-seconds"),
                   QStringLiteral("1"), QStringLiteral("--login-challenge"), QStringLiteral("maria.santos=2")});
        QVERIFY2(!baseUrl.isEmpty(), process.readAllStandardError().constData());
        SandboxHttps https;
        // A call that does not finish gives an empty object, so its code reads as an empty string
        // and matches none of the expected ones.
        const auto post = [&](const QString &path, const QByteArray &body) {
            const auto reply = https.send("POST", QUrl(baseUrl + path), body, "application/x-www-form-urlencoded");
            return SandboxHttps::finish(reply.get()) ? replyObject(reply.get()) : QJsonObject();
        };
        const auto login = [&] { return post(u"authentication"_qs, "username=maria.santos&password=Norvik2024"); };
        QString code;
        // Each round logs in again and answers the challenge that login returned, so the wrong
        // tries add up across logins. Only the last answer's code is kept, the one that should
        // report the lock.
        for (int tries = 0; tries < 3; ++tries) {
            const QString id = login()[u"challenge"_qs][u"id"_qs].toString();
            code =
                post(u"challenge"_qs, "challengeResponse=000000&challengeId=" + id.toLatin1())[u"code"_qs].toString();
        }
        QCOMPARE(code, u"max_tries_wrong_challenge"_qs);
        // With the lock on, even a login with the right password is turned away. This call has to
        // arrive within the one second the lock lasts.
        QCOMPARE(login()[u"code"_qs].toString(), u"max_tries_wrong_challenge"_qs);
        // The macro evaluates its expression at every poll, so each poll is a new login. The lock
        // lasts 1 second and the wait 3, which leaves about 2 seconds of slack; logins refused
        // meanwhile must not prolong the lock.
        QTRY_COMPARE_WITH_TIMEOUT(login()[u"code"_qs].toString(), u"challenge_required"_qs, 3000);
        process.kill();
        QVERIFY(process.waitForFinished());

        for (const QString &bad : {u"-5"_qs, u"soon"_qs}) {
            QProcess refused;
            start(refused,
                  {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--challenge-lock-seconds"), bad});
            // waitForFinished() returns false for a process that has already ended, so the state
            // is asked first.
            QVERIFY(refused.state() == QProcess::NotRunning || refused.waitForFinished());
            QCOMPARE(refused.exitCode(), 2);
        }
    }

    // A flood of connections, each with a call, ends: what their TLS and buffers took goes back to the system,
    // rather than staying with the allocator for a flood that may never come again.
    void memoryGoesBackAfterAFloodOfConnections()
    {
#ifdef __SANITIZE_ADDRESS__
        QSKIP("The sanitizer's allocator keeps what is freed, by design.");
#endif
        QProcess process;
        const QString baseUrl = start(process, {QStringLiteral("--port"), QStringLiteral("0")});
        QVERIFY(!baseUrl.isEmpty());
        const QString pid = QString::number(process.processId());
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // Uses the path start() has just read. If no certificate is found there, the handshakes
        // fail and flood() returns -1.
        tls.setCaCertificates(QSslCertificate::fromPath(m_ca));
        // Written by hand for raw sockets. It does not ask for the connection to be closed, and
        // any answer will do, as the status is not looked at.
        const QByteArray call = "GET " + QUrl(baseUrl).path().toUtf8() + "accounts HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        // The stand-in's resident kB once count connections have each been answered; they close on return.
        const auto flood = [&](int count) {
            std::vector<std::unique_ptr<QSslSocket>> sockets;
            for (int i = 0; i < count; ++i) {
                sockets.push_back(std::make_unique<QSslSocket>());
                // The raw pointer stays valid while the vector grows, because only the unique_ptr
                // moves, not the socket.
                QSslSocket *socket = sockets.back().get();
                socket->setSslConfiguration(tls);
                // The request can go out only after the handshake. The socket is also the context
                // object, so the connection ends with it, and call outlives every socket.
                connect(socket, &QSslSocket::encrypted, socket, [socket, &call] { socket->write(call); });
                socket->connectToHostEncrypted(QStringLiteral("127.0.0.1"), quint16(QUrl(baseUrl).port()));
            }
            // The wait runs the event loop that drives all the handshakes side by side. Nothing
            // reads the answers, so a socket once answered keeps counting as answered.
            const bool answered = QTest::qWaitFor(
                [&sockets] {
                    return std::all_of(sockets.cbegin(), sockets.cend(),
                                       [](const auto &socket) { return socket->bytesAvailable() > 0; });
                },
                60000);
            // Measured while the sockets are still open, since they are destroyed only after the
            // return value is computed.
            return answered ? residentKb("VmRSS:", pid) : -1;
        };
        // What the first connections set up stays.
        QVERIFY(flood(20) > 0);
        // Taken after the first 20 connections, so that one-time set-up does not count as growth.
        const qint64 quiet = residentKb("VmRSS:", pid);
        const qint64 held = flood(600);
        QVERIFY(held > 0);
        // Allows 12288 kB above the quiet level, about 20 kB for each of the 600 connections: from
        // 40000 kB, it must fall below 52288. It is polled because the child notices the closed
        // connections only after flood() has returned.
        QTRY_VERIFY2_WITH_TIMEOUT(residentKb("VmRSS:", pid) - quiet < 12 * 1024,
                                  qPrintable(QStringLiteral("quiet %1 kB, with the flood %2 kB, after it %3 kB")
                                                 .arg(quiet)
                                                 .arg(held)
                                                 .arg(residentKb("VmRSS:", pid))),
                                  10000);
        process.kill();
        QVERIFY(process.waitForFinished());
    }

    // The password change just made, sent again: answered as made, or with the option, a wrong old password.
    void countEveryWrongOldPasswordOption_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("resent");
        QTest::newRow("by default") << QStringList() << "ok";
        QTest::newRow("counting every wrong old password")
            << QStringList{QStringLiteral("--count-every-wrong-old-password")} << "invalid_old_password";
    }
    void countEveryWrongOldPasswordOption()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, resent);
        QProcess process;
        const QString baseUrl = start(process, QStringList{QStringLiteral("--port"), QStringLiteral("0")} + options);
        QVERIFY2(!baseUrl.isEmpty(), process.readAllStandardError().constData());
        SandboxHttps https;
        const auto login = https.send("POST", QUrl(baseUrl + QStringLiteral("authentication")),
                                      "username=rui.tembe&password=Bemvindo2024", "application/x-www-form-urlencoded");
        QVERIFY(SandboxHttps::finish(login.get()));
        const QString token = replyObject(login.get())[u"data"_qs][u"session"_qs][u"token"_qs].toString();
        QStringList codes;
        // Both rounds send the same request with the same token, so the session has to survive the
        // change. By the second round the old password given is no longer the current one.
        for (int time = 0; time < 2; ++time) {
            const auto change =
                https.send("POST", QUrl(baseUrl + QStringLiteral("authentication/modifyPassword?token=") + token),
                           R"({"oldPassword":"Bemvindo2024","newPassword":"Escolhida2025"})", "application/json");
            QVERIFY(SandboxHttps::finish(change.get()));
            codes.append(replyObject(change.get()).value(u"code"_qs).toString());
        }
        // The first change must succeed in both rows; only the second answer depends on the
        // option. The extra parentheses keep the commas in the braces from splitting the macro's
        // arguments.
        QCOMPARE(codes, (QStringList{QStringLiteral("ok"), resent}));
        process.kill();
        QVERIFY(process.waitForFinished());
    }
};

NORVIK_TEST_MAIN(TestSandboxExecutable)
} // namespace TestSandboxExecutableScope
#include "TestSandboxExecutable.moc"
