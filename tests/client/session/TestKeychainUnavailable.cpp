#include "client/session/KeychainSecureStore.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <QThread>

namespace TestKeychainUnavailableScope {

// The keychain store on a desktop whose secret service cannot be reached: it says so, and keeps nothing.
class TestKeychainUnavailable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // No session bus answers here, so no secret service either.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/norvik-test-bus");
    }

    void saysItIsUnavailable()
    {
        KeychainSecureStore store(QStringLiteral("NorvikTest-unavailable"));
        QVERIFY(!store.isAvailable());
        store.write(QStringLiteral("deviceToken"), QStringLiteral("kept nowhere"));
        store.waitForPendingWrites();
        QVERIFY(!store.read(QStringLiteral("deviceToken")));
        QVERIFY(!store.isAvailable());
    }

    void readAheadSaysSoToo()
    {
        KeychainSecureStore store(QStringLiteral("NorvikTest-unavailable"));
        store.readAhead(QStringLiteral("deviceToken"));
        QVERIFY(!store.isAvailable());
        QVERIFY(!store.read(QStringLiteral("deviceToken")));
    }

    // Waited for without blocking, the answer comes on this thread and says the keychain was not reached.
    void theAnswerComesWithoutWaiting()
    {
        KeychainSecureStore store(QStringLiteral("NorvikTest-unavailable"));
        bool told = false;
        store.whenReadable(QStringLiteral("deviceToken"), this,
                           [&told, this] { told = thread() == QThread::currentThread(); });
        QTRY_VERIFY(told);
        QVERIFY(!store.isAvailable());
        QVERIFY(!store.read(QStringLiteral("deviceToken")));
    }
};

NORVIK_TEST_GUILESS_MAIN(TestKeychainUnavailable)
} // namespace TestKeychainUnavailableScope
#include "TestKeychainUnavailable.moc"
