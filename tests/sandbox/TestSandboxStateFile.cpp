/*
 * Qt Test cases that send a sandbox bank's state through a file and back. Each test saves one bank
 * with SandboxStateFile, builds a second bank from the same data directory and loads the file into
 * it, so the path is all the two share. The first test follows changed customer data and a device
 * through that trip and searches the raw bytes for secrets. The second follows the digest rounds,
 * then feeds hand-made JSON straight to SandboxSecret.
 */
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxStateFile.h"
#include "support/DemoCustomers.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QJsonObject>
#include <QPasswordDigestor>
#include <QTemporaryDir>
#include <QTest>

namespace TestSandboxStateFileScope {

// What a demo keeps when the stand-in bank quits and starts again.
class TestSandboxStateFile : public QObject
{
    Q_OBJECT

    static std::shared_ptr<SandboxBank> newBank()
    {
        return std::make_shared<SandboxBank>(QStringLiteral(NORVIK_SANDBOX_DATA_DIR));
    }

private Q_SLOTS:
    void keepsDevicesPasswordsAndStatuses()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("state.json"));
        // Declared outside the block because the token is needed again after the first bank is
        // gone, for the byte search and the device lookup.
        const QString token = SandboxSessions::newToken();
        {
            const auto bank = newBank();
            SandboxStateFile state(path, bank);
            // The folder is new and holds no file yet, so a first start without saved state must
            // count as a successful load.
            QVERIFY(state.load());
            SandboxCustomer &rui = *bank->customer(DemoCustomers::rui);
            // Pins the starting value: the 1 read back later can then come only from the file, not
            // from the data directory.
            QCOMPARE(rui.status(), 2);
            rui.password = QStringLiteral("Escolhida2025");
            rui.setStatus(1);
            bank->devices().insert(SandboxSecret::tokenKey(token),
                                   SandboxDevice{rui.username, QStringLiteral("d1"), QStringLiteral("112233"), 1});
            state.saveIfChanged();
        }

        // No password, PIN or token in clear.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        const QByteArrayList secrets{"Escolhida2025", "Norvik2024", "112233", token.toLatin1()};
        for (const QByteArray &secret : secrets)
            QVERIFY2(!saved.contains(secret), secret.constData());

        const auto bank = newBank();
        QVERIFY(SandboxStateFile(path, bank).load());
        const SandboxCustomer &rui = *bank->customer(DemoCustomers::rui);
        QVERIFY(rui.password.matches(QStringLiteral("Escolhida2025")));
        QVERIFY(!rui.password.matches(DemoCustomers::ruiPassword));
        QCOMPARE(rui.status(), 1);
        QVERIFY(bank->customer(DemoCustomers::maria)->password.matches(DemoCustomers::mariaPassword));
        // The map is keyed by tokenKey(token), not by the token itself, so a lookup has to derive
        // the key the same way as the insert did.
        const SandboxDevice device = bank->devices().value(SandboxSecret::tokenKey(token));
        QCOMPARE(device.username, rui.username);
        QVERIFY(device.pin.matches(QStringLiteral("112233")));
        // One digit off, so a matches() that accepted everything would fail here.
        QVERIFY(!device.pin.matches(QStringLiteral("112234")));
        QCOMPARE(device.failedPins, 1);
    }

    // A bank of few rounds digests with them, a name of no customer's secret too (its check costs a customer's), and
    // its state file keeps them with each digest; a digest kept before the rounds were reads as the bank's.
    void digestsKeepTheirRounds()
    {
        const auto bank = std::make_shared<SandboxBank>(QStringLiteral(NORVIK_SANDBOX_DATA_DIR), 3);
        QCOMPARE(bank->password(DemoCustomers::maria).toJson().value(u"rounds").toInt(), 3);
        QCOMPARE(bank->password(QStringLiteral("ninguem")).toJson().value(u"rounds").toInt(), 3);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("state.json"));
        SandboxStateFile(path, bank).saveIfChanged();
        const auto again = std::make_shared<SandboxBank>(QStringLiteral(NORVIK_SANDBOX_DATA_DIR), 3);
        QVERIFY(SandboxStateFile(path, again).load());
        const SandboxSecret kept = again->password(DemoCustomers::maria);
        QCOMPARE(kept.toJson().value(u"rounds").toInt(), 3);
        QVERIFY(kept.matches(DemoCustomers::mariaPassword));

        const QByteArray salt("sal-de-2024-0001");
        // Computed with Qt directly, which ties stored secrets to PBKDF2 with SHA-256 and 32 bytes
        // of output. Changing bankRounds would stop digests saved without rounds from matching,
        // since they are read with that constant.
        const QByteArray digest = QPasswordDigestor::deriveKeyPbkdf2(
            QCryptographicHash::Sha256, DemoCustomers::mariaPassword.toUtf8(), salt, SandboxSecret::bankRounds, 32);
        const std::optional<SandboxSecret> older =
            SandboxSecret::fromJson({{QStringLiteral("salt"), QString::fromLatin1(salt.toBase64())},
                                     {QStringLiteral("digest"), QString::fromLatin1(digest.toBase64())}});
        // QVERIFY returns from the test on failure, so the dereferences below run only with a
        // value.
        QVERIFY(older);
        QVERIFY(older->matches(DemoCustomers::mariaPassword));
        QCOMPARE(older->toJson().value(u"rounds").toInt(), SandboxSecret::bankRounds);
        // Salt and digest are the ones accepted above, so only the 0 can cause the refusal: absent
        // rounds get a default, zero rounds give no secret.
        QVERIFY(!SandboxSecret::fromJson({{QStringLiteral("salt"), QString::fromLatin1(salt.toBase64())},
                                          {QStringLiteral("digest"), QString::fromLatin1(digest.toBase64())},
                                          {QStringLiteral("rounds"), 0}}));
    }
};

NORVIK_TEST_MAIN(TestSandboxStateFile)
} // namespace TestSandboxStateFileScope
#include "TestSandboxStateFile.moc"
