// Floods of slow clients and uploads beside a customer who logs in and calls the bank as the app does: the
// customer is answered, the slow clients keep their connections, and bodies that stop arriving are cut.
#include "SandboxHttpsBank.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxPicture.h"
#include "sandbox/SandboxServer.h"
#include "support/DemoCustomers.h"
#include "support/TestRegistry.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QJsonObject>
#include <QSslSocket>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace TestSandboxFloodsScope {

using namespace DemoCustomers;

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

    // Count connections from the address, open; empty if one could not be opened.
    Sockets open(int count, const QHostAddress &from = QHostAddress::LocalHost)
    {
        Sockets sockets;
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<QSslSocket> socket = m_https.connectEncrypted(m_stand.server(), from);
            if (!socket)
                return {};
            sockets.push_back(std::move(socket));
        }
        return sockets;
    }

    // Each of the sockets sends the head of a POST announcing a body of announced bytes, then sent bytes of it; true
    // once all are handed to the system.
    static bool stallOn(const Sockets &sockets, qint64 announced, qint64 sent)
    {
        const QByteArray request =
            "POST /internet-banking/api/internet/customers/mobileimage HTTP/1.1\r\nHost: 127.0.0.1\r\n"
            "Content-Type: multipart/form-data; boundary=x\r\nContent-Length: "
            + QByteArray::number(announced) + "\r\n\r\n" + QByteArray(sent, 'x');
        for (const auto &socket : sockets)
            socket->write(request);
        return QTest::qWaitFor(
            [&sockets] {
                // One refused at once is closed with its bytes unsent.
                return std::all_of(sockets.cbegin(), sockets.cend(), [](const auto &socket) {
                    return socket->state() != QAbstractSocket::ConnectedState
                        || (socket->bytesToWrite() == 0 && socket->encryptedBytesToWrite() == 0);
                });
            },
            20000);
    }

    // Connections from the address that stall as stallOn says, once all of them are open: the first stalls as late
    // as the last.
    Sockets stall(int count, qint64 announced, qint64 sent, const QHostAddress &from = QHostAddress::LocalHost)
    {
        Sockets sockets = open(count, from);
        return !sockets.empty() && stallOn(sockets, announced, sent) ? std::move(sockets) : Sockets();
    }

    // Reads what has arrived on each socket onto its answer: how many answers are a 408 (their bodies cut).
    static qsizetype cutCount(const Sockets &sockets, std::vector<QByteArray> &answers)
    {
        for (std::size_t i = 0; i < sockets.size(); ++i)
            answers[i] += sockets[i]->readAll();
        return std::count_if(answers.cbegin(), answers.cend(),
                             [](const QByteArray &answer) { return answer.startsWith("HTTP/1.1 408"); });
    }

    // Uploads of bytes each, sent at once as fast as the stand-in takes them: the status of each answer (0 for
    // none).
    QList<int> uploadAnswers(int count, qint64 bytes)
    {
        Sockets sockets;
        for (int i = 0; i < count; ++i) {
            sockets.push_back(m_https.connectEncrypted(m_stand.server()));
            if (!sockets.back())
                return {};
            sockets.back()->write("POST /internet-banking/api/internet/unknown HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                  "Content-Type: application/octet-stream\r\nContent-Length: "
                                  + QByteArray::number(bytes) + "\r\n\r\n" + QByteArray(bytes, 'b'));
        }
        QList<int> statuses;
        for (const auto &socket : sockets) {
            const bool answered = QTest::qWaitFor([&socket] { return socket->bytesAvailable() >= 12; }, 20000);
            statuses.append(answered ? socket->readAll().mid(9, 3).toInt() : 0);
        }
        return statuses;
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
        QCOMPARE(m_stand.logIn(maria, mariaPassword).status, 200);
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
            const SandboxHttps::Answer login = m_stand.logIn(maria, mariaPassword);
            QCOMPARE(login.status, 200);
            QCOMPARE(login.code(), QStringLiteral("ok"));
        }
        QCOMPARE(connectedCount(uploads), qsizetype(6));
        QCOMPARE(m_stand.server().journal().size(), 5);
    }

    // Four uploads of the largest body stall before their last byte and fill the uploads' budget, so that
    // another upload is refused: logins beside them draw on the room kept for small bodies, and are answered.
    void loginsBesideStalledUploadsAreAnswered()
    {
        const Sockets uploads = stall(4, SandboxLimits::maxBodyBytes, SandboxLimits::maxBodyBytes - 1);
        QCOMPARE(uploads.size(), std::size_t(4));
        QTRY_COMPARE_WITH_TIMEOUT(uploadAnswers(1, SandboxLimits::smallBodyBytes + 1), QList<int>{503}, 10000);

        for (int i = 0; i < 5; ++i) {
            const SandboxHttps::Answer login = m_stand.logIn(maria, mariaPassword);
            QCOMPARE(login.status, 200);
            QCOMPARE(login.code(), QStringLiteral("ok"));
        }
        QCOMPARE(connectedCount(uploads), qsizetype(4));
    }

    // One client fills the room of small bodies with bodies stalled a byte before their end, and keeps opening
    // more: another client's logins and transfers are answered, the first's bodies stalled longest cut (408) to
    // make room, and the first's new bodies refused past its share.
    void oneClientsStalledBodiesLeaveOthersTheirShare()
    {
        const QHostAddress flooder(QStringLiteral("127.0.0.2"));
        const qint64 largest = SandboxLimits::smallBodyBytes;
        const int filling = int(SandboxLimits::smallBodiesBudgetBytes / largest);
        // Every connection is open, and kept open while the others open, before the first body stalls, so that
        // the calls below run well within the stall timeout on a loaded machine.
        m_stand.server().setIdleTimeout(60000);
        const Sockets full = open(filling, flooder);
        const Sockets small = open(300, flooder);
        m_stand.server().setIdleTimeout(SandboxLimits::defaultIdleTimeoutMs);
        QCOMPARE(full.size(), std::size_t(filling));
        QCOMPARE(small.size(), std::size_t(300));
        QElapsedTimer sinceStalled;
        sinceStalled.start();
        QVERIFY(stallOn(full, largest, largest - 1));
        QVERIFY(stallOn(small, 100, 1));

        for (int i = 0; i < 5; ++i) {
            QCOMPARE(m_stand.logIn(ana, anaPassword).status, 200);
            const QJsonObject transfer{{QStringLiteral("type"), 1},
                                       {QStringLiteral("originAccount"), QStringLiteral("A1001")},
                                       {QStringLiteral("genericDestination"), QStringLiteral("00012345678902")},
                                       {QStringLiteral("amount"), QStringLiteral("10")}};
            QCOMPARE(m_stand.call("POST", QStringLiteral("transfers"), transfer).code(), QStringLiteral("ok"));
        }
        // A body of the first client's is cut to make room: one frees more than all these calls hold at once.
        std::vector<QByteArray> answers(full.size());
        QTRY_VERIFY(cutCount(full, answers) >= 1);
        const qsizetype cut = cutCount(full, answers);
        // Past the stall timeout every body is cut anyway: only before it does the count tell the bodies cut for room.
        if (sinceStalled.elapsed() < SandboxLimits::bodyStallTimeoutMs)
            QVERIFY2(cut <= 10, qPrintable(QString::number(cut)));
    }

    // Forty clients without a session each send a request of sixteen of the largest pictures: none is decoded, each
    // is refused for want of a session, and a customer's photo upload sent once all of them are with the stand-in
    // is answered within 2x of one beside the same requests whose parts are no pictures (what routing and refusing
    // them costs a client in the same process).
    void picturesWithoutASessionDoNotHoldAPhotoUpload()
    {
        const QByteArray large = SandboxPicture::png(QSize(1732, 1732));
        const auto attack = [&large](const QByteArray &type) {
            QByteArray parts;
            for (int i = 0; i < 16; ++i)
                parts += "--x\r\nContent-Disposition: form-data; name=\"f" + QByteArray::number(i)
                    + "\"; filename=\"p\"\r\nContent-Type: " + type + "\r\n\r\n" + large + "\r\n";
            parts += "--x--\r\n";
            return "POST /internet-banking/api/internet/authentication HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                   "Content-Type: multipart/form-data; boundary=x\r\nContent-Length: "
                + QByteArray::number(parts.size()) + "\r\n\r\n" + parts;
        };
        const QByteArray photo = "--x\r\nContent-Disposition: form-data; name=\"image\"; filename=\"me.png\"\r\n"
                                 "Content-Type: image/png\r\n\r\n"
            + SandboxPicture::png(QSize(200, 200)) + "\r\n--x--\r\n";
        const QString token = m_stand.bank().openSession(maria).token;
        Sockets attackers;
        for (int i = 0; i < 40; ++i) {
            attackers.push_back(m_https.connectEncrypted(m_stand.server()));
            QVERIFY(attackers.back());
        }
        // The photo upload's milliseconds once every client's request is with the stand-in, and every one refused.
        const auto uploadBesideMs = [&](const QByteArray &request) {
            for (const auto &socket : attackers)
                socket->write(request);
            const bool sent = QTest::qWaitFor(
                [&] {
                    return std::all_of(attackers.cbegin(), attackers.cend(), [](const auto &socket) {
                        return socket->bytesToWrite() == 0 && socket->encryptedBytesToWrite() == 0;
                    });
                },
                20000);
            QElapsedTimer timer;
            timer.start();
            const SandboxHttps::Reply reply = m_https.send(
                "POST", SandboxHttps::at(m_stand.server(), QStringLiteral("customers/mobileimage?token=") + token),
                photo, "multipart/form-data; boundary=x");
            const bool uploaded = SandboxHttps::answerOf(reply.get(), 10000).status == 200;
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            std::vector<QByteArray> answers(attackers.size());
            const bool refused = QTest::qWaitFor(
                [&] {
                    for (std::size_t i = 0; i < attackers.size(); ++i)
                        answers[i] += attackers[i]->readAll();
                    return std::all_of(answers.cbegin(), answers.cend(), [](const QByteArray &answer) {
                        return answer.startsWith("HTTP/1.1 401") && answer.contains("\r\n\r\n");
                    });
                },
                10000);
            return sent && uploaded && refused ? ms : -1;
        };
        std::vector<double> pictures;
        std::vector<double> none;
        for (int round = 0; round < 5; ++round) {
            pictures.push_back(uploadBesideMs(attack("image/png")));
            QVERIFY(pictures.back() >= 0);
            none.push_back(uploadBesideMs(attack("application/octet-stream")));
            QVERIFY(none.back() >= 0);
        }
        const auto median = [](std::vector<double> times) {
            std::nth_element(times.begin(), times.begin() + 2, times.end());
            return times[2];
        };
        QVERIFY2(median(pictures) <= 2 * median(none),
                 qPrintable(QStringLiteral("%1 ms against %2 ms").arg(median(pictures)).arg(median(none))));
    }

    void stalledBodiesAreCutWithinSeconds_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("announced");
        QTest::addColumn<qint64>("sent");
        QTest::newRow("four of the largest, all but the last byte")
            << 4 << SandboxLimits::maxBodyBytes << SandboxLimits::maxBodyBytes - 1;
        QTest::newRow("a small one, half of it") << 1 << qint64(40) << qint64(20);
    }

    // Bodies stop arriving: each is answered 408 and closed within seconds of its last byte, whatever length it
    // announced, and its share of the budget comes back at once: as many of the largest uploads as the budget
    // holds are answered.
    void stalledBodiesAreCutWithinSeconds()
    {
        QFETCH(int, count);
        QFETCH(qint64, announced);
        QFETCH(qint64, sent);
        const Sockets stalled = stall(count, announced, sent);
        QCOMPARE(stalled.size(), std::size_t(count));
        std::vector<QByteArray> answers(stalled.size());
        QTRY_VERIFY_WITH_TIMEOUT(cutCount(stalled, answers) == qsizetype(stalled.size()),
                                 SandboxLimits::bodyStallTimeoutMs + 4000);

        const QList<int> uploads = uploadAnswers(int(SandboxLimits::bodyBudgetBytes / SandboxLimits::maxBodyBytes),
                                                 SandboxLimits::maxBodyBytes);
        QVERIFY2(std::all_of(uploads.cbegin(), uploads.cend(), [](int status) { return status == 404; }),
                 qPrintable(QDebug::toString(uploads)));
    }

    // Wrong logins of made-up names from eight addresses, twelve connections each, wait for their digests beside a
    // customer's transfers: the transfers are answered, the first without waiting for the logins the bank took before
    // it, and every login is answered.
    void transfersBesideALoginFloodAreAnswered()
    {
        Sockets logins;
        for (int address = 2; address <= 9; ++address) {
            Sockets some = open(12, QHostAddress(QStringLiteral("127.0.0.%1").arg(address)));
            QCOMPARE(some.size(), std::size_t(12));
            std::move(some.begin(), some.end(), std::back_inserter(logins));
        }
        for (std::size_t i = 0; i < logins.size(); ++i) {
            const QByteArray form =
                "username=zz.inventado" + QByteArray::number(qulonglong(i)) + "&password=Errada2024";
            logins[i]->write("POST /internet-banking/api/internet/authentication HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                             "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: "
                             + QByteArray::number(form.size()) + "\r\n\r\n" + form);
        }
        const auto answered = [&logins] {
            return std::count_if(logins.cbegin(), logins.cend(),
                                 [](const auto &socket) { return socket->bytesAvailable() > 0; });
        };
        const QJsonObject transfer{{QStringLiteral("type"), 1},
                                   {QStringLiteral("originAccount"), QStringLiteral("A1001")},
                                   {QStringLiteral("genericDestination"), QStringLiteral("00012345678902")},
                                   {QStringLiteral("amount"), QStringLiteral("10")}};
        QTRY_COMPARE_WITH_TIMEOUT(m_stand.server().journal().size(), qsizetype(logins.size()), 20000);

        QCOMPARE(m_stand.call("POST", QStringLiteral("transfers"), transfer).status, 200);
        QVERIFY2(answered() < qsizetype(logins.size()), "the transfer waited for every login taken before it");
        for (int i = 0; i < 4; ++i)
            QCOMPARE(m_stand.call("POST", QStringLiteral("transfers"), transfer).status, 200);
        QTRY_COMPARE_WITH_TIMEOUT(answered(), qsizetype(logins.size()), 60000);
        for (const auto &socket : logins)
            QVERIFY(socket->readAll().startsWith("HTTP/1.1 401"));
    }
};

NORVIK_TEST_MAIN(TestSandboxFloods)
} // namespace TestSandboxFloodsScope
#include "TestSandboxFloods.moc"
