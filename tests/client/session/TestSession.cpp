/*
 * Drives a session's countdown by hand and checks the record a login reply is parsed into. init()
 * builds a SessionCalls without a network client and gives it a manual clock and a handler that
 * notes the seconds it hears; a test then calls begin() with a record made from JSON text and
 * moves time with beat(). The later tests leave the countdown aside: they pass small JSON texts
 * through the wrappers' parsing and compare fields, list positions and initials. Settings, secure
 * store, clock and counters are renewed before each test, so the tests do not depend on their
 * order.
 */
#include "support/ManualSessionClock.h"
#include "support/TestRegistry.h"

#include "client/core/NumberFreeJson.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/session/AccountGroupWrapper.h"
#include "client/models/session/ContactsWrapper.h"
#include "client/models/session/CustomerWrapper.h"
#include "client/models/session/SessionWrapper.h"
#include "client/requests/authentication/LoginService.h"
#include "client/session/MemorySecureStore.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "client/session/TokenManager.h"
#include "platform/Error.h"
#include "platform/NotificationCenter.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTest>

namespace TestSessionScope {

QJsonValue decoded(const QByteArray &json)
{
    Error error;
    const QJsonValue value = NumberFreeJson::parse(json, &error);
    // Stops at a mistyped test text where Q_ASSERT is active, rather than letting the comparison
    // of some field fail later.
    Q_ASSERT(error.isNull());
    return value;
}

std::shared_ptr<SessionWrapper> record(const QByteArray &json)
{
    return BaseWrapper::parse<SessionWrapper>(decoded(json));
}

// The token is "t" in each such record; the rows about replies rely on it to tell the running
// session's token from another's.
std::shared_ptr<SessionWrapper> recordWithSeconds(qint64 seconds)
{
    return record(QByteArrayLiteral("{\"session\": {\"token\": \"t\", \"remainingSecondsForSessionExpire\": ")
                  + QByteArray::number(seconds) + "}}");
}

// The values differ from one another where fields could be mixed up, such as 4 unread messages and
// 7 alerts. Two e-mails, an empty phone list and the lack of "accountGroups" are deliberate too:
// the parsing test expects the first e-mail, a null phone and no companies.
const QByteArray fullRecord =
    "{\n"
    "    \"ad\": {\"url\": \"https://bank.example/ad\"},\n"
    "    \"bankAccount\": {\"id\": \"A1\", \"accountNumber\": \"00012345678901\"},\n"
    "    \"contacts\": {\"email\": [\"help@bank.example\", \"other@bank.example\"], \"phone\": []},\n"
    "    \"customer\": {\"id\": \"C1\", \"name\": \"Maria\", \"status\": 2, "
    "\"receivesChallengeViaAlternativeChannel\": true},\n"
    "    \"session\": {\"token\": \"tok\", \"remainingSecondsForSessionExpire\": 290, \"expires\": true,\n"
    "                \"newUsername\": \"maria\", \"profilePicUrl\": \"https://bank.example/p.png\",\n"
    "                \"creationDate\": \"2024-05-10T08:05:44.123Z\"},\n"
    "    \"hasActiveTransactions\": true, \"unreadMessages\": 4, \"unreadAlerts\": 7,\n"
    "    \"rememberMeToken\": \"device\"}";

class TestSession : public QObject
{
    Q_OBJECT

    ManualSessionClock *m_clock = nullptr;
    QObject m_observer;
    // The seconds the handler heard.
    QList<qint64> m_heard;
    // Counts the notification whichever record posts it, since the observer is registered by name
    // alone.
    int m_degraded = 0;

    std::unique_ptr<SessionCalls> m_calls;

    // Asks anew each time, because begin() may put another session in place; null once
    // endSession() has run.
    Session *running() const { return m_calls->session(); }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // A QSettings built without arguments takes its place from the organisation name, so the
        // name must be set before init() clears the settings.
        QCoreApplication::setOrganizationName(QStringLiteral("NorvikTests"));
        // Registered once for the whole run and not in init(): a second registration would count
        // each announcement twice.
        NotificationCenter::defaultCenter()->addObserver(
            &m_observer, SessionWrapper::inDegradedModeNotification,
            [this](const NotificationCenter::Notification &) { ++m_degraded; });
    }

