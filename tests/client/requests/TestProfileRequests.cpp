/*
 * Runs profile requests against a sandbox bank and checks both ends: what the caller gets back and
 * what the bank received or stored. Except for the contacts request, a test logs in first, then
 * passes a service to callThrough with the test's own RecordingScreen and reads the CallOutcome,
 * the screen's errors and the bank's state. A change is mostly confirmed by a second, separate
 * look, such as a new menu, a new channel list, a new login or the bank's own record, and not by
 * its reply alone. Journals are cleared and faults set after the login, so that they concern only
 * the request under test.
 */
#include "CatalogueRows.h"
#include "client/core/ErrorCodes.h"
#include "client/models/menu/MenuWrapper.h"
#include "client/models/profile/BranchContactsWrapper.h"
#include "client/models/profile/ChannelWrapper.h"
#include "client/models/session/CustomerWrapper.h"
#include "client/models/session/SessionWrapper.h"
#include "client/requests/authentication/LoginService.h"
#include "client/requests/menu/GetMenuService.h"
#include "client/requests/profile/AccountGroupChangeService.h"
#include "client/requests/profile/ChangePasswordService.h"
#include "client/requests/profile/ChannelToggleService.h"
#include "client/requests/profile/ContactsService.h"
#include "client/requests/profile/DeactivateChannelService.h"
#include "client/requests/profile/EditProfileService.h"
#include "client/requests/profile/FinishMigrationService.h"
#include "client/requests/profile/ImageDownloadService.h"
#include "client/requests/profile/ImageUploadService.h"
#include "client/requests/profile/ListChannelsService.h"
#include "client/requests/profile/ScheduleManagerService.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "platform/http/DataTask.h"
#include "sandbox/SandboxBank.h"
#include "support/CallOutcome.h"
#include "support/DemoCustomers.h"
#include "support/RecordingScreen.h"
#include "support/SandboxFixture.h"
#include "support/SandboxTestCase.h"
#include "support/TestRegistry.h"

#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QMap>
#include <QTest>
#include <algorithm>

namespace TestProfileRequestsScope {

using namespace DemoCustomers;

using namespace CatalogueRows;

// An upload reply with what the envelope handling would act on: a session time and a challenge.
const QByteArray uploadReplyWithEnvelopeFields =
    R"({"code":"ok","message":"Guardado","remainingSecondsForSessionExpire":42,"challenge":{"id":"c-1","typeId":2}})";

// The action keys of the menu's entries, children included.
QStringList keysOf(const QList<std::shared_ptr<MenuWrapper>> &entries)
{
    // Goes depth first: an entry's own key comes before those of its children, so an entry a
    // holding b and c, followed by d, gives a, b, c, d. The key is the entry's icon field.
    // Recursion ends at an entry with no items, and entries must not be null, as each is
    // dereferenced.
    QStringList keys;
    for (const auto &entry : entries)
        keys += QStringList{entry->icon} + keysOf(entry->items);
    return keys;
}

// A photo whose every pixel differs from its neighbours, so that a changed pixel shows.
QImage photo(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // Pixel (1, 0) gets (1, 0, 7) and (0, 1) gets (0, 1, 13). The values wrap at 256, so in a
        // 300 by 300 picture (256, 0) has the colour of (0, 0) again, but side by side 255 and 0
        // still differ.
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x * 7 + y * 13) % 256));
    }
    return image;
}

// The profile requests end to end over pinned HTTPS, after a real login.
class TestProfileRequests : public SandboxTestCase
{
    Q_OBJECT

    std::unique_ptr<RecordingScreen> m_screen;

    // Sends a new menu request on each call, so calls before and after a group switch can be
    // compared.
    QStringList menuKeys()
    {
        return keysOf(listOf<MenuWrapper>(callThrough(std::make_shared<GetMenuService>(), m_screen.get())));
    }

    // Asks the bank, not the client, which group the session is in. The lookup goes by the token
    // the client holds now.
    QString sessionGroup() const
    {
        const SandboxSession *session = m_sandbox->bank().sessions().find(SandboxFixture::sessionToken());
        // With no session for the token the result is an empty string, which fails a comparison
        // with a group id instead of dereferencing null.
        return session ? session->accessGroupId : QString();
    }

