/*
 * Calls sample routes the way an app would and checks what comes back: refused tokens, accounts
 * that are not the customer's, pages of a list, and business errors. The sample routes are added
 * to the sandbox server once, and the tests then rely on the login in initTest for their session.
 * A test sends a request through SandboxFixture::call and reads the CallOutcome, unpacked by the
 * small helpers ahead of the class. Some tests reach behind the server into the bank's sessions,
 * to clear them or move the clock, before they call.
 */
#include "SampleBankRoutes.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxResponse.h"
#include "support/DemoCustomers.h"
#include "support/SandboxFixture.h"
#include "support/SandboxTestCase.h"
#include "support/TestRegistry.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace TestSandboxAnswersScope {

using namespace DemoCustomers;

// A result without a JSON value, or one whose data is no object, gives an empty object, so a
// failed call shows up as a failed comparison and not as a crash.
QJsonObject data(const CallOutcome &outcome)
{
    return outcome.result().value<QJsonValue>()[QLatin1String("data")].toObject();
}

// Keeps the order of the reply, so comparing the list checks the order of the items as well as
// which ones came. A reply without items gives an empty list.
QStringList ids(const QJsonObject &page)
{
    QStringList ids;
    for (const QJsonValue &item : page.value(u"items").toArray())
        ids.append(item[QLatin1String("id")].toString());
    return ids;
}

// Both ends are included: range(41, 45) gives the five ids I41 to I45.
QStringList range(int first, int last)
{
    QStringList ids;
    for (int i = first; i <= last; ++i)
        ids.append(QStringLiteral("I%1").arg(i));
    return ids;
}

// Routes built on the shared answers, called over pinned HTTPS with the shared client after a real login.
class TestSandboxAnswers : public SandboxTestCase
{
    Q_OBJECT

protected:
    void initCase() override
    {
        // The routes get the sandbox's own bank, so the sessions a test clears or lets expire are
        // the ones these routes check tokens against.
        m_sandbox->server().addRoutes(std::make_unique<SampleBankRoutes>(m_sandbox->sharedBank()));
    }
    void initTest() override { QVERIFY(SandboxFixture::logIn(maria, mariaPassword)); }

private Q_SLOTS:
    void refusesATokenAsTheSessionsDo_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("code");

