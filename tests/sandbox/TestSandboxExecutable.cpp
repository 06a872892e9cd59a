#include "SandboxHttps.h"
#include "sandbox/SandboxServer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QProcess>
#include <QTest>

// norvik-sandbox as a demo runs it: its own process, on a machine without a display.
class TestSandboxExecutable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsWithoutADisplayAndServesEveryGroup()
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString &name : {u"DISPLAY"_qs, u"WAYLAND_DISPLAY"_qs, u"QT_QPA_PLATFORM"_qs})
            environment.remove(name);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(NORVIK_SANDBOX_EXECUTABLE), {QStringLiteral("--port"), QStringLiteral("0")});
        QVERIFY(process.waitForStarted());

        QString baseUrl;
        QString ca;
        while ((baseUrl.isEmpty() || ca.isEmpty()) && process.waitForReadyRead(10000)) {
            while (process.canReadLine()) {
                const QString line = QString::fromUtf8(process.readLine()).trimmed();
                if (line.startsWith(u"Base URL: "))
                    baseUrl = line.mid(10);
                else if (line.startsWith(u"CA to pin: "))
                    ca = line.mid(11);
            }
        }
        QVERIFY2(baseUrl.startsWith(u"https://127.0.0.1:"), qPrintable(baseUrl + process.readAllStandardError()));
        QCOMPARE(ca, SandboxServer::caCertificatePath());

        // A login (authentication routes), then a challenge answer (challenge routes).
        SandboxHttps https;
        const auto login = https.send("POST", QUrl(baseUrl + QStringLiteral("authentication")),
                                      "username=maria.santos&password=Norvik2024", "application/x-www-form-urlencoded");
        QVERIFY(SandboxHttps::finish(login.get()));
        QCOMPARE(login->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        const auto challenge = https.send("POST", QUrl(baseUrl + QStringLiteral("challenge")), "challengeId=none",
                                          "application/x-www-form-urlencoded");
        QVERIFY(SandboxHttps::finish(challenge.get()));
        QCOMPARE(QJsonDocument::fromJson(challenge->readAll())[QLatin1String("code")].toString(),
                 u"challenge_not_found"_qs);

        process.kill();
        QVERIFY(process.waitForFinished());
    }
};

QTEST_MAIN(TestSandboxExecutable)
#include "TestSandboxExecutable.moc"