    QMap<QString, bool> channelStates()
    {
        // Keyed by identifier, so comparisons don't depend on the order of the list. Two channels
        // with one identifier would merge into the later one, so the number of channels has to be
        // checked on the list itself.
        QMap<QString, bool> states;
        for (const auto &channel :
             listOf<ChannelWrapper>(callThrough(std::make_shared<ListChannelsService>(), m_screen.get())))
            states.insert(channel->identifier, channel->active);
        return states;
    }

protected:
    void initTest() override { m_screen = std::make_unique<RecordingScreen>(); }

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, even when a check failed, so
    // errors recorded in one run cannot count in the next.
    void cleanup() { m_screen.reset(); }

    void groupSwitchChangesTheNextMenu()
    {
        QVERIFY(SandboxFixture::logIn(joao, joaoPassword));
        QCOMPARE(sessionGroup(), QStringLiteral("G2001"));
        // Must be read before the switch below, as the menu follows the session's current group.
        const QStringList before = menuKeys();
        // A company's group: approvals; no credit account: no financing.
        QVERIFY(before.contains(QStringLiteral("accounts_approvals")));
        QVERIFY(!before.contains(QStringLiteral("menu_financing")));

        QCOMPARE(callThrough(std::make_shared<AccountGroupChangeService>(QStringLiteral("G2002")), m_screen.get())
                     .successes(),
                 1);
        QCOMPARE(sessionGroup(), QStringLiteral("G2002"));
        const QStringList after = menuKeys();
        QVERIFY(after.contains(QStringLiteral("accounts_approvals")));
        // This entry was missing before, so it is what proves the menu changed; the approvals
        // entry is in both menus and would pass without a switch.
        QVERIFY(after.contains(QStringLiteral("menu_financing")));
        QVERIFY(m_screen->errors.isEmpty());
    }

    void privateMenuHasNoApprovals()
    {
        QVERIFY(SandboxFixture::logIn(maria, mariaPassword));
        const QStringList keys = menuKeys();
        QVERIFY(!keys.contains(QStringLiteral("accounts_approvals")));
        // Also keeps the check above honest: an empty menu would have no approvals either.
        QVERIFY(keys.contains(QStringLiteral("menu_financing")));
    }

