#include "SandboxHttps.h"
#include "client/session/SessionManager.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxPicture.h"
#include "support/SandboxFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QTest>

namespace {

const QString maria = QStringLiteral("maria.santos");

QJsonObject dataOf(const CallOutcome &outcome)
{
    return RestService::dictionary(outcome.result()).value_or(QJsonObject()).value(QStringLiteral("data")).toObject();
}

// A multipart body of one part named "file", as the prepaid-card uploads send it.
QByteArray filePart(const QByteArray &data)
{
    return "--XYZW\r\nContent-Disposition: form-data; name=\"file\"; filename=\"file.png\"\r\n"
           "Content-Type: multipart/form-data\r\n\r\n"
        + data + "\r\n--XYZW--\r\n";
}

} // namespace

// What the stand-in's card routes do beyond what the client's requests show: later pages of movements, the
// documents' own checks, and the state restored by a reset.
class TestCardRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<SandboxFixture> m_sandbox;
    SandboxHttps m_https;

    // A document upload or replacement within Maria's session: the status and the decoded body.
    QPair<int, QJsonObject> upload(const QByteArray &method, const QString &path, const QByteArray &data)
    {
        const QString token = SessionManager::sharedSession()->authToken();
        const auto reply = m_https.send(method, SandboxHttps::at(m_sandbox->server(), path + "token=" + token),
                                        filePart(data), "multipart/form-data; boundary=XYZW");
        SandboxHttps::finish(reply.get());
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                QJsonDocument::fromJson(reply->readAll()).object()};
    }

private Q_SLOTS:
    void initTestCase() { m_sandbox = std::make_unique<SandboxFixture>(); }

    void init()
    {
        m_sandbox->reset();
        QVERIFY(SandboxFixture::logIn(maria, QStringLiteral("Norvik2024")));
    }

    void cleanupTestCase() { m_sandbox.reset(); }

    void movementsPageOnByCursor()
    {
        const QJsonObject first = dataOf(SandboxFixture::call("GET", QStringLiteral("cards/C1001/movementsV2")));
        QCOMPARE(first.value(QStringLiteral("cardMovements")).toArray().size(), 20);
        const QString cursor = first.value(QStringLiteral("orderNumberPosition")).toString();

        const QJsonObject second = dataOf(SandboxFixture::call("GET", QStringLiteral("cards/C1001/movementsV2"),
                                                               {{QStringLiteral("orderNumberPosition"), cursor}}));
        const QJsonArray rest = second.value(QStringLiteral("cardMovements")).toArray();
        QCOMPARE(rest.size(), 15);
        QCOMPARE(rest.first()[QStringLiteral("orderNumber")].toString(), QStringLiteral("000015"));
        QVERIFY(!second.value(QStringLiteral("hasMore")).toBool());

        const auto unknown = SandboxFixture::call("GET", QStringLiteral("cards/C1001/movementsV2"),
                                                  {{QStringLiteral("orderNumberPosition"), QStringLiteral("x")}});
        QCOMPARE(unknown.serverCode(), QStringLiteral("invalid_request"));
    }

    void uploadStoresAndReplacesPictures()
    {
        const QByteArray picture = SandboxPicture::png(QSize(20, 10));
        const auto stored = upload("POST", QStringLiteral("lirra/file?fileType=TICKET&"), picture);
        QCOMPARE(stored.first, 200);
        const QString id =
            stored.second[QStringLiteral("data")][QStringLiteral("lirraFileView")][QStringLiteral("id")].toString();
        const SandboxLirraFile *file = m_sandbox->bank().cards().file(maria, id);
        QVERIFY(file);
        QCOMPARE(file->fileType, QStringLiteral("TICKET"));
        QCOMPARE(file->fileName, QStringLiteral("file.png"));
        QCOMPARE(file->data, picture);

        const QByteArray other = SandboxPicture::png(QSize(30, 10));
        const auto replaced = upload("PUT", QStringLiteral("lirra/file/%1/replace?").arg(id), other);
        QCOMPARE(replaced.first, 200);
        QCOMPARE(m_sandbox->bank().cards().file(maria, id)->data, other);
    }

    void uploadRefused_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<int>("status");
        QTest::newRow("not a picture") << QByteArray("POST") << "lirra/file?fileType=TICKET&" << false << 400;
        QTest::newRow("no file type") << QByteArray("POST") << "lirra/file?" << true << 400;
        QTest::newRow("replacing an unknown file") << QByteArray("PUT") << "lirra/file/LF404/replace?" << true << 404;
    }
    void uploadRefused()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(bool, picture);
        QFETCH(int, status);
        const auto answer = upload(method, path, picture ? SandboxPicture::png(QSize(4, 4)) : "%PDF-1.4");
        QCOMPARE(answer.first, status);
        QVERIFY(m_sandbox->bank().cards().files().isEmpty());
    }

    void resetRestoresTheCards()
    {
        SandboxFixture::call("PUT", QStringLiteral("cards/C1001/cancel"));
        QVERIFY(m_sandbox->bank().cards().card(maria, QStringLiteral("C1001"))->isCancelled());
        m_sandbox->bank().reset();
        QVERIFY(!m_sandbox->bank().cards().card(maria, QStringLiteral("C1001"))->isCancelled());
        QCOMPARE(m_sandbox->bank().cards().card(maria, QStringLiteral("C1001"))->movements.size(), 35);
    }
};

QTEST_MAIN(TestCardRoutes)
#include "TestCardRoutes.moc"
