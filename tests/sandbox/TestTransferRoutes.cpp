// The stand-in's transfers side where the app's requests cannot reach: the NIB rule, a "type" sent as text,
// beneficiary bodies missing a field, pictures without a session, and reset() after changes.
#include "SandboxHttps.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxNib.h"
#include "sandbox/SandboxRouteGroups.h"
#include "sandbox/SandboxServer.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QTest>
#include <QUrl>

namespace {

const QString maria = QStringLiteral("maria.santos");

struct Answer
{
    int status = 0;
    QJsonObject body;
    QByteArray bytes;

    QString code() const { return body.value(u"code").toString(); }
};

} // namespace

class TestTransferRoutes : public QObject
{
    Q_OBJECT

    std::shared_ptr<SandboxBank> m_bank;
    std::unique_ptr<SandboxServer> m_server;
    std::unique_ptr<SandboxHttps> m_https;
    QString m_token;

    Answer send(const QByteArray &method, const QString &path, const QJsonObject &body = {})
    {
        const QString separator = path.contains(u'?') ? QStringLiteral("&") : QStringLiteral("?");
        const auto reply =
            m_https->send(method, SandboxHttps::at(*m_server, path + separator + QStringLiteral("token=") + m_token),
                          body.isEmpty() ? QByteArray() : QJsonDocument(body).toJson(),
                          body.isEmpty() ? QByteArray() : QByteArray("application/json"));
        if (!SandboxHttps::finish(reply.get()))
            return {};
        const QByteArray bytes = reply->readAll();
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                QJsonDocument::fromJson(bytes).object(), bytes};
    }

    static QJsonObject transfer(const QJsonValue &type)
    {
        return {{QStringLiteral("type"), type},
                {QStringLiteral("originAccount"), QStringLiteral("A1001")},
                {QStringLiteral("genericDestination"), QStringLiteral("00012345678902")},
                {QStringLiteral("amount"), QStringLiteral("10")}};
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_bank = std::make_shared<SandboxBank>(QStringLiteral(NORVIK_SANDBOX_DATA_DIR));
        m_server = std::make_unique<SandboxServer>();
        SandboxRouteGroups::registerAll(*m_server, m_bank);
        QVERIFY(m_server->listen());
        m_https = std::make_unique<SandboxHttps>();
    }

    void init()
    {
        m_bank->reset();
        m_token = m_bank->openSession(maria).token;
    }

    void cleanupTestCase()
    {
        m_https.reset();
        m_server.reset();
    }

    void nibRule_data()
    {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("nib");
        QTest::newRow("worked example") << "123456789012345678968"
                                        << "123456789012345678968";
        QTest::newRow("wrong check digits") << "123456789012345678967"
                                            << "";
        QTest::newRow("IBAN") << "MZ59123456789012345678968"
                              << "123456789012345678968";
        QTest::newRow("IBAN of a wrong NIB") << "MZ59123456789012345678967"
                                             << "";
        QTest::newRow("IBAN without its letters") << "0059123456789012345678968"
                                                  << "";
        QTest::newRow("20 digits") << "12345678901234567896"
                                   << "";
        QTest::newRow("other digits than 0 to 9") << QString::fromUtf8("١٢٣456789012345678968") << "";
    }
    void nibRule()
    {
        QFETCH(QString, destination);
        QTEST(SandboxNib::nibOf(destination), "nib");
    }

    void transferTypeMustBeAJsonNumber_data()
    {
        QTest::addColumn<QJsonValue>("type");
        QTest::addColumn<int>("status");
        QTest::newRow("number") << QJsonValue(1) << 200;
        QTest::newRow("text") << QJsonValue(QStringLiteral("1")) << 400;
        QTest::newRow("four") << QJsonValue(4) << 400;
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << 400;
    }
    void transferTypeMustBeAJsonNumber()
    {
        QFETCH(QJsonValue, type);
        const Answer answer = send("POST", QStringLiteral("transfers"), transfer(type));
        QTEST(answer.status, "status");
        QCOMPARE(answer.body.value(u"data").toObject().value(u"amount").isObject(), answer.status == 200);
    }

    void amountIsReadStrictly_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("whole") << "10" << true;
        QTest::newRow("cents") << "10.25" << true;
        QTest::newRow("cents after a comma") << "10,25" << true;
        QTest::newRow("trailing letters") << "100abc" << false;
        QTest::newRow("exponent") << "1e30" << false;
        QTest::newRow("capital exponent") << "1E2" << false;
        QTest::newRow("grouping") << "1,000" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("space") << " " << false;
        QTest::newRow("two signs") << "+-1" << false;
        QTest::newRow("two separators") << "1.2.3" << false;
        QTest::newRow("below a cent") << "0.001" << false;
        QTest::newRow("three decimals") << "10.500" << false;
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("negative") << "-10" << false;
    }
    void amountIsReadStrictly()
    {
        QFETCH(QString, amount);
        QFETCH(bool, accepted);
        const SandboxSession session = *m_bank->sessions().find(m_token);
        const Decimal before = m_bank->account(session, QStringLiteral("A1001"))->balance;
        QJsonObject body = transfer(1);
        body.insert(QStringLiteral("amount"), amount);
        const Answer answer = send("POST", QStringLiteral("transfers"), body);
        QCOMPARE(answer.status, accepted ? 200 : 400);
        const Decimal after = m_bank->account(session, QStringLiteral("A1001"))->balance;
        if (accepted) {
            QVERIFY(after < before);
            return;
        }
        QCOMPARE(answer.code(), QStringLiteral("invalid_request"));
        QCOMPARE(after.toString(), before.toString());
    }

    void inBankTransferCreditsAnotherCustomersAccount()
    {
        SandboxAccount &tecnomar = *m_bank->ledger().account(QStringLiteral("joao.machava"), QStringLiteral("A2001"));
        const Decimal before = tecnomar.balance;
        QJsonObject body = transfer(1);
        body.insert(QStringLiteral("genericDestination"), tecnomar.accountNumber);
        body.insert(QStringLiteral("amount"), QStringLiteral("75.50"));
        QCOMPARE(send("POST", QStringLiteral("transfers"), body).status, 200);
        QCOMPARE((tecnomar.balance - before).toString(), QStringLiteral("75.5"));
        QCOMPARE(SandboxLedger::amountText(tecnomar.movements.first().amount), QStringLiteral("75.50"));
    }

    // A statement is named as issued: renaming its account neither renames nor loses it.
    void renamedAccountsStatementDownloads()
    {
        const auto fileNames = [this] {
            QStringList names;
            const QJsonArray holders = send("GET", QStringLiteral("extracts")).body[u"data"][u"customerExtracts"].toArray();
            for (const QJsonValue &extract : holders.first()[u"extracts"].toArray())
                names.append(extract[u"fileName"].toString());
            return names;
        };
        const QStringList before = fileNames();
        QVERIFY(!before.isEmpty());
        QCOMPARE(send("PUT", QStringLiteral("accounts/A1001"), {{QStringLiteral("description"), QStringLiteral("Dia a dia")}})
                     .status,
                 200);
        QCOMPARE(fileNames(), before);
        const Answer document = send(
            "GET", QStringLiteral("extracts/CLI-G1001/") + QString::fromLatin1(QUrl::toPercentEncoding(before.first())));
        QCOMPARE(document.status, 200);
        QVERIFY(document.bytes.startsWith("%PDF-"));
    }

    void beneficiaryBodyNeedsEveryField()
    {
        const QJsonObject full{{QStringLiteral("name"), QStringLiteral("Rui")},
                               {QStringLiteral("email"), QString()},
                               {QStringLiteral("phoneNumber"), QString()},
                               {QStringLiteral("genericDestination"), QStringLiteral("00012345678902")}};
        for (const QString &key : full.keys()) {
            QJsonObject partial = full;
            partial.remove(key);
            const Answer answer = send("POST", QStringLiteral("transfers/beneficiaries"), partial);
            QCOMPARE(answer.status, 400);
            QCOMPARE(answer.code(), QStringLiteral("invalid_request"));
        }
        QCOMPARE(send("POST", QStringLiteral("transfers/beneficiaries"), full).status, 200);
    }

    void picturesLoadWithoutASession()
    {
        m_token.clear();
        const Answer picture = send("GET", QStringLiteral("avatars/ana-cossa.png"));
        QCOMPARE(picture.status, 200);
        QCOMPARE(QImage::fromData(picture.bytes).size(), QSize(96, 96));
        QCOMPARE(send("GET", QStringLiteral("avatars/ana-cossa.txt")).status, 404);
        QCOMPARE(send("GET", QStringLiteral("transfers/beneficiaries")).status, 401);
    }

    void resetGivesBackTheDemoTransfers()
    {
        const SandboxTransfers demo = m_bank->transfers();
        QCOMPARE(send("POST", QStringLiteral("transfers"), transfer(1)).status, 200);
        QCOMPARE(send("DELETE", QStringLiteral("transfers/beneficiaries/B1001")).status, 200);
        QCOMPARE(send("DELETE", QStringLiteral("favorites/F1001")).status, 200);
        QVERIFY(!(m_bank->transfers() == demo));
        m_bank->reset();
        QVERIFY(m_bank->transfers() == demo);
        QCOMPARE(m_bank->transfers().beneficiaries.of(maria).size(), 6);
        QCOMPARE(m_bank->transfers().favorites.of(QStringLiteral("joao.machava")).size(), 3);
    }
};

QTEST_MAIN(TestTransferRoutes)
#include "TestTransferRoutes.moc"