    void groupNotTheCustomersFailsWithTheServersMessage_data()
    {
        QTest::addColumn<QString>("groupId");
        QTest::newRow("unknown") << "G9999";
        // A group that exists but belongs to someone else must get the same code and message as
        // one that does not exist.
        QTest::newRow("another customer's") << "G1001";
    }
    void groupNotTheCustomersFailsWithTheServersMessage()
    {
        QFETCH(QString, groupId);
        QVERIFY(SandboxFixture::logIn(joao, joaoPassword));
        const CallOutcome outcome = callThrough(std::make_shared<AccountGroupChangeService>(groupId), m_screen.get());
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.serverCode(), QStringLiteral("not_found"));
        // QCOMPARE leaves the slot when it fails, so first() below is reached only when there is
        // an error to read.
        QCOMPARE(m_screen->errors.size(), 1);
        const QJsonObject body = RestService::dictionary(m_screen->errors.first().responseObject()).value();
        QCOMPARE(body.value(QStringLiteral("message")).toString(), QStringLiteral("O elemento pedido não existe."));
        // The refused switch must leave the session in the group it started with.
        QCOMPARE(sessionGroup(), QStringLiteral("G2001"));
    }

    // João makes his second line the main one.
    void profileEditShowsInTheNextLogin()
    {
        QVERIFY(SandboxFixture::logIn(joao, joaoPassword));
        // The arguments are the alias, an empty e-mail and the new main number. The empty one is
        // left out of the request, which the e-mail check below relies on.
        const CallOutcome edited = callThrough(
            std::make_shared<EditProfileService>(QStringLiteral("Joca"), QString(), QStringLiteral("+258213456789")),
            m_screen.get());
        QCOMPARE(edited.successes(), 1);

        // A separate login, run straight on its own outcome, so the profile compared below is the
        // one the bank now sends and not a copy the client already held.
        CallOutcome login;
        login.start(std::make_shared<LoginService>(joao, joaoPassword));
        QVERIFY(login.wait());
        const auto session = login.model<SessionWrapper>();
        QVERIFY(session && session->customer);
        QCOMPARE(session->customer->alias, QStringLiteral("Joca"));
        QCOMPARE(session->customer->msisdn, QStringLiteral("+258213456789"));
        // The lines trade places: with +258213456789 as the main number, +258823456789 must be
        // kept as the second contact and not lost.
        QCOMPARE(session->customer->secondContact, QStringLiteral("+258823456789"));
        // Not sent, so not cleared.
        QCOMPARE(session->customer->email, QStringLiteral("joao.machava@tecnomar.co.mz"));
        QCOMPARE(session->customer->name, QStringLiteral("João Machava"));
    }

    // A number that is not one of the customer's lines fails with the bank's words, and the profile stays.
    void mainPhoneNotTheCustomersFailsWithTheServersMessage()
    {
        QVERIFY(SandboxFixture::logIn(maria, mariaPassword));
        const CallOutcome edited = callThrough(
            std::make_shared<EditProfileService>(QStringLiteral("Mia"), QString(), QStringLiteral("+258849999999")),
            m_screen.get());
        QCOMPARE(edited.failures(), 1);
        QCOMPARE(edited.serverCode(), QStringLiteral("invalid_request"));
        const QJsonObject customer = m_sandbox->bank().customer(maria)->record.value(u"customer").toObject();
        QCOMPARE(customer.value(u"msisdn").toString(), QStringLiteral("+258841234567"));
        // The new alias would be valid by itself, but it came with a refused number: the edit is
        // applied whole or not at all.
        QCOMPARE(customer.value(u"alias").toString(), QStringLiteral("Maria"));
    }

    void photoComesBackWithTheSamePixels()
    {
        QVERIFY(SandboxFixture::logIn(maria, mariaPassword));
        // Shows that no photo is stored yet, so the picture downloaded later can only come from
        // this test's upload.
        QCOMPARE(callThrough(std::make_shared<ImageDownloadService>(), m_screen.get()).serverCode(),
                 QStringLiteral("not_found"));
        // The expected not_found was recorded as an error; without this the last check of the test
        // would fail on it.
        m_screen->errors.clear();

        const QImage sent = photo(300, 300);
        m_sandbox->server().clearJournal();
        const CallOutcome uploaded = callThrough(std::make_shared<ImageUploadService>(sent), m_screen.get());
        QCOMPARE(uploaded.successes(), 1);
        const SandboxRequest received = m_sandbox->last(QStringLiteral("customers/mobileimage"));
        QCOMPARE(received.parts.size(), 1);
        QCOMPARE(received.parts.first().name, QStringLiteral("image"));

        const CallOutcome downloaded = callThrough(std::make_shared<ImageDownloadService>(), m_screen.get());
        QCOMPARE(downloaded.successes(), 1);
        const QImage back = downloaded.result().value<QImage>();
        QCOMPARE(back.size(), QSize(300, 300));
        // Images in different formats compare as unequal, and the decoded one may not be RGB32, so
        // it is converted first. The match is exact: a lossy encoding on either way would fail
        // here.
        QCOMPARE(back.convertToFormat(QImage::Format_RGB32), sent);
        QVERIFY(m_screen->errors.isEmpty());
    }

    void refusedUploadReachesTheFailureThenIsTold()
    {
        QVERIFY(SandboxFixture::logIn(maria, mariaPassword));
        // Declared before the screen, which keeps a pointer to it, so it is destroyed after the
        // screen.
        QStringList events;
        RecordingScreen screen(&events);
        CallOutcome outcome;
        // Called through SessionCalls directly, since the failure handler has to be wrapped to
        // note when it runs. The picture is 2100 pixels wide, and it is the bank that refuses it:
        // the code checked below is the server's.
        SessionCalls::shared()->call(std::make_shared<ImageUploadService>(photo(2100, 4)), &screen, {},
                                     outcome.responseSuccess(),
                                     [&events, failure = outcome.responseFailure()](const Error &error) {
                                         // Notes its turn, then passes the error on to the
                                         // outcome, which would otherwise never learn of the
                                         // failure.
                                         events.append(QStringLiteral("failure"));
                                         failure(error);
                                     });
        QVERIFY(outcome.wait());
        QCOMPARE(outcome.calls(), 1);
        QCOMPARE(outcome.serverCode(), QStringLiteral("invalid_request"));
        // The screen writes "told" into the same list, so the list shows the order: the caller's
        // handler runs first, then the customer is told.
        QCOMPARE(events, (QStringList{"failure", "told"}));
        // A refused picture must not be stored.
        QVERIFY(!m_sandbox->bank().profiles().photos().contains(maria));
    }

    // The upload's reply is handed over as it came: no session time taken, no challenge shown.
    void uploadReplyLeavesTheClockAndChallengesAlone()
    {
        QVERIFY(SandboxFixture::logIn(maria, mariaPassword));
        // A value unlike the 42 in the canned reply: had the reply been handled as an envelope,
        // the clock would be set to 42 and the last comparison would fail.
        SessionCalls::shared()->session()->updateSessionTime(600);
        SandboxFault reply;
        reply.contentType = "application/json";
        reply.body = uploadReplyWithEnvelopeFields;
        // From here a POST to this path is answered with the canned reply.
        m_sandbox->server().setFault("POST", QStringLiteral("customers/mobileimage"), reply);
        const CallOutcome outcome = callThrough(std::make_shared<ImageUploadService>(photo(30, 30)), m_screen.get());
        QCOMPARE(outcome.calls(), 1);
        QCOMPARE(outcome.successes(), 1);
        const QJsonObject body = RestService::dictionary(outcome.result()).value();
        // The challenge is still in the body the caller gets, so it was passed through and not
        // taken out.
        QCOMPARE(body.value(QStringLiteral("challenge"))[QLatin1String("id")].toString(), QStringLiteral("c-1"));
        QCOMPARE(SessionCalls::shared()->session()->secondsLeft(), qint64(600));
        QVERIFY(m_screen->errors.isEmpty());
    }

    void requiredValuesAreRefusedBeforeSending_data()
    {
        // The column holds a factory, not a request, so the service is built inside the test,
        // after the login.
        QTest::addColumn<MakeRequest>("make");
        QTest::newRow("an upload without a picture") << make<ImageUploadService>(QImage());
        QTest::newRow("a channel toggle without a channel") << make<ChannelToggleService>(QString(), true);
    }
    void requiredValuesAreRefusedBeforeSending()
    {
        QFETCH(MakeRequest, make);
        QVERIFY(SandboxFixture::logIn(maria, mariaPassword));
        // Has to follow the login, whose own requests would otherwise make the journal check at
        // the end fail.
        m_sandbox->server().clearJournal();
        const CallOutcome outcome = callThrough(make(), m_screen.get());
        QCOMPARE(outcome.calls(), 1);
        QVERIFY(ErrorCodes::missingRequiredValue.matches(outcome.error()));
        QCOMPARE(m_screen->errors.size(), 1);
        // Nothing reached the bank, so the error above was raised by the client itself.
        QVERIFY(m_sandbox->server().journal().isEmpty());
    }

    void channelsToggledAndDisabled()
    {
        QVERIFY(SandboxFixture::logIn(maria, mariaPassword));
        const auto channels =
            listOf<ChannelWrapper>(callThrough(std::make_shared<ListChannelsService>(), m_screen.get()));
        QCOMPARE(channels.size(), 4);
        QCOMPARE(channels.at(2)->name, QStringLiteral("Balcão"));
        QCOMPARE(channelStates(), (QMap<QString, bool>{{"1", true}, {"2", true}, {"3", true}, {"4", false}}));

        QCOMPARE(
            callThrough(std::make_shared<ChannelToggleService>(QStringLiteral("4"), true), m_screen.get()).successes(),
            1);
        QCOMPARE(
            callThrough(std::make_shared<ChannelToggleService>(QStringLiteral("1"), false), m_screen.get()).successes(),
            1);
        // Takes no channel. After the two toggles 1 is already off, so the change seen here is 2
        // going off, while 3 and 4 stay on.
        QCOMPARE(callThrough(std::make_shared<DeactivateChannelService>(), m_screen.get()).successes(), 1);
        QCOMPARE(channelStates(), (QMap<QString, bool>{{"1", false}, {"2", false}, {"3", true}, {"4", true}}));
        // An identifier that is not in the list must be refused, not added.
        QCOMPARE(
            callThrough(std::make_shared<ChannelToggleService>(QStringLiteral("9"), true), m_screen.get()).serverCode(),
            QStringLiteral("not_found"));
    }

    void contactsWithoutAToken()
    {
        // There is no login before this on purpose: the request has to work without a session.
        m_sandbox->server().clearJournal();
        const CallOutcome outcome = callThrough(std::make_shared<ContactsService>(), m_screen.get());
        QCOMPARE(outcome.successes(), 1);
        const auto contacts = outcome.model<BranchContactsWrapper>();
        QVERIFY(contacts);
        QCOMPARE(contacts->phoneNumbers.first().toString(), QStringLiteral("+258 21 300 300"));
        QCOMPARE(contacts->webSites, QJsonArray{QStringLiteral("https://www.norvik.co.mz")});
        QVERIFY(!m_sandbox->last(QStringLiteral("contacts")).query.contains(QStringLiteral("token")));
    }

    void meetingObservationsAreEncodedOnce()
    {
        QVERIFY(SandboxFixture::logIn(maria, mariaPassword));
        // Without a time zone this is local time. The text expected at the bank keeps the same
        // 10:30, followed by a Z.
        const QDateTime when(QDate(2024, 6, 3), QTime(10, 30));
        QCOMPARE(callThrough(std::make_shared<ScheduleManagerService>(when, QStringLiteral("a b&c/é")), m_screen.get())
                     .successes(),
                 1);
        const QList<SandboxMeeting> &meetings = m_sandbox->bank().profiles().meetings();
        QCOMPARE(meetings.size(), 1);
        QCOMPARE(meetings.first().observations, QStringLiteral("a b&c/é"));
        QCOMPARE(meetings.first().meetingDate, QStringLiteral("2024-06-03T10:30:00.000Z"));
        const QByteArray target = m_sandbox->last(QStringLiteral("customer/interactions/meeting")).target;
        // The space becomes %20, the ampersand %26 and é its two UTF-8 bytes, %C3%A9; the slash
        // may stay as it is in a query. A bare ampersand would end the value after "a b".
        QVERIFY2(target.contains("observations=a%20b%26c/%C3%A9"), target.constData());
        // Encoding twice would turn each percent sign into %25, so that %20 became %2520.
        QVERIFY(!target.contains("%25"));
    }

    // The wrong old password is the customer's to type again: the session goes on.
    void wrongOldPasswordFailsWithoutLoggingOut()
    {
        QVERIFY(SandboxFixture::logIn(maria, mariaPassword));
        const QString token = SandboxFixture::sessionToken();
        const CallOutcome outcome =
            callThrough(std::make_shared<ChangePasswordService>(QStringLiteral("Errada99"), QStringLiteral("Nova2025")),
                        m_screen.get());
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.serverCode(), QStringLiteral("invalid_old_password"));
        QCOMPARE(m_screen->errors.size(), 1);
        // The same token as before shows that the client neither dropped the session nor logged in
        // again; the channel list below shows that the bank still accepts it.
        QCOMPARE(SandboxFixture::sessionToken(), token);
        QCOMPARE(callThrough(std::make_shared<ListChannelsService>(), m_screen.get()).successes(), 1);
        // The old password still works, so the failed attempt changed nothing.
        QVERIFY(SandboxFixture::logIn(maria, mariaPassword));
    }

    void rightOldPasswordServesTheNextLogin()
    {
        QVERIFY(SandboxFixture::logIn(maria, mariaPassword));
        QCOMPARE(callThrough(std::make_shared<ChangePasswordService>(mariaPassword, QStringLiteral("Nova2025")),
                             m_screen.get())
                     .successes(),
                 1);
        // The old password must stop working; checking only the new one would miss a bank that
        // accepts both.
        QVERIFY(!SandboxFixture::logIn(maria, mariaPassword));
        QVERIFY(SandboxFixture::logIn(maria, QStringLiteral("Nova2025")));
    }

    void migrationPasswordServesTheNextLogin()
    {
        QVERIFY(SandboxFixture::logIn(rui, ruiPassword));
        QCOMPARE(callThrough(std::make_shared<FinishMigrationService>(QStringLiteral("Nova2025")), m_screen.get())
                     .successes(),
                 1);
        QVERIFY(SandboxFixture::logIn(rui, QStringLiteral("Nova2025")));
        // Set once: the next login no longer asks for it.
        QCOMPARE(callThrough(std::make_shared<FinishMigrationService>(QStringLiteral("Outra2026")), m_screen.get())
                     .serverCode(),
                 QStringLiteral("password_already_set"));
    }

    // A migration password whose answer is lost is learned from the customer's record, read by an edit that
    // changes nothing and counts no password: set (the bank acted), not set (the request never reached it), or
    // not confirmed (the read lost too). The same password is never sent again.
    void aLostMigrationPasswordIsLearnedFromTheRecord_data()
    {
        // Each row gives the fault for the password request, whether the check that follows loses
        // its reply too, and the key of the text the customer must be told in the end.
        QTest::addColumn<SandboxFault>("fault");
        QTest::addColumn<bool>("recordLostToo");
        QTest::addColumn<QString>("told");
        QTest::newRow("set, the reply lost")
            << SandboxFault{.dropReply = true} << false << QStringLiteral("Outcome.MigrationPassword.Done.Msg");
        QTest::newRow("never reached the bank")
            << SandboxFault{.dropConnection = true} << false << QStringLiteral("Outcome.MigrationPassword.NotDone.Msg");
        QTest::newRow("the record lost too")
            << SandboxFault{.dropReply = true} << true << QStringLiteral("Outcome.MigrationPassword.Unconfirmed.Msg");
    }
    void aLostMigrationPasswordIsLearnedFromTheRecord()
    {
        QFETCH(SandboxFault, fault);
        QFETCH(bool, recordLostToo);
        QFETCH(QString, told);
        QVERIFY(SandboxFixture::logIn(rui, ruiPassword));
        const QString setPassword = QStringLiteral("migration/setPassword");
        // Set after the login and for this one path, so that only the password request is hit.
        m_sandbox->server().setFault("POST", setPassword, fault);
        // The edit that reads the record is a PUT to customers. Dropping its reply as well leaves
        // the client unable to tell, which is the third row's case.
        if (recordLostToo)
            m_sandbox->server().setFault("PUT", QStringLiteral("customers"), {.dropReply = true});
        const CallOutcome outcome =
            callThrough(std::make_shared<FinishMigrationService>(QStringLiteral("Nova2025")), m_screen.get());
        QVERIFY(ErrorCodes::outcomeUnknown.matches(outcome.error()));
        // The caller gets the unknown outcome first and the check's result comes later, so this
        // polls until the text arrives or the time runs out.
        QTRY_COMPARE(m_screen->resolutions, QStringList{told});
        // The customer hears of it through the resolution alone; an error shown as well would be a
        // second message about the same request.
        QVERIFY(m_screen->errors.isEmpty());
        const QList<SandboxRequest> journal = m_sandbox->server().journal();
        // Expects exactly one in every row, the dropped connection included, so the journal also
        // holds requests the bank never acted on. Other paths, such as the login and the check,
        // are not counted.
        QCOMPARE(std::count_if(journal.cbegin(), journal.cend(),
                               [&setPassword](const SandboxRequest &seen) { return seen.path == setPassword; }),
                 1);
        // A check made by trying the password could count as a wrong try and move the customer
        // towards a lock.
        QCOMPARE(m_sandbox->bank().passwordLock(rui).wrongTries(rui), 0);
    }

    // Only a customer whose login asked for a password of their own may set one.
    void migrationPasswordOnlyOnTheFirstLogin()
    {
        QVERIFY(SandboxFixture::logIn(maria, mariaPassword));
        QCOMPARE(callThrough(std::make_shared<FinishMigrationService>(QStringLiteral("Nova2025")), m_screen.get())
                     .serverCode(),
                 QStringLiteral("password_already_set"));
        // The old password still logs in, so the refused request did not replace it.
        QVERIFY(SandboxFixture::logIn(maria, mariaPassword));
    }
};

NORVIK_TEST_MAIN(TestProfileRequests)
} // namespace TestProfileRequestsScope
#include "TestProfileRequests.moc"