    void init()
    {
        // Emptied before the new store is set: a device token left in the settings could otherwise
        // be taken for a remembered device.
        QSettings().clear();
        TokenManager::setSecureStore(std::make_shared<MemorySecureStore>());
        // No call goes out: the sessions here only count their seconds.
        m_calls = std::make_unique<SessionCalls>(nullptr);
        auto clock = std::make_shared<ManualSessionClock>();
        // A plain pointer that owns nothing. The local shared pointer ends with init(), so from
        // then on the clock lives by the share that m_calls holds.
        m_clock = clock.get();
        m_calls->installClock(clock);
        m_calls->installSecondsHandler([this](qint64 seconds) { m_heard.append(seconds); });
        m_heard.clear();
        m_degraded = 0;
    }

    // From here until the next init(), m_clock must not be used, as the clock may have gone with
    // m_calls.
    void cleanup() { m_calls.reset(); }

    void countdownFallsByOnePerBeat()
    {
        m_calls->begin(recordWithSeconds(300));
        QVERIFY(running()->isValid());
        QVERIFY(m_clock->isRunning());
        QCOMPARE(running()->secondsLeft(), 300);
        m_clock->beat();
        QCOMPARE(running()->secondsLeft(), 299);
        m_clock->beat(2);
        QCOMPARE(running()->secondsLeft(), 297);
        // The countdown writes through to the record, so a reader of the record sees the same 297
        // as secondsLeft().
        QCOMPARE(running()->record()->remainingSecondsForSessionExpire, 297);
        // Three beats from 300 give three values: the handler hears each new value, also those
        // inside beat(2), but not the 300 it started from.
        QCOMPARE(m_heard, (QList<qint64>{299, 298, 297}));
    }

    void secondLoginRestartsTheOneCountdown()
    {
        m_calls->begin(recordWithSeconds(300));
        m_clock->beat(5);
        m_calls->begin(recordWithSeconds(120));
        // One start for each begin(). The five beats of the first session leave no trace: the
        // second counts from its own 120, and one beat makes 119.
        QCOMPARE(m_clock->starts, 2);
        m_clock->beat();
        QCOMPARE(running()->secondsLeft(), 119);
    }

    void zeroExpiresOnceAndALaterValueDoesNotRestart()
    {
        m_calls->begin(recordWithSeconds(300));
        running()->updateSessionTime(0);
        // Setting zero directly ends the session just as counting down to it does: the handler
        // hears the 0 and the clock stops.
        QCOMPARE(m_heard, QList<qint64>{0});
        QVERIFY(!running()->isValid());
        QVERIFY(!m_clock->isRunning());
        QVERIFY(running()->record()); // the record is kept

        running()->updateSessionTime(-4);
        running()->updateSessionTime(600);
        QCOMPARE(m_heard, QList<qint64>{0});
        // The late value is stored although the session stays expired, so secondsLeft() alone does
        // not say whether a session is valid; isValid() does.
        QCOMPARE(running()->secondsLeft(), 600);
        QVERIFY(!m_clock->isRunning());
        QVERIFY(!running()->isValid());
    }

    void countdownRunsOutOnItsOwn()
    {
        m_calls->begin(recordWithSeconds(2));
        m_clock->beat(5);
        // Of the five beats only two count, 2 to 1 and 1 to 0; the other three neither reach the
        // handler nor take the seconds below zero.
        QCOMPARE(m_heard, (QList<qint64>{1, 0}));
        QVERIFY(!running()->isValid());
        QCOMPARE(running()->secondsLeft(), 0);
    }

    void endingTheSessionStopsTheCountdown()
    {
        m_calls->begin(recordWithSeconds(300));
        m_calls->endSession();
        QVERIFY(!m_clock->isRunning());
        // Unlike a session that ran out, which stays with its record, an ended one is gone, so
        // callers must expect null here.
        QVERIFY(!running());
        m_clock->beat();
        QVERIFY(m_heard.isEmpty());
    }

