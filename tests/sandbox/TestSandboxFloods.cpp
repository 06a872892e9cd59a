// Floods of slow clients and uploads beside a customer who logs in and calls the bank as the app does: the
// customer is answered, and the slow clients keep their connections.
#include "SandboxHttpsBank.h"
#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxServer.h"
#include "support/TestRegistry.h"

#include <QSslSocket>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace TestSandboxFloodsScope {

const QString maria = QStringLiteral("maria.santos");

using Sockets = std::vector<std::unique_ptr<QSslSocket>>;

qsizetype connectedCount(const Sockets &sockets)
{
    return std::count_if(sockets.cbegin(), sockets.cend(),
                         [](const auto &socket) { return socket->state() == QAbstractSocket::ConnectedState; });
}

class TestSandboxFloods : public QObject
{
    Q_OBJECT

    SandboxHttpsBank m_stand;
    SandboxHttps m_https;

    // Connections that each begin a request with head and then send a byte every so often, as long as the test
    // lasts.
    void trickle(Sockets &sockets, int count, const QByteArray &head, QTimer &timer)
    {
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<QSslSocket> socket = m_https.connectEncrypted(m_stand.server());
            if (!socket)
                return;
            socket->write(head);
            sockets.push_back(std::move(socket));
        }
        connect(&timer, &QTimer::timeout, this, [&sockets] {
            for (const auto &socket : sockets)
                socket->write("x");
        });
        timer.start(500);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_stand.listen()); }

    void init()
    {
        m_stand.reset(maria);
        m_stand.server().clearJournal();
    }

    // Two hundred clients inside their request heads, each a byte now and then: a call and a login are answered,
    // and none of the slow clients loses its connection.
    void slowClientsLeaveRoomForOthers()
    {
        QTimer timer;
        Sockets slow;
        trickle(slow, 200,
                "POST /internet-banking/api/internet/authentication HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ", timer);
        QCOMPARE(slow.size(), std::size_t(200));
        QCOMPARE(connectedCount(slow), qsizetype(200));

        QCOMPARE(m_stand.call("GET", QStringLiteral("accounts")).status, 200);
        QCOMPARE(m_stand.logIn(maria, QStringLiteral("Norvik2024")).status, 200);
        QCOMPARE(connectedCount(slow), qsizetype(200));
        QCOMPARE(m_stand.server().journal().size(), 2);
    }

    // Uploads that announce the largest body and send a byte now and then hold the bytes they have sent, not the
    // length they announced: logins beside them are answered.
    void trickledUploadsDoNotRefuseLogins()
    {
        QTimer timer;
        Sockets uploads;
        trickle(uploads, 6,
                "POST /internet-banking/api/internet/authentication HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                "Content-Type: multipart/form-data; boundary=x\r\nContent-Length: "
                    + QByteArray::number(SandboxLimits::maxBodyBytes) + "\r\n\r\n--x\r\n",
                timer);
        QCOMPARE(uploads.size(), std::size_t(6));
        QCOMPARE(connectedCount(uploads), qsizetype(6));

        for (int i = 0; i < 5; ++i) {
            const SandboxHttps::Answer login = m_stand.logIn(maria, QStringLiteral("Norvik2024"));
            QCOMPARE(login.status, 200);
            QCOMPARE(login.code(), QStringLiteral("ok"));
        }
        QCOMPARE(connectedCount(uploads), qsizetype(6));
        QCOMPARE(m_stand.server().journal().size(), 5);
    }
};

NORVIK_TEST_MAIN(TestSandboxFloods)
} // namespace TestSandboxFloodsScope
#include "TestSandboxFloods.moc"
