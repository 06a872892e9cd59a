#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxStateFile.h"

#include <QTemporaryDir>
#include <QTest>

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
        {
            const auto bank = newBank();
            SandboxStateFile state(path, bank);
            QVERIFY(state.load());
            SandboxCustomer &rui = *bank->customer(QStringLiteral("rui.tembe"));
            QCOMPARE(rui.status(), 2);
            rui.password = QStringLiteral("Escolhida2025");
            rui.setStatus(1);
            bank->devices().insert(QStringLiteral("t1"),
                                   SandboxDevice{rui.username, QStringLiteral("d1"), QStringLiteral("112233"), 1});
            state.saveIfChanged();
        }

        const auto bank = newBank();
        QVERIFY(SandboxStateFile(path, bank).load());
        const SandboxCustomer &rui = *bank->customer(QStringLiteral("rui.tembe"));
        QCOMPARE(rui.password, QStringLiteral("Escolhida2025"));
        QCOMPARE(rui.status(), 1);
        QCOMPARE(bank->customer(QStringLiteral("maria.santos"))->password, QStringLiteral("Norvik2024"));
        const SandboxDevice device = bank->devices().value(QStringLiteral("t1"));
        QCOMPARE(device.username, rui.username);
        QCOMPARE(device.pin, QStringLiteral("112233"));
        QCOMPARE(device.failedPins, 1);
    }
};

QTEST_MAIN(TestSandboxStateFile)
#include "TestSandboxStateFile.moc"