    // What a reply reports (seconds left, degraded mode) counts only for the session that sent the call.
    void aReplyCountsOnlyForTheRunningSessionsToken_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("counts");
        QTest::newRow("the running session's token") << QString() << "t" << true;
        QTest::newRow("another session's token") << QString() << "other" << false;
        QTest::newRow("an empty token") << QString() << "" << false;
        QTest::newRow("the token of a session that ran out") << "ran out"
                                                             << "t" << false;
    }
    void aReplyCountsOnlyForTheRunningSessionsToken()
    {
        QFETCH(QString, ending);
        QFETCH(QString, token);
        QFETCH(bool, counts);
        const auto session = recordWithSeconds(300);
        m_calls->begin(session);
        if (ending == u"ran out") {
            m_clock->beat(300);
            QVERIFY(!m_clock->isRunning());
        }
        // 300 for a session still running, 0 for the one that has had its 300 beats; a report that
        // does not count must leave exactly this.
        const qint64 before = running()->secondsLeft();

        running()->sessionTimeReported(token, 250);
        running()->setInDegradedMode(token, true);

        QCOMPARE(running()->secondsLeft(), counts ? 250 : before);
        QCOMPARE(session->remainingSecondsForSessionExpire, counts ? 250 : before);
        QCOMPARE(session->isInDegradedMode(), counts);
        // Depends on the ending, not on the token: a foreign report does not stop a running clock,
        // and the right token does not restart one that ran out.
        QCOMPARE(m_clock->isRunning(), ending.isEmpty());
    }

    void recordWithoutTokenSendsNone()
    {
        m_calls->begin(record("{\"session\": {\"remainingSecondsForSessionExpire\": 30}}"));
        // A missing token is null here, not merely empty.
        QVERIFY(running()->token().isNull());
        m_calls->begin(recordWithSeconds(30));
        QCOMPARE(running()->token(), QStringLiteral("t"));
    }

    // A login remembers the device by the token its reply carries.
    void deviceTokenOfTheLoginIsRemembered_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("name");
        QTest::newRow("no token") << QByteArray("{\"session\": {\"token\": \"s\"}}") << "earlier"
                                  << "Earlier Name";
        QTest::newRow("empty token") << QByteArray("{\"rememberMeToken\": \"\", \"session\": {\"token\": \"s\"}}")
                                     << "earlier"
                                     << "Earlier Name";
        // A new device token drops the name remembered with the earlier one, while a missing or
        // empty token leaves both as they were.
        QTest::newRow("new token") << QByteArray("{\"rememberMeToken\": \"fresh\", \"session\": {\"token\": \"s\"}}")
                                   << "fresh" << QString();
    }
    void deviceTokenOfTheLoginIsRemembered()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, token);
        QFETCH(QString, name);
        TokenManager::setToken(QStringLiteral("earlier"));
        TokenManager::setName(QStringLiteral("Earlier Name"));
        const LoginService login(QStringLiteral("maria"), QStringLiteral("secret"), TokenManager::deviceId());
        // A QVariant keeps the exact type it is given, so the record is turned into a WrapperPtr
        // before it is wrapped.
        QVERIFY(m_calls->takeLogin(login, QVariant::fromValue(WrapperPtr(record(json)))));
        QCOMPARE(TokenManager::token(), token);
        QCOMPARE(TokenManager::getName(), name);
    }

    void degradedModeIsAnnouncedOnce()
    {
        auto session = recordWithSeconds(30);
        session->setInDegradedMode(true);
        session->setInDegradedMode(true);
        // Only the step from false to true is announced. The repeated true adds nothing, and going
        // back to false below is silent but lets the next true count, which makes 2.
        QCOMPARE(m_degraded, 1);
        QVERIFY(session->isInDegradedMode());
        session->setInDegradedMode(false);
        session->setInDegradedMode(true);
        QCOMPARE(m_degraded, 2);
    }

    void recordIsParsedFromItsKeyPaths()
    {
        const auto session = record(fullRecord);
        QCOMPARE(session->adURL, QStringLiteral("https://bank.example/ad"));
        QCOMPARE(session->account->accountId, QStringLiteral("A1"));
        QCOMPARE(session->contacts->email, QStringLiteral("help@bank.example"));
        QVERIFY(session->contacts->phone.isNull());
        QCOMPARE(session->customer->customerId, QStringLiteral("C1"));
        QCOMPARE(session->customer->status, 2u);
        QVERIFY(session->customer->receivesChallengeViaAlternativeChannel);
        QCOMPARE(session->token, QStringLiteral("tok"));
        QCOMPARE(session->remainingSecondsForSessionExpire, 290);
        QVERIFY(session->expires);
        QCOMPARE(session->username, QStringLiteral("maria"));
        QCOMPARE(session->profilePicUrl, QStringLiteral("https://bank.example/p.png"));
        // The fraction of the second must survive the parsing; milliseconds also read the same in
        // any time zone.
        QCOMPARE(session->creationDate.time().msec(), 123);
        QVERIFY(session->activeTransactions);
        QCOMPARE(session->unreadMessages, 4);
        QCOMPARE(session->unreadAlerts, 7);
        QCOMPARE(session->deviceToken, QStringLiteral("device"));
        QVERIFY(session->companies.isEmpty());
        // Index 0 goes with an empty list here, so it does not promise that a company exists;
        // check the list before using it.
        QCOMPARE(session->selectedCompanyIndex, 0);
    }

    void contactsTakeTheFirstOfEachList_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("email");
        QTest::newRow("list") << QByteArray("{\"email\": [\"a@b\", \"c@d\"]}") << "a@b";
        QTest::newRow("empty list") << QByteArray("{\"email\": []}") << QString();
        QTest::newRow("not a list") << QByteArray("{\"email\": \"a@b\"}") << QString();
        QTest::newRow("missing") << QByteArray("{}") << QString();
    }
    void contactsTakeTheFirstOfEachList()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, email);
        const auto contacts = BaseWrapper::parse<ContactsWrapper>(decoded(json));
        QCOMPARE(contacts->email, email);
        // QCOMPARE takes a null and an empty QString for equal, so this line is what holds the
        // parsing to null when there is no first entry.
        QCOMPARE(contacts->email.isNull(), email.isNull());
    }

    void selectedCompanyIsTheFirstFlagged_data()
    {
        QTest::addColumn<QByteArray>("groups");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("selected");
        // Without a flag the first company is selected, the same index as when the first one is
        // flagged.
        QTest::newRow("none flagged") << QByteArray("[{\"id\": \"1\"}, {\"id\": \"2\"}]") << 2 << 0;
        QTest::newRow("third flagged") << QByteArray(
            "[{\"id\": \"1\", \"default\": false}, {\"id\": \"2\"}, {\"id\": \"3\", \"default\": true}]")
                                       << 3 << 2;
        QTest::newRow("two flagged") << QByteArray(
            "[{\"id\": \"1\"}, {\"id\": \"2\", \"default\": true}, {\"id\": \"3\", \"default\": true}]")
                                     << 3 << 1;
        // The index counts the companies kept, not the entries of the JSON: the flagged one stands
        // second in the text but is at 0 once the null is left out.
        QTest::newRow("nulls skipped") << QByteArray("[null, {\"id\": \"2\", \"default\": true}]") << 1 << 0;
    }
    void selectedCompanyIsTheFirstFlagged()
    {
        QFETCH(QByteArray, groups);
        QFETCH(int, count);
        QFETCH(int, selected);
        const auto session = record("{\"accountGroups\": " + groups + "}");
        QCOMPARE(session->companies.size(), count);
        QCOMPARE(session->selectedCompanyIndex, selected);
    }

    void companyInitials_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");
        QTest::newRow("two words") << "Tecnomar Lda"
                                   << "TL";
        // The first two words alone count, and their case is kept: "Pescas" and "do" give "Pd".
        QTest::newRow("three words") << "Pescas do Norte"
                                     << "Pd";
        QTest::newRow("one word") << "Norvik"
                                  << "N";
        // The second space leaves an empty word between the names, which takes the second place
        // and adds no letter, so "Silva" is not reached.
        QTest::newRow("double space") << "Ana  Silva"
                                      << "A";
        // Here the empty word comes first, so the one letter is that of "Ana", the second word.
        QTest::newRow("leading space") << " Ana Silva"
                                       << "A";
        QTest::newRow("empty") << ""
                               << "";
    }
    void companyInitials()
    {
        QFETCH(QString, name);
        QFETCH(QString, initials);
        AccountGroupWrapper group;
        group.name = name;
        QCOMPARE(group.initials(), initials);
    }
};

NORVIK_TEST_MAIN(TestSession)
} // namespace TestSessionScope
#include "TestSession.moc"
