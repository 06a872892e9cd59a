// Floods of slow clients and uploads beside a customer who logs in and calls the bank as the app does: the
// customer is answered, the slow clients keep their connections, and bodies that stop arriving are cut.
#include "SandboxHttpsBank.h"
#include "ScaledBodyLimits.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxPicture.h"
#include "sandbox/SandboxServer.h"
#include "support/DemoCustomers.h"
#include "support/ManyScanJpeg.h"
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

// The floods meet the bank's rules for bodies with a fraction of its bytes.
constexpr const SandboxBodyLimits &bodies = scaledBodyLimits;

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
            180000);
    }

    // Connections from the address that stall as stallOn says, once all of them are open: the first stalls as late
    // as the last.
    Sockets stall(int count, qint64 announced, qint64 sent, const QHostAddress &from = QHostAddress::LocalHost)
    {
        Sockets sockets = open(count, from);
        return !sockets.empty() && stallOn(sockets, announced, sent) ? std::move(sockets) : Sockets();
    }

    // Connections from 127.0.0.first on, one from each address.
    Sockets openFromAddresses(int count, int first)
    {
        Sockets sockets;
        for (int i = 0; i < count; ++i) {
            Sockets one = open(1, QHostAddress(QStringLiteral("127.0.0.%1").arg(first + i)));
            if (one.empty())
                return {};
            sockets.push_back(std::move(one.front()));
        }
        return sockets;
    }

    // A multipart body of one part named name each of the pictures, declared of type.
    static QByteArray pictureParts(const QByteArray &name, const QByteArray &type, const QList<QByteArray> &pictures)
    {
        QByteArray parts;
        for (const QByteArray &picture : pictures)
            parts += "--x\r\nContent-Disposition: form-data; name=\"" + name
                + "\"; filename=\"p\"\r\nContent-Type: " + type + "\r\n\r\n" + picture + "\r\n";
        return parts + "--x--\r\n";
    }

    // A POST of the multipart body to path (with its query).
    static QByteArray multipartRequest(const QString &path, const QByteArray &body)
    {
        return "POST /internet-banking/api/internet/" + path.toUtf8()
            + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: multipart/form-data; boundary=x\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    }

    // Each socket sends its request; true once all are handed to the system.
    static bool sendAll(const Sockets &sockets, const QList<QByteArray> &requests)
    {
        for (std::size_t i = 0; i < sockets.size(); ++i)
            sockets[i]->write(requests.at(qsizetype(i)));
        return QTest::qWaitFor(
            [&sockets] {
                return std::all_of(sockets.cbegin(), sockets.cend(), [](const auto &socket) {
                    return socket->bytesToWrite() == 0 && socket->encryptedBytesToWrite() == 0;
                });
            },
            180000);
    }

    // A document of the customer's uploaded over the app's connection: the answer's status.
    int uploadDocument(const QString &token)
    {
        const QByteArray body = "--x\r\nContent-Disposition: form-data; name=\"file\"; filename=\"id.png\"\r\n"
                                "Content-Type: image/png\r\n\r\n"
            + SandboxPicture::png(QSize(64, 64)) + "\r\n--x--\r\n";
        const SandboxHttps::Reply reply = m_https.send(
            "POST", SandboxHttps::at(m_stand.server(), QStringLiteral("lirra/file?fileType=TICKET&token=") + token),
            body, "multipart/form-data; boundary=x");
        return SandboxHttps::answerOf(reply.get(), 20000).status;
    }

    // Connections opened from now on finish their handshakes, wait for their first bytes, and keep a head or a body
    // that trickles in, however long a loaded machine takes to open and fill the rest.
    void lengthenSetUp()
    {
        m_stand.server().setHandshakeTimeout(120000);
        m_stand.server().setIdleTimeout(120000);
        m_stand.server().setHeadTimeout(120000);
        m_stand.server().setBodyTimeout(300000);
        m_stand.server().setBodyStallTimeout(120000);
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
            const bool answered = QTest::qWaitFor([&socket] { return socket->bytesAvailable() >= 12; }, 180000);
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
        m_stand.server().clearFaults();
        m_stand.server().setBodyLimits(bodies);
        m_stand.server().setBodyStallTimeout(SandboxLimits::bodyStallTimeoutMs);
        m_stand.server().setHandshakeTimeout(SandboxLimits::defaultHandshakeTimeoutMs);
        m_stand.server().setIdleTimeout(SandboxLimits::defaultIdleTimeoutMs);
        m_stand.server().setHeadTimeout(SandboxLimits::defaultHeadTimeoutMs);
        m_stand.server().setBodyTimeout(SandboxLimits::defaultBodyTimeoutMs);
    }

    // Two hundred clients inside their request heads, each a byte now and then: a call and a login are answered,
    // and none of the slow clients loses its connection.
    void slowClientsLeaveRoomForOthers()
    {
        lengthenSetUp();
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
                    + QByteArray::number(bodies.maxBodyBytes) + "\r\n\r\n--x\r\n",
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
        // The stalled uploads last the whole test however long a loaded machine takes over it.
        lengthenSetUp();
        const Sockets uploads = stall(4, bodies.maxBodyBytes, bodies.maxBodyBytes - 1);
        QCOMPARE(uploads.size(), std::size_t(4));
        // Refused once the stand-in has read every stalled byte, which takes a loaded machine a minute and more.
        QTRY_COMPARE_WITH_TIMEOUT(uploadAnswers(1, SandboxLimits::smallBodyBytes + 1), QList<int>{503}, 180000);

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
        const int filling = int(bodies.smallBodiesBudgetBytes / largest);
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
        // The first clients keep their connections while a loaded machine opens the rest.
        lengthenSetUp();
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
                180000);
            QElapsedTimer timer;
            timer.start();
            const SandboxHttps::Reply reply = m_https.send(
                "POST", SandboxHttps::at(m_stand.server(), QStringLiteral("customers/mobileimage?token=") + token),
                photo, "multipart/form-data; boundary=x");
            const bool uploaded = SandboxHttps::answerOf(reply.get(), 120000).status == 200;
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
                120000);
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
            << 4 << bodies.maxBodyBytes << bodies.maxBodyBytes - 1;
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
        // Only the stall deadline can cut them: the connections wait while the rest open, and the time a body's
        // size earns it is longer than the test waits.
        lengthenSetUp();
        m_stand.server().setBodyStallTimeout(SandboxLimits::bodyStallTimeoutMs);
        const Sockets stalled = stall(count, announced, sent);
        QCOMPARE(stalled.size(), std::size_t(count));
        std::vector<QByteArray> answers(stalled.size());
        // However long a loaded machine takes to read what was sent: its last byte starts the stall deadline.
        QTRY_VERIFY_WITH_TIMEOUT(cutCount(stalled, answers) == qsizetype(stalled.size()), 180000);

        // The uploads are not cut while a slow machine sends them.
        m_stand.server().setBodyStallTimeout(120000);
        const QList<int> uploads =
            uploadAnswers(int(bodies.uploadsBudgetBytes / bodies.maxBodyBytes), bodies.maxBodyBytes);
        QVERIFY2(std::all_of(uploads.cbegin(), uploads.cend(), [](int status) { return status == 404; }),
                 qPrintable(QDebug::toString(uploads)));
    }

    // One customer, from one address, sends a progressive JPEG of 300,000 scans as a document and as a photo, then
    // 256 photo requests of 64 KB that wait their turn behind it: the document is refused unread, in the bank's
    // words, and the photo for its size, undecoded; from another address, other customers' logins and a document upload
    // are answered meanwhile, none refused as busy.
    void oneCustomersPicturesLeaveOthersAnswered()
    {
        // The bank's own bounds: the document, of a top-up document's largest size, is refused for the work its
        // pictures would take, not for its bytes.
        m_stand.server().setBodyLimits({});
        const QHostAddress flooder(QStringLiteral("127.0.0.2"));
        const QString token = m_stand.bank().openSession(maria).token;
        const QByteArray jpeg = ManyScanJpeg::make(300000);
        QCOMPARE_LT(jpeg.size(), SandboxLimits::maxTopUpFileBytes);
        const QString photoPath = QStringLiteral("customers/mobileimage?token=") + token;
        QList<QByteArray> requests{multipartRequest(QStringLiteral("lirra/file?fileType=TICKET&token=") + token,
                                                    pictureParts("file", "image/jpeg", {jpeg})),
                                   multipartRequest(photoPath, pictureParts("image", "image/jpeg", {jpeg}))};
        // Photos of the largest small body each.
        const qsizetype photoBytes = SandboxLimits::smallBodyBytes - pictureParts("image", "image/png", {{}}).size();
        const QByteArray photo =
            multipartRequest(photoPath, pictureParts("image", "image/png", {QByteArray(photoBytes, 'p')}));
        for (int i = 0; i < 256; ++i)
            requests.append(photo);
        m_stand.server().setIdleTimeout(60000);
        const Sockets pictures = open(int(requests.size()), flooder);
        m_stand.server().setIdleTimeout(SandboxLimits::defaultIdleTimeoutMs);
        QCOMPARE(pictures.size(), std::size_t(requests.size()));
        QVERIFY(sendAll(pictures, requests));

        const QString anaToken = m_stand.bank().openSession(ana).token;
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(m_stand.logIn(ana, anaPassword).status, 200);
            QCOMPARE(m_stand.logIn(rui, ruiPassword).status, 200);
        }
        QCOMPARE(uploadDocument(anaToken), 200);

        std::vector<QByteArray> answers(2);
        QTRY_VERIFY_WITH_TIMEOUT(
            (answers[0] += pictures[0]->readAll()).contains("O documento é complexo demais para ser lido."), 20000);
        QTRY_VERIFY_WITH_TIMEOUT((answers[1] += pictures[1]->readAll()).contains("A fotografia é grande demais."),
                                 20000);
    }

    // A client sends four requests of two pictures of half the largest body each, which the bank holds, and leaves: its
    // connections close, and another client's uploads of the largest bodies, as many as the budget holds, are answered.
    // Bodies are not cut for stalling meanwhile, so that only the client's leaving gives their room back.
    void aClientThatLeavesGivesItsBytesBack()
    {
        lengthenSetUp();
        m_stand.server().setFault("POST", QStringLiteral("customers/mobileimage"), {.hold = true});
        const QString path = QStringLiteral("customers/mobileimage?token=") + m_stand.bank().openSession(maria).token;
        const QByteArray picture = QByteArray("\xFF\xD8\xFF", 3) + QByteArray(bodies.maxBodyBytes / 2 - 4096, 'j');
        const QByteArray body = pictureParts("image", "image/jpeg", {picture, picture});
        QCOMPARE_LE(body.size(), bodies.maxBodyBytes);
        const QByteArray request = multipartRequest(path, body);
        Sockets gone = open(4, QHostAddress(QStringLiteral("127.0.0.2")));
        QCOMPARE(gone.size(), std::size_t(4));
        QVERIFY(sendAll(gone, QList<QByteArray>(4, request)));
        QTRY_COMPARE_WITH_TIMEOUT(m_stand.server().journal().size(), 4, 180000);

        const int open = m_stand.server().openConnections();
        for (const auto &socket : gone)
            socket->disconnectFromHost();
        gone.clear();
        QTRY_VERIFY_WITH_TIMEOUT(m_stand.server().openConnections() <= open - 4, 60000);
        const QList<int> uploads =
            uploadAnswers(int(bodies.uploadsBudgetBytes / bodies.maxBodyBytes), bodies.maxBodyBytes);
        QVERIFY2(std::all_of(uploads.cbegin(), uploads.cend(), [](int status) { return status == 404; }),
                 qPrintable(QDebug::toString(uploads)));
    }

    // Thirty-two clients, each from an address of its own, fill the uploads' budget with bodies stalled a byte
    // before their end: another client's document as large as a client's floor share holds is answered, the bodies
    // idle longest cut to make room for it, and no more of them.
    void trickledUploadsLeaveADocumentItsRoom()
    {
        lengthenSetUp();
        const qint64 each = bodies.uploadsBudgetBytes / 32;
        const Sockets trickling = openFromAddresses(32, 10);
        QCOMPARE(trickling.size(), std::size_t(32));
        QVERIFY(stallOn(trickling, each + 1, each));
        QCOMPARE(connectedCount(trickling), qsizetype(32));

        const qint64 document = bodies.uploadShareFloorBytes - SandboxLimits::smallBodyBytes;
        QCOMPARE(uploadAnswers(1, document), QList<int>{404});
        std::vector<QByteArray> answers(trickling.size());
        const qsizetype needed = (document + each - 1) / each;
        QTRY_COMPARE_WITH_TIMEOUT(cutCount(trickling, answers), needed, 60000);
        QTest::qWait(200);
        QCOMPARE(cutCount(trickling, answers), needed);
    }

    // Wrong logins of made-up names from eight addresses, twelve connections each, wait for their digests beside a
    // customer's transfers: the transfers are answered, the first without waiting for the logins the bank took before
    // it, and every login is answered.
    void transfersBesideALoginFloodAreAnswered()
    {
        lengthenSetUp();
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
        QTRY_COMPARE_WITH_TIMEOUT(m_stand.server().journal().size(), qsizetype(logins.size()), 120000);

        QCOMPARE(m_stand.call("POST", QStringLiteral("transfers"), transfer).status, 200);
        QVERIFY2(answered() < qsizetype(logins.size()), "the transfer waited for every login taken before it");
        for (int i = 0; i < 4; ++i)
            QCOMPARE(m_stand.call("POST", QStringLiteral("transfers"), transfer).status, 200);
        QTRY_COMPARE_WITH_TIMEOUT(answered(), qsizetype(logins.size()), 180000);
        for (const auto &socket : logins)
            QVERIFY(socket->readAll().startsWith("HTTP/1.1 401"));
    }
};

NORVIK_TEST_MAIN(TestSandboxFloods)
} // namespace TestSandboxFloodsScope
#include "TestSandboxFloods.moc"
