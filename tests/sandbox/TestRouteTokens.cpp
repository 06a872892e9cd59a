// Every route of the stand-in bank refuses a call without a session token, or with one it never gave, unless it
// is one of the few that a customer reaches before logging in. A new route is checked the day it is added.
#include "SandboxHttps.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxRouteGroups.h"
#include "sandbox/SandboxServer.h"
#include "support/TestRegistry.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTest>

namespace TestRouteTokensScope {

// What a customer reaches without a session: the logins, their challenges, forgetting a device by its own
// token, the bank's contacts, and pictures that screens load by address.
const QStringList openRoutes{
    QStringLiteral("POST authentication"),
    QStringLiteral("POST authentication/rememberMeLogin"),
    QStringLiteral("POST authentication/loginWithPIN"),
    QStringLiteral("POST migration/login"),
    QStringLiteral("POST authentication/invalidateRememberMeLogin"),
    QStringLiteral("POST challenge"),
    QStringLiteral("POST challenge/reSend"),
    QStringLiteral("GET contacts"),
    QStringLiteral("GET avatars/{file}"),
    QStringLiteral("GET payments/logos/{name}"),
};

class TestRouteTokens : public QObject
{
    Q_OBJECT

    std::shared_ptr<SandboxBank> m_bank;
    std::unique_ptr<SandboxServer> m_server;
    std::unique_ptr<SandboxHttps> m_https;

private Q_SLOTS:
    void initTestCase()
    {
        m_bank = std::make_shared<SandboxBank>(QStringLiteral(NORVIK_SANDBOX_DATA_DIR));
        m_server = std::make_unique<SandboxServer>();
        SandboxRouteGroups::registerAll(*m_server, m_bank);
        QVERIFY(m_server->listen());
        m_https = std::make_unique<SandboxHttps>();
    }

    void cleanupTestCase()
    {
        m_https.reset();
        m_server.reset();
    }

    void everyRouteNeedsASession_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("token");
        SandboxServer server;
        SandboxRouteGroups::registerAll(server, std::make_shared<SandboxBank>(QStringLiteral(NORVIK_SANDBOX_DATA_DIR)));
        static const QRegularExpression placeholder(QStringLiteral("\\{[^}]*\\}"));
        for (const SandboxRouter::Route &route : server.routes()) {
            const QString name = QString::fromLatin1(route.method) + u' ' + route.pattern;
            if (openRoutes.contains(name))
                continue;
            const QString path = QString(route.pattern).replace(placeholder, QStringLiteral("X1"));
            QTest::newRow(qPrintable(name + QStringLiteral(", no token"))) << route.method << path << QString();
            QTest::newRow(qPrintable(name + QStringLiteral(", forged token")))
                << route.method << path << QString(64, u'a');
        }
    }
    void everyRouteNeedsASession()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QString, token);
        const QString query = token.isEmpty() ? QString() : QStringLiteral("?token=") + token;
        const bool withBody = method == "POST" || method == "PUT";
        const auto reply =
            m_https->send(method, SandboxHttps::at(*m_server, path + query), withBody ? QByteArray("{}") : QByteArray(),
                          withBody ? QByteArray("application/json") : QByteArray());
        QVERIFY(SandboxHttps::finish(reply.get()));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 401);
        const QString code = QJsonDocument::fromJson(reply->readAll()).object().value(u"code").toString();
        QVERIFY2(code == u"token_not_found" || code == u"invalid_token_for_channel", qPrintable(code));
    }
};

NORVIK_TEST_MAIN(TestRouteTokens)
} // namespace TestRouteTokensScope
#include "TestRouteTokens.moc"
