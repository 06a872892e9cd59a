/*
 * Exercises routes that serve JSON from files on disk, called the way the client calls them.
 * Sample files are written once to a temporary folder and the routes reading them are added to the
 * sandbox server before the first test; each test then logs in and fetches, since the payload
 * chosen depends on whose session makes the call. Successful replies are checked down to the
 * filled-in placeholders, refused ones by their server code.
 */
#include "client/core/RestService.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "sandbox/DataFileRoutes.h"
#include "sandbox/SandboxSessions.h"
#include "support/CallOutcome.h"
#include "support/DemoCustomers.h"
#include "support/SandboxFixture.h"
#include "support/SandboxTestCase.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace TestDataFileRoutesScope {

// Each customer's own samples, keyed by identifier, with texts that name the identifier.
const QByteArray samplesFile = R"({
  "maria.santos": {"S1": {"id": "{sampleId}", "title": "Amostra {sampleId} da Maria", "tags": ["{sampleId}", "fixa"]}},
  "joao.machava": {"S2": {"id": "{sampleId}", "title": "Amostra do João"}}
})";
// A list of Maria's own, and one for every other customer.
const QByteArray listFile = R"({
  "maria.santos": [{"name": "Lista da Maria"}],
  "*": [{"name": "Lista de todos"}]
})";

using namespace DemoCustomers;

CallOutcome get(const QString &path, bool authenticated = true)
{
    return SandboxFixture::call("GET", path, {}, {}, authenticated);
}

bool logIn(const QString &username, const QString &password)
{
    return SandboxFixture::logIn(username, password);
}

bool writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    // The folder is made first, because opening a file for writing doesn't create missing parents.
    // QFile::write returns -1 on failure, so an empty array still counts as written. The file is
    // flushed and closed when it goes out of scope, before the caller goes on.
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) && file.write(contents) >= 0;
}

class TestDataFileRoutes : public SandboxTestCase
{
    Q_OBJECT

    QTemporaryDir m_data;

protected:
    void initCase() override
    {
        QVERIFY(m_data.isValid());
        QVERIFY(writeFile(m_data.filePath(QStringLiteral("samples/samples.json")), samplesFile));
        QVERIFY(writeFile(m_data.filePath(QStringLiteral("samples/list.json")), listFile));
        // Each row gives the method, the path pattern and the file to serve, relative to the data
        // folder. The name in braces in the pattern is the same one the sample texts use as a
        // placeholder.
        const QList<DataFileRoute> rows{
            {"GET", QStringLiteral("samples/{sampleId}"), QStringLiteral("samples/samples.json")},
            {"GET", QStringLiteral("samples"), QStringLiteral("samples/list.json")},
        };
        m_sandbox->server().addRoutes(std::make_unique<DataFileRoutes>(m_sandbox->sharedBank(), m_data.path(), rows));
    }

private Q_SLOTS:
    void servesTheCustomersPayloadWithItsIdentifierFilledIn()
    {
        QVERIFY(logIn(maria, mariaPassword));
        const auto outcome = get(QStringLiteral("samples/S1"));
        QCOMPARE(outcome.successes(), 1);

        const QJsonObject reply = outcome.result().value<QJsonValue>().toObject();
        QCOMPARE(reply.value(u"code").toString(), QStringLiteral("ok"));
        // The seconds left come as text, not as a JSON number, and equal the full default
        // lifetime.
        QCOMPARE(reply.value(u"remainingSecondsForSessionExpire").toString(),
                 QString::number(SandboxSessions::defaultLifetime));
        // The placeholder is replaced inside a longer text, as in the title, and within a nested
        // array too; "fixa" has none and comes through unchanged.
        const QJsonObject expected{
            {QStringLiteral("id"), QStringLiteral("S1")},
            {QStringLiteral("title"), QStringLiteral("Amostra S1 da Maria")},
            {QStringLiteral("tags"), QJsonArray{QStringLiteral("S1"), QStringLiteral("fixa")}},
        };
        QCOMPARE(reply.value(u"data").toObject(), expected);
        // Looks at the request as the server received it: the session token travels in the query.
        QCOMPARE(m_sandbox->last(QStringLiteral("samples/S1")).query.value(QStringLiteral("token")),
                 SandboxFixture::sessionToken());
    }

    void servesAListOfTheCustomersOwnOrEveryones_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("name");

        QTest::newRow("own") << maria << "Norvik2024"
                             << "Lista da Maria";
        // João has no entry in the list file, so he gets the one under "*".
        QTest::newRow("everyone's") << "joao.machava"
                                    << "Empresa2024"
                                    << "Lista de todos";
    }

    void servesAListOfTheCustomersOwnOrEveryones()
    {
        QFETCH(QString, username);
        QFETCH(QString, password);
        QFETCH(QString, name);

        QVERIFY(logIn(username, password));
        const auto outcome = get(QStringLiteral("samples"));
        QCOMPARE(outcome.successes(), 1);
        const QJsonArray list = outcome.result().value<QJsonValue>()[QLatin1String("data")].toArray();
        // One entry only: Maria's own list takes the place of the shared one and isn't merged with
        // it.
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first()[QLatin1String("name")].toString(), name);
    }

    void refusesACallWithoutAToken()
    {
        QVERIFY(logIn(maria, mariaPassword));
        // The login succeeds first, so the missing token is the only reason left for the refusal.
        const auto outcome = get(QStringLiteral("samples/S1"), false);
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.serverCode(), QStringLiteral("token_not_found"));
    }

    void answersNotFoundForAnIdentifierNotTheCustomers_data()
    {
        QTest::addColumn<QString>("path");

        // S2 is in the file, but under João; S9 is nowhere. Both rows expect the same answer, so
        // Maria can't tell one case from the other.
        QTest::newRow("another customer's") << "samples/S2";
        QTest::newRow("unknown") << "samples/S9";
    }

    void answersNotFoundForAnIdentifierNotTheCustomers()
    {
        QFETCH(QString, path);

        QVERIFY(logIn(maria, mariaPassword));
        const auto outcome = get(path);
        QCOMPARE(outcome.failures(), 1);
        QVERIFY2(outcome.error().localizedDescription().contains(u"(404)"),
                 qPrintable(outcome.error().localizedDescription()));
        QCOMPARE(outcome.serverCode(), QStringLiteral("not_found"));
        // A response that isn't an object becomes an empty one, which then fails the check for a
        // message.
        const QJsonObject body = RestService::dictionary(outcome.error().responseObject()).value_or(QJsonObject());
        QVERIFY(!body.value(u"message").toString().isEmpty());
        // An absent key reads as undefined, for which isNull is false, so "data" must be present
        // and explicitly null.
        QVERIFY(body.value(u"data").isNull());
    }
};

NORVIK_TEST_MAIN(TestDataFileRoutes)
} // namespace TestDataFileRoutesScope
#include "TestDataFileRoutes.moc"