        QTest::newRow("missing") << "missing"
                                 << "token_not_found";
        QTest::newRow("unknown") << "unknown"
                                 << "invalid_token_for_channel";
        QTest::newRow("expired") << "expired"
                                 << "expired_token";
        QTest::newRow("expired, asked again") << "expired again"
                                              << "expired_token";
    }

    void refusesATokenAsTheSessionsDo()
    {
        QFETCH(QString, token);
        QFETCH(QString, code);

        // The client still holds its token after this, so it sends one the bank no longer knows.
        if (token == u"unknown")
            m_sandbox->bank().sessions().clear();
        // Matches both expired rows and moves the clock one second past the default lifetime of a
        // session.
        if (token.startsWith(u"expired"))
            m_sandbox->bank().sessions().advanceClock(SandboxSessions::defaultLifetime + 1);
        // The first call finds the session expired; the token stays expired for the calls after it.
        if (token == u"expired again")
            SandboxFixture::call("GET", QStringLiteral("samples/accounts/A1001"));
        // The last argument is false for the "missing" row alone, which sends the call without a
        // token.
        const CallOutcome outcome =
            SandboxFixture::call("GET", QStringLiteral("samples/accounts/A1001"), {}, {}, token != u"missing");
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.serverCode(), code);
    }

    void answersOnlyTheCustomersOwn_data()
    {
        QTest::addColumn<QString>("accountId");
        QTest::addColumn<bool>("found");

        QTest::newRow("own") << "A1001" << true;
        // The same answer as for an account that does not exist, so the reply does not tell a
        // customer that someone else's account is there.
        QTest::newRow("another customer's") << "A2001" << false;
        QTest::newRow("unknown") << "A9999" << false;
    }

    void answersOnlyTheCustomersOwn()
    {
        QFETCH(QString, accountId);
        QFETCH(bool, found);

        const CallOutcome outcome = SandboxFixture::call("GET", QStringLiteral("samples/accounts/") + accountId);
        if (found) {
            QCOMPARE(outcome.successes(), 1);
            QCOMPARE(data(outcome).value(u"balance").toString(), u"125430.50"_qs);
            return;
        }
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.serverCode(), u"not_found"_qs);
        QVERIFY(outcome.error().localizedDescription().contains(u"(404)"));
        // A response without a dictionary becomes an empty object, whose data is undefined and not
        // null. The check below therefore passes only when the body states data as an explicit
        // null.
        const auto body = RestService::dictionary(outcome.error().responseObject()).value_or(QJsonObject());
        QVERIFY(body.value(u"data").isNull());
    }

    void pagesByNumber()
    {
        // There are 45 items in pages of 20, so the third page holds five. A page past the end is
        // a success with no items, not an error.
        const QList<QStringList> expected{range(1, 20), range(21, 40), range(41, 45), {}};
        for (int page = 1; page <= 4; ++page) {
            const CallOutcome outcome =
                SandboxFixture::call("GET", QStringLiteral("samples/items"),
                                     {{QStringLiteral("pageNumber"), page}, {QStringLiteral("pageSize"), 20}});
            QCOMPARE(outcome.successes(), 1);
            QCOMPARE(ids(data(outcome)), expected[page - 1]);
            // The flag is text, not a boolean: "1" on pages 1 and 2, "0" on the short third page
            // and the empty fourth.
            QCOMPARE(data(outcome).value(u"hasMore").toString(), page < 3 ? u"1"_qs : u"0"_qs);
        }
    }

    void pagesByCursor()
    {
        const QList<QStringList> expected{range(1, 20), range(21, 40), range(41, 45)};
        QString cursor;
        for (const QStringList &items : expected) {
            QVariantMap query{{QStringLiteral("pageSize"), 20}};
            // The first call sends no cursor at all; the later ones send back what the reply
            // before them gave.
            if (!cursor.isEmpty())
                query.insert(QStringLiteral("cursor"), cursor);
            const CallOutcome outcome = SandboxFixture::call("GET", QStringLiteral("samples/items/cursor"), query);
            QCOMPARE(outcome.successes(), 1);
            QCOMPARE(ids(data(outcome)), items);
            cursor = data(outcome).value(u"cursor").toString();
            // The two signs of a further page must agree: "1" comes with a cursor, "0" with none.
            QCOMPARE(data(outcome).value(u"hasMore").toString(), cursor.isEmpty() ? u"0"_qs : u"1"_qs);
        }
        QVERIFY(cursor.isEmpty());
    }

    void refusesPagesOutOfBounds_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QVariantMap>("query");

        // Each row sets a single value and leaves the rest of the query out, so the refusal can
        // only come from that value.
        QTest::newRow("page 0") << "samples/items" << QVariantMap{{"pageNumber", 0}};
        QTest::newRow("page not a number") << "samples/items" << QVariantMap{{"pageNumber", "two"}};
        QTest::newRow("page size too large") << "samples/items" << QVariantMap{{"pageSize", 101}};
        QTest::newRow("unknown cursor") << "samples/items/cursor" << QVariantMap{{"cursor", "I99"}};
        QTest::newRow("cursor page size 0") << "samples/items/cursor" << QVariantMap{{"pageSize", 0}};
    }

    void refusesPagesOutOfBounds()
    {
        QFETCH(QString, path);
        QFETCH(QVariantMap, query);

        const CallOutcome outcome = SandboxFixture::call("GET", path, query);
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.serverCode(), u"invalid_request"_qs);
        const auto body = RestService::dictionary(outcome.error().responseObject()).value_or(QJsonObject());
        QVERIFY(!body.value(u"message").toString().isEmpty());
    }

    void aBusinessErrorNeverEndsTheSession_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("answered");

        // These codes belong to logins, sessions and challenges. A business route that tries to
        // answer with one gets sandbox_misuse in its place.
        for (const char *code :
             {"invalid_token_for_channel", "token_not_found", "expired_token", "session_replaced", "401",
              "wrong_challenge", "invalid_remember_me_token", "remember_me_token_max_tries_reached", "invalid_password",
              "max_tries_invalid_password"})
            QTest::newRow(code) << code << "sandbox_misuse";
        QTest::newRow("a business code") << "insufficient_balance"
                                         << "insufficient_balance";
        // Codes are compared with their case: invalid_password above is replaced, while this
        // spelling passes through unchanged.
        QTest::newRow("one that only looks alike") << "Invalid_Password"
                                                   << "Invalid_Password";
    }

    void aBusinessErrorNeverEndsTheSession()
    {
        QFETCH(QString, code);
        QFETCH(QString, answered);

        // The two columns differ exactly in the rows whose code was replaced, so endsSession must
        // be true for those and false for the last two rows.
        QCOMPARE(SandboxResponse::endsSession(code), answered != code);
        const CallOutcome outcome =
            SandboxFixture::call("POST", QStringLiteral("samples/refusal"), {}, {{QStringLiteral("code"), code}});
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.serverCode(), answered);
        QVERIFY(SessionCalls::shared()->session()->isValid());
        // The check above covers the client's view of the session; this call shows that the server
        // still accepts its token too.
        QCOMPARE(SandboxFixture::call("GET", QStringLiteral("samples/accounts/A1001")).successes(), 1);
    }
};

NORVIK_TEST_MAIN(TestSandboxAnswers)
} // namespace TestSandboxAnswersScope
#include "TestSandboxAnswers.moc"
