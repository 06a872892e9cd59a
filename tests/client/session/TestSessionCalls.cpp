#include "support/EventLoopQuiet.h"
#include "support/MakeRequest.h"
#include "support/MemoryNetwork.h"
#include "support/TestRegistry.h"

#include "client/core/BankClock.h"
#include "client/core/ErrorCodes.h"
#include "client/core/Quillon.h"
#include "client/core/Service.h"
#include "client/core/ServiceConfiguration.h"
#include "client/models/session/AccountGroupWrapper.h"
#include "client/models/session/SessionWrapper.h"
#include "client/requests/accounts/AccountListService.h"
#include "client/requests/cards/CardTopUpLirraService.h"
#include "client/requests/cards/CardTopUpLirraSubmitService.h"
#include "client/requests/deposits/CreateDPAccountService.h"
#include "client/requests/messages/ConversationCreateService.h"
#include "client/requests/payments/PerformPaymentService.h"
#include "client/requests/transfers/AddBeneficiaryService.h"
#include "client/requests/transfers/AddFavoriteService.h"
#include "client/requests/transfers/TransferCreateService.h"
#include "client/session/Call.h"
#include "client/session/FailureTeller.h"
#include "client/session/MemorySecureStore.h"
#include "client/session/OutcomeResolver.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "platform/Decimal.h"
#include "platform/Error.h"
#include "platform/http/DataTask.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <list>

namespace TestSessionCallsScope {

class Load : public Service
{
public:
    explicit Load(const QString &path = QStringLiteral("items"), const QString &from = {}) : Service({.path = path})
    {
        setQueryField(QStringLiteral("from"), from);
    }
};

class Send : public Service
{
public:
    Send() : Service({.method = POST, .path = QStringLiteral("transfers"), .unsafeToRepeat = true}) {}
};

// What a load of items says of the item: done when it has gone, not done when it is kept; any other answer does not
// tell.
QString item(const QVariant &loaded)
{
    const std::optional<QJsonObject> reply = RestService::dictionary(loaded);
    return reply ? reply->value(u"item").toString() : QString();
}

std::optional<bool> itemGone(const QVariant &loaded)
{
    const QString held = item(loaded);
    if (held != u"gone" && held != u"kept")
        return std::nullopt;
    return held == u"gone";
}

// A check that reads the load of the path by itemGone, its texts named after the answers with the prefix.
OutcomeResolution itemCheck(const QString &path, const QString &prefix)
{
    return {.load = [path](const OutcomeResolution::Sending &) { return std::make_shared<Load>(path); },
            .isDone = [](const QVariant &loaded, const OutcomeResolution::Sending &) { return itemGone(loaded); },
            .doneKey = prefix + QStringLiteral("done"),
            .notDoneKey = prefix + QStringLiteral("not done"),
            .unconfirmedKey = prefix + QStringLiteral("unconfirmed"),
            .cannotTellKey = prefix + QStringLiteral("cannot tell")};
}

// A change whose lost answer is learned from a load of items. A load that may not say declares that only a reply
// with the item says anything.
class Remove : public Service
{
public:
    // ownRule: a repeat is settled otherwise, and no identical one is asked about.
    explicit Remove(bool mayNotSay = false, bool ownRule = false) : Service(descriptor(mayNotSay, ownRule)) {}

private:
    static Descriptor descriptor(bool mayNotSay, bool ownRule)
    {
        OutcomeResolution check = itemCheck(QStringLiteral("items"), QString());
        if (mayNotSay)
            check.says = [](const QVariant &loaded) { return !item(loaded).isEmpty(); };
        return {.method = DELETE,
                .path = QStringLiteral("items/7"),
                .unsafeToRepeat = true,
                .resolution = check,
                .repeatUnasked = ownRule};
    }
};

// A money move whose lost answer is learned from the items, and, where it may wait instead, from the pending ones.
class Move : public Service
{
public:
    Move() : Service(descriptor()) {}

private:
    static Descriptor descriptor()
    {
        OutcomeResolution check = itemCheck(QStringLiteral("items"), QString());
        check.elsewhere = std::make_shared<OutcomeResolution>(itemCheck(QStringLiteral("pending"), "pending "));
        return {.method = POST, .path = QStringLiteral("moves"), .unsafeToRepeat = true, .resolution = check};
    }
};

// A change whose check keeps the moment it was sent as the check's reading has it.
class Timed : public Service
{
public:
    using Seen = std::shared_ptr<std::optional<OutcomeResolution::Sending>>;

    explicit Timed(const Seen &seen) : Service(descriptor(seen)) {}

private:
    static Descriptor descriptor(const Seen &seen)
    {
        OutcomeResolution check = itemCheck(QStringLiteral("items"), QString());
        check.isDone = [seen](const QVariant &loaded, const OutcomeResolution::Sending &sent) {
            *seen = sent;
            return itemGone(loaded);
        };
        return {.method = POST, .path = QStringLiteral("moves"), .unsafeToRepeat = true, .resolution = check};
    }
};

// A change whose check lists the records made since it was sent (the query's "from", listedFrom) and reads each
// one's date, on the bank's clock, from the list's "made".
class Listed : public Service
{
public:
    Listed() : Service(descriptor()) {}

private:
    static Descriptor descriptor()
    {
        OutcomeResolution check = itemCheck(QStringLiteral("items"), QString());
        check.load = [](const OutcomeResolution::Sending &sent) {
            return std::make_shared<Load>(QStringLiteral("items"), sent.listedFrom().toUTC().toString(Qt::ISODate));
        };
        check.isDone = [](const QVariant &loaded, const OutcomeResolution::Sending &sent) {
            QList<QDateTime> dates;
            const std::optional<QJsonObject> reply = RestService::dictionary(loaded);
            for (const QJsonValue &made : reply ? reply->value(u"made").toArray() : QJsonArray())
                dates.append(QDateTime::fromString(made.toString(), Qt::ISODate));
            return OutcomeResolution::madeSince(dates, sent);
        };
        return {.method = POST, .path = QStringLiteral("moves"), .unsafeToRepeat = true, .resolution = check};
    }
};

// A reply's Date header with the bank's clock this far from the device's.
QList<QPair<QByteArray, QByteArray>> bankDate(qint64 bankAheadSeconds)
{
    const QDateTime bankNow = QDateTime::currentDateTimeUtc().addSecs(bankAheadSeconds);
    return {{"Date", bankNow.toString(u"ddd, dd MMM yyyy HH:mm:ss 'GMT'").toLatin1()}};
}

// A context that counts the failures it is asked to tell, keeps the answers of checks it is told and the repeats it
// is asked about, answering them as told.
class Teller : public QObject, public FailureTeller
{
public:
    void tellFailure(const Error &, const CallPolicy::Telling &) override { ++told; }
    void tellResolution(const QString &textKey, OutcomeResolution::Answer, const std::function<void()> &again) override
    {
        answers.append(textKey);
        checkAgain = again;
    }
    bool showsNow() const override { return shown; }
    void tellChecking(const QString &textKey) override { checking.append(textKey); }
    void checked() override { ++checksEnded; }
    void askRepeat(const QString &textKey, const QString &, const QDateTime &sentAt,
                   const std::function<void(bool)> &answer) override
    {
        asked.append(textKey);
        askedAt = sentAt;
        answer(another);
    }
    int told = 0;
    QStringList answers;
    std::function<void()> checkAgain;
    bool shown = true;
    QStringList asked;
    QDateTime askedAt;
    bool another = false;
    QStringList checking;
    int checksEnded = 0;
};

// What reached a call's callbacks.
struct Reached
{
    int successes = 0;
    int failures = 0;
    int total() const { return successes + failures; }
};

const QByteArray done = R"({"code":"ok"})";
const QByteArray refused = R"({"code":"insufficient_funds","message":"Saldo insuficiente."})";

QByteArray withCode(const QString &code)
{
    return QStringLiteral(R"({"code":"%1","message":"m"})").arg(code).toUtf8();
}

class TestSessionCalls : public QObject
{
    Q_OBJECT

    MemoryNetwork *m_network = nullptr;
    std::unique_ptr<Quillon> m_client;
    std::unique_ptr<SessionCalls> m_calls;
    int m_sessionEnds = 0;
    bool m_sessionRuns = true;
    QList<const RestService *> m_unknown;
    std::list<Teller> m_askers;

    std::shared_ptr<Reached> call(const std::shared_ptr<RestService> &request, const CallContext &context,
                                  const CallPolicy &policy = {})
    {
        auto reached = std::make_shared<Reached>();
        m_calls->call(
            request, context, policy, [reached](const QVariant &) { ++reached->successes; },
            [reached](const Error &) { ++reached->failures; });
        return reached;
    }

    // Answers the request sent at the index: done or refused.
    void answer(qsizetype index, bool succeeds)
    {
        m_network->reply(index)->answer(succeeds ? 200 : 422, succeeds ? done : refused);
    }

    // Waits until nothing more is to come: every request has ended, its task has gone and what it posted has run.
    bool quiet() const
    {
        return EventLoopQuiet::waitUntil([this] {
            return m_network->isQuiet() && m_client->findChildren<DataTask *>(Qt::FindDirectChildrenOnly).isEmpty();
        });
    }

    // Whether a change identical to the request is open: the entry asks before sending it (and, told not to, sends
    // nothing).
    bool isOpen(const std::shared_ptr<RestService> &identical)
    {
        // A screen that stays: what it sends is answered to it.
        Teller &asker = m_askers.emplace_back();
        const qsizetype sent = m_network->sent().size();
        m_calls->call(identical, &asker, {}, {}, {});
        // One whose outcome is unknown is checked first: a check that fails too leaves it unknown, and asked about.
        const qsizetype checks = asker.checking.size();
        if (checks)
            m_network->sent().last()->fail(QNetworkReply::RemoteHostClosedError);
        const bool asked = !asker.asked.isEmpty();
        if (asked && m_network->sent().size() != sent + checks)
            qWarning("a change was sent although the customer declined it");
        return asked && m_network->sent().size() == sent + checks;
    }

    // A new session of the customer, in a new generation, as a login starts one.
    void logIn(const QString &username = QStringLiteral("maria"))
    {
        m_calls->startGeneration();
        auto record = std::make_shared<SessionWrapper>();
        record->username = username;
        m_calls->begin(record);
    }

    // Maria's change sent, the bank's clock as far from the device's as given, and its answer and its check lost;
    // then the app started again on the store, and Maria's first call of her next session: the change's check,
    // the first request sent (null when no request went).
    MemoryReply *checkAfterARestart(MemorySecureStore &store, const std::shared_ptr<RestService> &change,
                                    qint64 bankAheadSeconds)
    {
        m_calls->startOpenChangesWith(&store);
        logIn();
        call(std::make_shared<Load>(QStringLiteral("menu")), m_calls.get());
        m_network->reply(0)->answer(200, done, bankDate(bankAheadSeconds));
        Teller context;
        call(change, &context);
        m_network->reply(1)->fail(QNetworkReply::RemoteHostClosedError);
        m_network->reply(2)->fail(QNetworkReply::RemoteHostClosedError);
        if (!quiet())
            return nullptr;
        start();
        m_calls->startOpenChangesWith(&store);
        logIn();
        call(std::make_shared<Load>(QStringLiteral("menu")), m_calls.get());
        return m_network->sent().isEmpty() ? nullptr : m_network->reply(0);
    }

    // The app starts afresh on a new in-memory network: a new client, whose bank's clock no reply has stated yet, with
    // the timeout configured (0: the client's own).
    void start(int timeoutMilliseconds = 0)
    {
        m_calls.reset();
        m_client.reset();
        m_network = new MemoryNetwork;
        ServiceConfiguration configuration;
        configuration.serviceEndpoint = QUrl(QStringLiteral("https://bank.test/api"));
        configuration.timeoutMilliseconds = timeoutMilliseconds;
        m_client = std::make_unique<Quillon>(configuration, m_network);
        m_network->setParent(m_client.get());
        m_calls = std::make_unique<SessionCalls>(m_client.get());
        m_calls->installSessionEnd([this](qint64, const QString &) {
            ++m_sessionEnds;
            return m_sessionRuns;
        });
        // Kept as the session keeps its list: a request once, until the bank says it was not made.
        m_calls->installOutcomeUnknown([this](const RestService &request) { m_unknown.append(&request); });
    }

private Q_SLOTS:
    void init()
    {
        start();
        m_sessionEnds = 0;
        m_sessionRuns = true;
        m_unknown.clear();
    }

    void cleanup()
    {
        m_calls.reset();
        m_client.reset();
        m_askers.clear();
    }

    void aCallEndsInOneCallbackAndAFailureIsToldOnce_data()
    {
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<bool>("untold");
        QTest::newRow("success") << true << false;
        QTest::newRow("failure told by the context") << false << false;
        QTest::newRow("failure of a call nobody asked for") << false << true;
    }
    void aCallEndsInOneCallbackAndAFailureIsToldOnce()
    {
        QFETCH(bool, succeeds);
        QFETCH(bool, untold);
        Teller context;
        CallPolicy policy;
        if (untold)
            policy.telling.way = CallPolicy::Telling::SessionCodesOnly;
        const auto reached = call(std::make_shared<Load>(), &context, policy);
        QCOMPARE(m_network->sent().size(), 1);
        QCOMPARE(reached->total(), 0);
        answer(0, succeeds);
        QVERIFY(quiet());
        QCOMPARE(reached->successes, succeeds ? 1 : 0);
        QCOMPARE(reached->failures, succeeds ? 0 : 1);
        QCOMPARE(context.told, succeeds || untold ? 0 : 1);
        QCOMPARE(m_sessionEnds, 0);
    }

    // The context's life bounds its calls: once it has gone, their replies run nothing. Its load is cancelled, not
    // waited for, while its send runs on to its outcome, whose session-ending code still ends the session.
    void aReplyWhoseContextHasGoneRunsNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("send answered") << 200 << done;
        QTest::newRow("send refused") << 422 << refused;
        QTest::newRow("send ending the session") << 401 << withCode(QStringLiteral("invalid_token_for_channel"));
    }
    void aReplyWhoseContextHasGoneRunsNothing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        auto *context = new Teller;
        const auto load = call(std::make_shared<Load>(), context);
        const auto send = call(std::make_shared<Send>(), context);
        delete context;
        QVERIFY(m_network->reply(0)->wasAborted());
        QVERIFY(!m_network->reply(1)->wasAborted());
        m_network->reply(1)->answer(status, body);
        QVERIFY(quiet());
        QCOMPARE(load->total(), 0);
        QCOMPARE(send->total(), 0);
        QCOMPARE(m_sessionEnds, status == 401 ? 1 : 0);
    }

    // A reply of an ended session runs nothing, and its session-ending code ends nothing more.
    void aReplyOfAnEndedSessionRunsNothing_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("answered") << done << 200;
        QTest::newRow("refused") << refused << 422;
        QTest::newRow("session code") << withCode(QStringLiteral("invalid_token_for_channel")) << 401;
    }
    void aReplyOfAnEndedSessionRunsNothing()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        Teller context;
        const auto reached = call(std::make_shared<Load>(), &context);
        m_calls->startGeneration();
        m_network->reply(0)->answer(status, body);
        QVERIFY(quiet());
        QCOMPARE(reached->total(), 0);
        QCOMPARE(context.told, 0);
        QCOMPARE(m_sessionEnds, 0);

        // The new session's calls reach their context.
        const auto next = call(std::make_shared<Load>(), &context);
        m_network->reply(1)->answer(status, body);
        QVERIFY(quiet());
        QCOMPARE(next->total(), 1);
    }

    // A failure whose own callback ends the session (a new generation starts) is not told over what comes next.
    void aFailureWhoseCallbackEndsTheSessionIsNotTold()
    {
        Teller context;
        int failures = 0;
        m_calls->call(std::make_shared<Load>(), &context, {}, {}, [this, &failures](const Error &) {
            ++failures;
            m_calls->startGeneration();
        });
        answer(0, false);
        QVERIFY(quiet());
        QCOMPARE(failures, 1);
        QCOMPARE(context.told, 0);
    }

    // A newer load of the same kind and context drops the older one's reply, success or failure; another
    // context's load of that kind is its own.
    void aNewerLoadOfTheKindSupersedesTheOlder_data()
    {
        QTest::addColumn<bool>("succeeds");
        QTest::newRow("answered") << true;
        QTest::newRow("refused") << false;
    }
    void aNewerLoadOfTheKindSupersedesTheOlder()
    {
        QFETCH(bool, succeeds);
        Teller screen;
        Teller other;
        const CallPolicy movements{.kind = "movements"};
        const auto older = call(std::make_shared<Load>(), &screen, movements);
        const auto newer = call(std::make_shared<Load>(), &screen, movements);
        const auto elsewhere = call(std::make_shared<Load>(), &other, movements);
        const auto unkinded = call(std::make_shared<Load>(), &screen);
        // The newer answers first; the older's late reply reaches nothing.
        for (qsizetype index : {1, 0, 2, 3})
            answer(index, succeeds);
        QVERIFY(quiet());
        QCOMPARE(older->total(), 0);
        QCOMPARE(newer->total(), 1);
        QCOMPARE(elsewhere->total(), 1);
        QCOMPARE(unkinded->total(), 1);
        QCOMPARE(screen.told, succeeds ? 0 : 2);
        QCOMPARE(other.told, succeeds ? 0 : 1);

        // Dropping the kind supersedes the load without a new one.
        const auto dropped = call(std::make_shared<Load>(), &screen, movements);
        m_calls->dropLoad(&screen, "movements");
        answer(4, succeeds);
        QVERIFY(quiet());
        QCOMPARE(dropped->total(), 0);
    }

    // Session-ending codes, by whatever calls they come, end the session once per generation; while the session's
    // end tells them, no context does.
    void theSessionEndsOncePerGeneration_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("sessionRuns");
        for (const QString &code : {QStringLiteral("invalid_token_for_channel"), QStringLiteral("session_replaced"),
                                    QStringLiteral("max_tries_invalid_password"), QStringLiteral("invalid_password")}) {
            QTest::addRow("%s", qPrintable(code)) << code << true;
            QTest::addRow("%s without a session", qPrintable(code)) << code << false;
        }
    }
    void theSessionEndsOncePerGeneration()
    {
        QFETCH(QString, code);
        QFETCH(bool, sessionRuns);
        m_sessionRuns = sessionRuns;
        Teller screen;
        Teller cell;
        const auto load = call(std::make_shared<Load>(), &screen, {.kind = "list"});
        const auto send = call(std::make_shared<Send>(), &screen);
        const auto picture =
            call(std::make_shared<Load>(), &cell, {.telling = {.way = CallPolicy::Telling::SessionCodesOnly}});
        const auto ofTheSession = call(std::make_shared<Load>(), m_calls.get());
        for (qsizetype index = 0; index < 4; ++index)
            m_network->reply(index)->answer(401, withCode(code));
        // Told twice would show once the loop is quiet: the count is read then, not after the first reply.
        QVERIFY(quiet());
        // Each call's own state is set; the customer hears the session's end alone.
        QCOMPARE(load->failures + send->failures + picture->failures + ofTheSession->failures, 4);
        QCOMPARE(m_sessionEnds, sessionRuns ? 1 : 4);
        QCOMPARE(screen.told, sessionRuns ? 0 : 2);
        QCOMPARE(cell.told, 0);

        // The next session ends once too.
        m_calls->startGeneration();
        call(std::make_shared<Load>(), &screen);
        m_network->reply(4)->answer(401, withCode(code));
        QVERIFY(quiet());
        QCOMPARE(m_sessionEnds, sessionRuns ? 2 : 5);
    }

    // A call unsafe to repeat whose answer never came hands itself to the hook, whatever became of its context,
    // before its failure handler runs.
    void anUnknownOutcomeReachesTheHook_data()
    {
        QTest::addColumn<bool>("unsafe");
        QTest::addColumn<bool>("contextStays");
        QTest::newRow("send") << true << true;
        QTest::newRow("send of a context that has gone") << true << false;
        QTest::newRow("load") << false << true;
    }
    void anUnknownOutcomeReachesTheHook()
    {
        QFETCH(bool, unsafe);
        QFETCH(bool, contextStays);
        auto context = std::make_unique<Teller>();
        const std::shared_ptr<RestService> request =
            unsafe ? std::shared_ptr<RestService>(std::make_shared<Send>()) : std::make_shared<Load>();
        auto error = std::make_shared<Error>();
        auto listWhenHeard = std::make_shared<QList<const RestService *>>();
        m_calls->call(request, context.get(), {}, {}, [this, error, listWhenHeard](const Error &failed) {
            *error = failed;
            *listWhenHeard = m_unknown;
        });
        if (!contextStays)
            context.reset();
        m_network->reply(0)->fail(QNetworkReply::RemoteHostClosedError);
        QVERIFY(quiet());
        const QList<const RestService *> expected =
            unsafe ? QList<const RestService *>{request.get()} : QList<const RestService *>{};
        QCOMPARE(m_unknown, expected);
        if (contextStays) {
            QCOMPARE(ErrorCodes::outcomeUnknown.matches(*error), unsafe);
            QCOMPARE(*listWhenHeard, expected);
        }
    }

    // The lost answer of a change that declares its resolution is told by the answer of its load, never as unknown:
    // the load is sent at once, the context hears the answer and its text, and the change stays open unless the
    // bank says it was not done. A record the load no longer finds for a
    // DELETE is done. For a load that may not say, an answer without what tells, or a refusal of the bank's own,
    // leaves the outcome unanswered, with no check offered again (none would tell more).
    void anUnknownOutcomeIsResolvedByItsLoad_data()
    {
        QTest::addColumn<bool>("mayNotSay");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("loaded");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("told");
        for (const bool mayNotSay : {false, true}) {
            const char *load = mayNotSay ? "load that may not say: " : "";
            QTest::addRow("%sdone", load)
                << mayNotSay << 200 << QByteArray(R"({"item":"gone"})") << int(OutcomeResolution::Done) << "done";
            QTest::addRow("%snot done", load) << mayNotSay << 200 << QByteArray(R"({"item":"kept"})")
                                              << int(OutcomeResolution::NotDone) << "not done";
            QTest::addRow("%sthe record is gone", load)
                << mayNotSay << 404 << withCode(QStringLiteral("not_found")) << int(OutcomeResolution::Done) << "done";
            QTest::addRow("%sthe load refused", load)
                << mayNotSay << 500 << refused
                << int(mayNotSay ? OutcomeResolution::Unanswered : OutcomeResolution::Unconfirmed) << "unconfirmed";
            QTest::addRow("%sthe load lost too", load)
                << mayNotSay << 0 << QByteArray() << int(OutcomeResolution::Unconfirmed) << "unconfirmed";
        }
        QTest::newRow("load that may not say: it does not say")
            << true << 200 << QByteArray(R"({"other":"x"})") << int(OutcomeResolution::Unanswered) << "unconfirmed";
        // No check again would tell more: none is offered.
        QTest::newRow("the load cannot tell")
            << false << 200 << QByteArray(R"({"item":"moved"})") << int(OutcomeResolution::CannotTell) << "cannot tell";
    }
    void anUnknownOutcomeIsResolvedByItsLoad()
    {
        QFETCH(bool, mayNotSay);
        QFETCH(int, status);
        QFETCH(QByteArray, loaded);
        QFETCH(int, answer);
        QFETCH(QString, told);
        Teller context;
        const auto request = std::make_shared<Remove>(mayNotSay);
        auto failures = std::make_shared<QList<Error>>();
        auto answers = std::make_shared<QList<int>>();
        CallPolicy policy;
        policy.resolved = [answers](OutcomeResolution::Answer heard, const QVariant &) { answers->append(heard); };
        m_calls->call(request, &context, policy, {}, [failures](const Error &error) { failures->append(error); });
        m_network->reply(0)->fail(QNetworkReply::RemoteHostClosedError);
        // The screen hears the unknown outcome (its send stays locked) but nobody tells it yet.
        QCOMPARE(failures->size(), 1);
        QVERIFY(ErrorCodes::outcomeUnknown.matches(failures->first()));
        QCOMPARE(context.told, 0);
        QCOMPARE(m_unknown, QList<const RestService *>{request.get()});
        QCOMPARE(m_network->sent().size(), 2);
        QCOMPARE(m_network->reply(1)->operation(), QNetworkAccessManager::GetOperation);
        QCOMPARE(m_network->reply(1)->url().path(), QStringLiteral("/api/items"));
        if (status == 0)
            m_network->reply(1)->fail(QNetworkReply::RemoteHostClosedError);
        else
            m_network->reply(1)->answer(status, loaded);
        QVERIFY(m_network->isQuiet());
        QCOMPARE(*answers, QList<int>{answer});
        QCOMPARE(context.answers, QStringList{told});
        QCOMPARE(bool(context.checkAgain), answer == OutcomeResolution::Unconfirmed);
        QCOMPARE(context.told, 0);
        QCOMPARE(isOpen(std::make_shared<Remove>(mayNotSay)), answer != OutcomeResolution::NotDone);
    }

    // The call the entry returns says where it stands at each step, so that its screen's send is locked exactly
    // while it is open: after "could not confirm" it may be pressed again, and the guard asks first.
    void aCallTellsWhereItStands_data()
    {
        QTest::addColumn<int>("reply"); // the reply's status; 0: lost
        QTest::addColumn<int>("check"); // the check's reply status; 0: lost, -1: none runs
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<bool>("open");
        QTest::newRow("answered") << 200 << -1 << QList<int>{Call::Answered} << false;
        QTest::newRow("refused") << 422 << -1 << QList<int>{Call::Refused} << false;
        QTest::newRow("lost, found made") << 0 << 200 << QList<int>{Call::Unknown, Call::Checking, Call::Made} << false;
        QTest::newRow("lost, not confirmed")
            << 0 << 0 << QList<int>{Call::Unknown, Call::Checking, Call::Unconfirmed} << false;
    }
    void aCallTellsWhereItStands()
    {
        QFETCH(int, reply);
        QFETCH(int, check);
        QFETCH(QList<int>, statuses);
        QFETCH(bool, open);
        Teller context;
        const std::shared_ptr<const Call> sent = m_calls->call(std::make_shared<Remove>(), &context, {}, {}, {});
        QCOMPARE(sent->status(), Call::Sending);
        QVERIFY(sent->isOpen());
        QVERIFY(sent->sent().at.isValid());
        QList<int> seen;
        connect(sent.get(), &Call::statusChanged, this, [&seen, &sent] { seen.append(sent->status()); });
        if (reply)
            m_network->reply(0)->answer(reply, reply == 200 ? done : refused);
        else
            m_network->reply(0)->fail(QNetworkReply::RemoteHostClosedError);
        if (check == 0)
            m_network->reply(1)->fail(QNetworkReply::RemoteHostClosedError);
        else if (check > 0)
            m_network->reply(1)->answer(check, R"({"item":"gone"})");
        QVERIFY(quiet());
        QCOMPARE(seen, statuses);
        QCOMPARE(sent->isOpen(), open);
        QCOMPARE(sent->isTold(), reply != 200);
    }

    // A lost change without a check stays open: sending it again could make it twice. One asked about is asking
    // until the customer answers, and refused when they decline.
    void aCallWithNoCheckOrAskedAboutStaysOpen()
    {
        Teller context;
        const std::shared_ptr<const Call> lost = m_calls->call(std::make_shared<Send>(), &context, {}, {}, {});
        m_network->reply(0)->fail(QNetworkReply::RemoteHostClosedError);
        QCOMPARE(lost->status(), Call::Unknown);
        QVERIFY(lost->isOpen());
        const std::shared_ptr<const Call> again = m_calls->call(std::make_shared<Send>(), &context, {}, {}, {});
        QCOMPARE(context.asked.size(), 1);
        QCOMPARE(again->status(), Call::Refused);
        QVERIFY(!again->isOpen());
        QCOMPARE(m_network->sent().size(), 1);
    }

    // When the load failed too, the check runs again when the customer asks, and its answer is told; the change is
    // open until an answer says it was not done.
    void anUnconfirmedOutcomeIsCheckedAgain_data()
    {
        QTest::addColumn<QByteArray>("loaded");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("told");
        QTest::newRow("not done") << QByteArray(R"({"item":"kept"})") << int(OutcomeResolution::NotDone) << "not done";
        QTest::newRow("done") << QByteArray(R"({"item":"gone"})") << int(OutcomeResolution::Done) << "done";
    }
    void anUnconfirmedOutcomeIsCheckedAgain()
    {
        QFETCH(QByteArray, loaded);
        QFETCH(int, answer);
        QFETCH(QString, told);
        Teller context;
        auto answers = std::make_shared<QList<int>>();
        CallPolicy policy;
        policy.resolved = [answers](OutcomeResolution::Answer heard, const QVariant &) { answers->append(heard); };
        const auto request = std::make_shared<Remove>();
        m_calls->call(request, &context, policy, {}, {});
        m_network->reply(0)->fail(QNetworkReply::RemoteHostClosedError);
        m_network->reply(1)->fail(QNetworkReply::RemoteHostClosedError);
        QVERIFY(context.checkAgain);
        context.checkAgain();
        QCOMPARE(m_network->sent().size(), 3);
        m_network->reply(2)->answer(200, loaded);
        QCOMPARE(*answers, (QList<int>{OutcomeResolution::Unconfirmed, answer}));
        QCOMPARE(context.answers, (QStringList{"unconfirmed", told}));
        QCOMPARE(isOpen(std::make_shared<Remove>()), answer != OutcomeResolution::NotDone);
    }

    // The customer has left the screen: the bank is still asked, so that the record of the change is right, but
    // nobody is told; nor is anything after the session has ended, and the change stays open for the next.
    void aResolutionOutlivesItsContextButNotItsSession_data()
    {
        QTest::addColumn<bool>("sessionEnds");
        QTest::newRow("context gone") << false;
        QTest::newRow("session ended") << true;
    }
    void aResolutionOutlivesItsContextButNotItsSession()
    {
        QFETCH(bool, sessionEnds);
        auto context = std::make_unique<Teller>();
        auto answers = std::make_shared<int>(0);
        CallPolicy policy;
        policy.resolved = [answers](OutcomeResolution::Answer, const QVariant &) { ++*answers; };
        const auto request = std::make_shared<Remove>();
        m_calls->call(request, context.get(), policy, {}, {});
        m_network->reply(0)->fail(QNetworkReply::RemoteHostClosedError);
        QCOMPARE(m_network->sent().size(), 2);
        if (sessionEnds)
            m_calls->startGeneration();
        else
            context.reset();
        m_network->reply(1)->answer(200, R"({"item":"gone"})");
        QCOMPARE(*answers, 0);
        QVERIFY(isOpen(std::make_shared<Remove>()));
        if (context)
            QVERIFY(context->answers.isEmpty());
    }

    // A check is a load with a timeout of its own, shorter than a send's: the customer has waited the send's whole
    // timeout already. A client whose timeout is shorter still bounds it; the send keeps the client's.
    void aCheckHasATimeoutOfItsOwn_data()
    {
        QTest::addColumn<int>("clientTimeout");
        QTest::addColumn<int>("checkTimeout");
        QTest::newRow("the client's usual timeout")
            << Quillon::timeoutMilliseconds << OutcomeResolver::checkTimeoutMilliseconds;
        QTest::newRow("a client's shorter one") << 5'000 << 5'000;
    }
    void aCheckHasATimeoutOfItsOwn()
    {
        QFETCH(int, clientTimeout);
        QFETCH(int, checkTimeout);
        QVERIFY(OutcomeResolver::checkTimeoutMilliseconds < Quillon::timeoutMilliseconds);
        start(clientTimeout);
        Teller context;
        m_calls->call(std::make_shared<Remove>(), &context, {}, {}, {});
        m_network->reply(0)->fail(QNetworkReply::RemoteHostClosedError);
        QCOMPARE(m_network->sent().size(), 2);
        QCOMPARE(m_network->reply(0)->request().transferTimeout(), clientTimeout);
        QCOMPARE(m_network->reply(1)->request().transferTimeout(), checkTimeout);
        // The check that the customer asks again has its own timeout too.
        m_network->reply(1)->fail(QNetworkReply::TimeoutError);
        QVERIFY(context.checkAgain);
        context.checkAgain();
        QCOMPARE(m_network->reply(2)->request().transferTimeout(), checkTimeout);
    }

    // A move that may wait elsewhere (a company's, for its signatures) is looked for there when the first load does
    // not find it: found there, it is done in that place's words; not there either, the first load's answer stands;
    // a failed check, of either load, names both places and is offered again.
    void aMoveNotFoundIsLookedForWhereItMayWait_data()
    {
        QTest::addColumn<QByteArray>("first");  // the first load's reply; empty: lost
        QTest::addColumn<QByteArray>("second"); // the second's; empty: lost; "-": not asked
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("told");
        const QByteArray gone = R"({"item":"gone"})";
        const QByteArray kept = R"({"item":"kept"})";
        const QByteArray moved = R"({"item":"moved"})";
        QTest::newRow("made where it shows once run")
            << gone << QByteArray("-") << int(OutcomeResolution::Done) << "done";
        QTest::newRow("waiting") << kept << gone << int(OutcomeResolution::Done) << "pending done";
        QTest::newRow("in neither place") << kept << kept << int(OutcomeResolution::NotDone) << "not done";
        QTest::newRow("the first cannot tell, not waiting")
            << moved << kept << int(OutcomeResolution::CannotTell) << "cannot tell";
        QTest::newRow("the second cannot tell")
            << kept << moved << int(OutcomeResolution::CannotTell) << "pending cannot tell";
        QTest::newRow("the first cannot tell, waiting")
            << moved << gone << int(OutcomeResolution::Done) << "pending done";
        QTest::newRow("the first lost") << QByteArray() << QByteArray("-") << int(OutcomeResolution::Unconfirmed)
                                        << "pending unconfirmed";
        QTest::newRow("the second lost") << kept << QByteArray() << int(OutcomeResolution::Unconfirmed)
                                         << "pending unconfirmed";
    }
    void aMoveNotFoundIsLookedForWhereItMayWait()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(int, answer);
        QFETCH(QString, told);
        Teller context;
        auto answers = std::make_shared<QList<int>>();
        CallPolicy policy;
        policy.resolved = [answers](OutcomeResolution::Answer heard, const QVariant &) { answers->append(heard); };
        m_calls->call(std::make_shared<Move>(), &context, policy, {}, {});
        m_network->reply(0)->fail(QNetworkReply::RemoteHostClosedError);
        const auto reply = [this](qsizetype index, const QByteArray &body) {
            if (body.isEmpty())
                m_network->reply(index)->fail(QNetworkReply::RemoteHostClosedError);
            else
                m_network->reply(index)->answer(200, body);
        };
        QCOMPARE(m_network->reply(1)->url().path(), QStringLiteral("/api/items"));
        reply(1, first);
        if (second != "-") {
            QCOMPARE(m_network->sent().size(), 3);
            QCOMPARE(m_network->reply(2)->url().path(), QStringLiteral("/api/pending"));
            reply(2, second);
        }
        QVERIFY(quiet());
        QCOMPARE(m_network->sent().size(), second == "-" ? 2 : 3);
        QCOMPARE(*answers, QList<int>{answer});
        QCOMPARE(context.answers, QStringList{told});
        QCOMPARE(bool(context.checkAgain), answer == OutcomeResolution::Unconfirmed);
    }

    // The check reads the bank's records on the bank's clock: the moment the entry sent the change, moved by the
    // offset that a reply before the send stated in its Date; replies without one state no clock.
    void aCheckReadsTheSendOnTheBanksClock_data()
    {
        QTest::addColumn<bool>("dated");
        QTest::addColumn<int>("bankAheadSeconds");
        for (const int seconds : {-300, -180, 180, 300})
            QTest::addRow("the bank's clock %+d s from the device's", seconds) << true << seconds;
        QTest::newRow("no Date") << false << 0;
    }
    void aCheckReadsTheSendOnTheBanksClock()
    {
        QFETCH(bool, dated);
        QFETCH(int, bankAheadSeconds);
        const Timed::Seen seen = std::make_shared<std::optional<OutcomeResolution::Sending>>();
        const QList<QPair<QByteArray, QByteArray>> headers = dated ? bankDate(bankAheadSeconds) : bankDate(0).mid(1);
        call(std::make_shared<Load>(QStringLiteral("menu")), m_calls.get());
        m_network->reply(0)->answer(200, done, headers);
        Teller context;
        const QDateTime before = QDateTime::currentDateTime();
        m_calls->call(std::make_shared<Timed>(seen), &context, {}, {}, {});
        const QDateTime after = QDateTime::currentDateTime();
        m_network->reply(1)->fail(QNetworkReply::RemoteHostClosedError);
        m_network->reply(2)->answer(200, R"({"item":"kept"})", headers);
        QVERIFY(seen->has_value());
        const OutcomeResolution::Sending sent = **seen;
        QVERIFY(sent.at >= before && sent.at <= after);
        QCOMPARE(sent.bankAt.has_value(), dated);
        QCOMPARE(sent.bankCheckedAt.has_value(), dated);
        if (!dated)
            return;
        // The Date's whole second, and the reply's way, put the read up to a little over a second behind.
        const qint64 off = sent.at.msecsTo(*sent.bankAt) - qint64(bankAheadSeconds) * 1000;
        QVERIFY2(off <= 0 && off > -1500, qPrintable(QString::number(off)));
        // The check's moment is read by its own reply's Date: each read is up to a second behind.
        QVERIFY(*sent.bankCheckedAt >= sent.bankAt->addMSecs(-1500));
    }

    // A change's send is kept on the bank's clock as it stood then (the offset heard before the send), in memory and
    // across a restart: its check lists the records from a day before that moment and reads them by it, whatever the
    // device's clock says at the check. With no offset heard before the send, the records tell nothing.
    void aCheckReadsTheListsFromTheSendOnTheBanksClock_data()
    {
        QTest::addColumn<bool>("heardBefore");
        QTest::addColumn<int>("bankAheadBefore"); // seconds, at the send
        QTest::addColumn<bool>("restart");
        QTest::addColumn<int>("bankAheadAfter"); // seconds, at the check
        QTest::addColumn<int>("recordFromSend"); // seconds on the bank's clock; none: no like record
        QTest::addColumn<QString>("answer");
        const int none = 0x7fffffff;
        const int day = 24 * 60 * 60;
        QTest::newRow("the device 10 min ahead, set right across a restart: made")
            << true << -600 << true << 0 << 0 << "done";
        QTest::newRow("the device 10 min ahead, set right across a restart: an earlier one")
            << true << -600 << true << 0 << -300 << "not done";
        QTest::newRow("the device more than a day ahead: made")
            << true << -day - 3600 << false << -day - 3600 << 0 << "done";
        QTest::newRow("no clock heard before the send, none listed")
            << false << 0 << false << 0 << none << "cannot tell";
    }
    void aCheckReadsTheListsFromTheSendOnTheBanksClock()
    {
        QFETCH(bool, heardBefore);
        QFETCH(int, bankAheadBefore);
        QFETCH(bool, restart);
        QFETCH(int, bankAheadAfter);
        QFETCH(int, recordFromSend);
        QFETCH(QString, answer);
        MemorySecureStore store;
        m_calls->startOpenChangesWith(&store);
        auto record = std::make_shared<SessionWrapper>();
        record->username = QStringLiteral("maria");
        m_calls->begin(record);
        if (heardBefore) {
            call(std::make_shared<Load>(QStringLiteral("menu")), m_calls.get());
            m_network->reply(0)->answer(200, done, bankDate(bankAheadBefore));
        }
        const QDateTime bankSent = QDateTime::currentDateTimeUtc().addSecs(bankAheadBefore);
        Teller context;
        call(std::make_shared<Listed>(), &context);
        m_network->sent().last()->fail(QNetworkReply::RemoteHostClosedError);
        Teller after;
        if (restart) {
            m_network->sent().last()->fail(QNetworkReply::RemoteHostClosedError);
            QVERIFY(quiet());
            start();
            m_calls->startOpenChangesWith(&store);
            m_calls->begin(record);
            call(std::make_shared<Load>(QStringLiteral("menu")), m_calls.get());
            m_network->reply(0)->answer(200, done, bankDate(bankAheadAfter));
            call(std::make_shared<Listed>(), &after);
        }
        MemoryReply *check = m_network->sent().last();
        QCOMPARE(check->operation(), QNetworkAccessManager::GetOperation);
        const QDateTime from =
            QDateTime::fromString(QUrlQuery(check->url()).queryItemValue(QStringLiteral("from")), Qt::ISODate);
        if (heardBefore)
            QVERIFY2(qAbs(from.secsTo(bankSent.addDays(-1))) <= 2, qPrintable(from.toString(Qt::ISODate)));
        QJsonArray made;
        if (recordFromSend != 0x7fffffff)
            made.append(bankSent.addSecs(recordFromSend).toString(Qt::ISODate));
        check->answer(200, QJsonDocument(QJsonObject{{QStringLiteral("made"), made}}).toJson(),
                      bankDate(bankAheadAfter));
        if (!restart) {
            QCOMPARE(context.answers, QStringList{answer});
        } else if (answer == u"done") {
            QCOMPARE(after.asked, QStringList{"Change.Operation.Done.Msg"});
        } else {
            QVERIFY(after.asked.isEmpty());
            QCOMPARE(m_network->sent().last()->operation(), QNetworkAccessManager::PostOperation);
        }
        m_calls->endSession();
    }

    // A change is open from its send until the bank answers it (its reply, or a check that says "not done"): while
    // it is, an identical one is not sent; the context asks, and only "Fazer outra" sends it, once. Declined, the
    // call fails as declined, which nobody tells.
    void anIdenticalChangeIsAskedBeforeItIsSent_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("asked");
        QTest::newRow("on its way") << "on its way" << true << "Change.Operation.Sending.Msg";
        QTest::newRow("answer lost, no check") << "lost" << true << "Change.Operation.Open.Msg";
        QTest::newRow("check: done") << "done" << true << "Change.Operation.Done.Msg";
        QTest::newRow("check: not done") << "not done" << false << "";
        QTest::newRow("answered") << "answered" << false << "";
        QTest::newRow("refused") << "refused" << false << "";
    }
    void anIdenticalChangeIsAskedBeforeItIsSent()
    {
        QFETCH(QString, first);
        QFETCH(bool, open);
        QFETCH(QString, asked);
        const bool checked = first == u"done" || first == u"not done";
        const auto change = [checked]() -> std::shared_ptr<RestService> {
            return checked ? std::shared_ptr<RestService>(std::make_shared<Remove>()) : std::make_shared<Send>();
        };
        Teller context;
        call(change(), &context);
        if (first == u"answered" || first == u"refused")
            answer(0, first == u"answered");
        else if (first != u"on its way")
            m_network->reply(0)->fail(QNetworkReply::RemoteHostClosedError);
        if (first == u"done" || first == u"not done")
            m_network->reply(1)->answer(200, first == u"done" ? R"({"item":"gone"})" : R"({"item":"kept"})");
        const qsizetype sent = m_network->sent().size();

        Teller declining;
        const std::shared_ptr<Reached> declined = call(change(), &declining);
        QCOMPARE(declining.asked, open ? QStringList{asked} : QStringList());
        QCOMPARE(m_network->sent().size(), sent + (open ? 0 : 1));
        QCOMPARE(declined->failures, open ? 1 : 0);
        QCOMPARE(declining.told, 0);
        if (!open)
            return;
        Teller repeating;
        repeating.another = true;
        call(change(), &repeating);
        QCOMPARE(repeating.asked.size(), 1);
        QCOMPARE(m_network->sent().size(), sent + 1);
        QCOMPARE(m_network->sent().last()->operation(), m_network->reply(0)->operation());
    }

    // At the press of an identical change whose outcome is unknown, the bank is asked first, under the context's
    // loader with the check's words, and the question says what it learned: done, the "confirmed" question; not
    // done, the change goes unasked; still unknown, the open question. One still on its way is never checked.
    void anUnknownOutcomeIsCheckedAtThePress_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QByteArray>("learned"); // the reply of the check at the press; empty: it fails
        QTest::addColumn<QString>("asked");
        QTest::newRow("on its way") << "on its way" << QByteArray() << "Change.Operation.Sending.Msg";
        QTest::newRow("check failed, then done")
            << "unconfirmed" << QByteArray(R"({"item":"gone"})") << "Change.Operation.Done.Msg";
        QTest::newRow("check failed, then not done") << "unconfirmed" << QByteArray(R"({"item":"kept"})") << "";
        QTest::newRow("check failed, then fails again") << "unconfirmed" << QByteArray() << "Change.Operation.Open.Msg";
        QTest::newRow("cannot tell, then still cannot")
            << "cannot tell" << QByteArray(R"({"item":"both"})") << "Change.Operation.Open.Msg";
    }
    void anUnknownOutcomeIsCheckedAtThePress()
    {
        QFETCH(QString, first);
        QFETCH(QByteArray, learned);
        QFETCH(QString, asked);
        Teller context;
        call(std::make_shared<Remove>(), &context);
        if (first != u"on its way") {
            m_network->reply(0)->fail(QNetworkReply::RemoteHostClosedError);
            if (first == u"unconfirmed")
                m_network->reply(1)->fail(QNetworkReply::RemoteHostClosedError);
            else
                m_network->reply(1)->answer(200, R"({"item":"both"})");
        }
        const qsizetype sent = m_network->sent().size();

        Teller pressing;
        const std::shared_ptr<Reached> reached = call(std::make_shared<Remove>(), &pressing);
        if (first == u"on its way") {
            QCOMPARE(m_network->sent().size(), sent);
            QVERIFY(pressing.checking.isEmpty());
        } else {
            QCOMPARE(m_network->sent().size(), sent + 1);
            QCOMPARE(m_network->reply(sent)->url().path(), QStringLiteral("/api/items"));
            QCOMPARE(pressing.checking, QStringList{"Change.Operation.Checking.Msg"});
            QVERIFY(pressing.asked.isEmpty());
            if (learned.isEmpty())
                m_network->reply(sent)->fail(QNetworkReply::RemoteHostClosedError);
            else
                m_network->reply(sent)->answer(200, learned);
            QCOMPARE(pressing.checksEnded, 1);
        }
        QVERIFY(pressing.answers.isEmpty());
        QCOMPARE(pressing.asked, asked.isEmpty() ? QStringList() : QStringList{asked});
        if (asked.isEmpty()) {
            QCOMPARE(m_network->sent().last()->operation(), m_network->reply(0)->operation());
            QCOMPARE(reached->total(), 0);
        } else {
            QCOMPARE(m_network->sent().size(), sent + (first == u"on its way" ? 0 : 1));
            QCOMPARE(reached->failures, 1);
        }
    }

    // After "Fazer outra" both changes are the customer's: the earlier is still checked at the customer's next
    // session, and a like record counts for it only beyond those its later identical sends are known to have made.
    void aRepeatTheCustomerChoseIsNeverTakenForTheEarlier_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<QString>("told");
        QTest::newRow("one record: the repeat's") << 1 << "not done";
        QTest::newRow("two records: the repeat's and its own") << 2 << "done";
    }
    void aRepeatTheCustomerChoseIsNeverTakenForTheEarlier()
    {
        QFETCH(int, records);
        QFETCH(QString, told);
        logIn();
        call(std::make_shared<Load>(QStringLiteral("menu")), m_calls.get());
        m_network->reply(0)->answer(200, done, bankDate(0));
        const QDateTime bankSent = QDateTime::currentDateTimeUtc();
        Teller context;
        call(std::make_shared<Listed>(), &context);
        m_network->reply(1)->fail(QNetworkReply::RemoteHostClosedError);
        m_network->reply(2)->fail(QNetworkReply::RemoteHostClosedError);
        Teller repeating;
        repeating.another = true;
        call(std::make_shared<Listed>(), &repeating);
        m_network->reply(3)->fail(QNetworkReply::RemoteHostClosedError);
        QCOMPARE(repeating.asked, QStringList{"Change.Operation.Open.Msg"});
        QCOMPARE(m_network->reply(4)->operation(), QNetworkAccessManager::PostOperation);
        answer(4, true);

        logIn();
        call(std::make_shared<Load>(QStringLiteral("menu")), m_calls.get());
        QCOMPARE(m_network->sent().size(), 7);
        MemoryReply *check = m_network->reply(5);
        QCOMPARE(check->url().path(), QStringLiteral("/api/items"));
        QJsonArray made;
        for (int record = 0; record < records; ++record)
            made.append(bankSent.addSecs(1).toString(Qt::ISODate));
        check->answer(200, QJsonDocument(QJsonObject{{QStringLiteral("made"), made}}).toJson(), bankDate(0));
        Teller next;
        m_calls->tellUntold(next);
        QCOMPARE(next.answers, QStringList{told});
        m_calls->endSession();
    }

    // A context that cannot ask sends no repeat; what is harmless to repeat, or settled otherwise, is never asked.
    void onlyChangesWhoseRepeatMattersAreAsked()
    {
        QObject mute;
        call(std::make_shared<Send>(), &mute);
        const std::shared_ptr<Reached> second = call(std::make_shared<Send>(), &mute);
        QCOMPARE(m_network->sent().size(), 1);
        QCOMPARE(second->failures, 1);

        class Rename : public Service
        {
        public:
            Rename()
                : Service({.method = PUT,
                           .path = QStringLiteral("accounts/1"),
                           .unsafeToRepeat = true,
                           .repeatUnasked = true})
            {
            }
        };
        call(std::make_shared<Rename>(), &mute);
        call(std::make_shared<Rename>(), &mute);
        QCOMPARE(m_network->sent().size(), 3);
    }

    // A field outside the change's identity (a transfer's moment) does not make it another change.
    void fieldsOutsideTheIdentityDoNotMakeAnotherChange()
    {
        class Stamped : public Service
        {
        public:
            Stamped(const QString &moment, const QString &amount)
                : Service(
                    {.method = POST,
                     .path = QStringLiteral("transfers"),
                     .unsafeToRepeat = true,
                     .identity = ChangeIdentity().amount(QStringLiteral("amount"), Decimal::strictFromString(amount))})
            {
                setBodyField(QStringLiteral("beginDate"), moment);
                setBodyField(QStringLiteral("amount"), amount);
            }
        };
        Teller context;
        call(std::make_shared<Stamped>(QStringLiteral("10:00"), QStringLiteral("5.00")), &context);
        call(std::make_shared<Stamped>(QStringLiteral("10:01"), QStringLiteral("5.00")), &context);
        QCOMPARE(context.asked.size(), 1);
        call(std::make_shared<Stamped>(QStringLiteral("10:01"), QStringLiteral("6.00")), &context);
        QCOMPARE(context.asked.size(), 1);
        QCOMPARE(m_network->sent().size(), 2);
    }

    // A check's answer is told by its context while the customer sees it; otherwise by the next screen, once.
    void anAnswerNobodySawIsToldByTheNextScreen_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("screen shown") << true;
        QTest::newRow("screen hidden") << false;
    }
    void anAnswerNobodySawIsToldByTheNextScreen()
    {
        QFETCH(bool, shown);
        Teller sending;
        sending.shown = shown;
        call(std::make_shared<Remove>(), &sending);
        m_network->reply(0)->fail(QNetworkReply::RemoteHostClosedError);
        m_network->reply(1)->answer(200, R"({"item":"gone"})");
        QCOMPARE(sending.answers, shown ? QStringList{"done"} : QStringList());
        Teller next;
        m_calls->tellUntold(next);
        QCOMPARE(next.answers, shown ? QStringList() : QStringList{"done"});
        Teller later;
        m_calls->tellUntold(later);
        QVERIFY(later.answers.isEmpty());
    }

    // A check that failed while its screen was hidden is told where the customer is, with the check offered again,
    // which asks the bank again; each answer that waits is announced, so that the screen in front tells it at once.
    void anUntoldFailedCheckIsOfferedAgain()
    {
        Teller sending;
        sending.shown = false;
        QSignalSpy waiting(m_calls.get(), &SessionCalls::answerWaiting);
        call(std::make_shared<Remove>(), &sending);
        m_network->reply(0)->fail(QNetworkReply::RemoteHostClosedError);
        m_network->reply(1)->fail(QNetworkReply::RemoteHostClosedError);
        QCOMPARE(waiting.size(), 1);
        Teller front;
        m_calls->tellUntold(front);
        QCOMPARE(front.answers, QStringList{"unconfirmed"});
        QVERIFY(front.checkAgain);
        front.checkAgain();
        QCOMPARE(m_network->sent().size(), 3);
        m_network->reply(2)->answer(200, R"({"item":"gone"})");
        QCOMPARE(waiting.size(), 2);
        m_calls->tellUntold(front);
        QCOMPARE(front.answers, (QStringList{"unconfirmed", "done"}));
        QVERIFY(!front.checkAgain);
    }

    // A change with a rule of its own (never asked about) whose check answers once its screen is gone, or while it
    // is hidden, hands the answer to the session: the next screen tells it, once.
    void anAnswerOfAChangeWithItsOwnRuleIsToldByTheNextScreen_data()
    {
        QTest::addColumn<bool>("gone");
        QTest::newRow("screen gone") << true;
        QTest::newRow("screen hidden") << false;
    }
    void anAnswerOfAChangeWithItsOwnRuleIsToldByTheNextScreen()
    {
        QFETCH(bool, gone);
        auto sending = std::make_unique<Teller>();
        sending->shown = false;
        call(std::make_shared<Remove>(false, true), sending.get());
        m_network->reply(0)->fail(QNetworkReply::RemoteHostClosedError);
        if (gone)
            sending.reset();
        m_network->reply(1)->answer(200, R"({"item":"gone"})");
        if (sending)
            QVERIFY(sending->answers.isEmpty());
        Teller next;
        m_calls->tellUntold(next);
        m_calls->tellUntold(next);
        QCOMPARE(next.answers, QStringList{"done"});
        call(std::make_shared<Remove>(false, true), &next);
        QVERIFY(next.asked.isEmpty());
        QCOMPARE(m_network->sent().size(), 3);
    }

    // The record is the customer's, not the session's: a change left open is checked again at the customer's next
    // session, its answer told once by the next screen; another customer's calls neither see nor check it.
    void aChangeLeftOpenIsCheckedAgainAtTheCustomersNextSession()
    {
        logIn(QStringLiteral("maria"));
        Teller context;
        call(std::make_shared<Remove>(), &context);
        m_network->reply(0)->fail(QNetworkReply::RemoteHostClosedError);
        m_network->reply(1)->fail(QNetworkReply::RemoteHostClosedError);
        logIn(QStringLiteral("joao"));
        call(std::make_shared<Load>(), &context);
        QCOMPARE(m_network->sent().size(), 3);
        QVERIFY(!isOpen(std::make_shared<Remove>()));
        answer(3, false);
        logIn(QStringLiteral("maria"));
        call(std::make_shared<Load>(), &context);
        QCOMPARE(m_network->sent().size(), 6);
        QCOMPARE(m_network->reply(4)->url().path(), QStringLiteral("/api/items"));
        m_network->reply(4)->answer(200, R"({"item":"gone"})");
        Teller next;
        m_calls->tellUntold(next);
        m_calls->tellUntold(next);
        QCOMPARE(next.answers, QStringList{"done"});
        m_calls->endSession();
    }

    // A check the entry runs by itself at a new session tells only what is new: "could not confirm", told already,
    // is not told again; the bank's answer when it comes is.
    void aCheckAtANewSessionTellsOnlyWhatIsNew()
    {
        logIn();
        Teller context;
        call(std::make_shared<Remove>(), &context);
        m_network->reply(0)->fail(QNetworkReply::RemoteHostClosedError);
        m_network->reply(1)->fail(QNetworkReply::RemoteHostClosedError);
        QCOMPARE(context.answers, QStringList{"unconfirmed"});
        for (const QString &told : {QString(), QStringLiteral("done")}) {
            QSignalSpy waiting(m_calls.get(), &SessionCalls::answerWaiting);
            logIn();
            call(std::make_shared<Load>(), &context);
            const qsizetype check = m_network->sent().size() - 2;
            QCOMPARE(m_network->reply(check)->url().path(), QStringLiteral("/api/items"));
            if (told.isEmpty())
                m_network->reply(check)->fail(QNetworkReply::RemoteHostClosedError);
            else
                m_network->reply(check)->answer(200, R"({"item":"gone"})");
            QCOMPARE(waiting.size(), told.isEmpty() ? 0 : 1);
            Teller next;
            m_calls->tellUntold(next);
            QCOMPARE(next.answers, told.isEmpty() ? QStringList() : QStringList{told});
        }
        m_calls->endSession();
    }

    // The entry knows which session a send runs in. Once that session is dropped, its reply reaches neither the
    // screen that sent it nor the next session: no check of a generation in the screen is needed.
    void aReplyOfADroppedSessionReachesNothing()
    {
        logIn();
        Session *first = m_calls->session();
        Teller context;
        const std::shared_ptr<Reached> send = call(std::make_shared<Remove>(), &context);
        const std::shared_ptr<Reached> load = call(std::make_shared<Load>(QStringLiteral("menu")), &context);
        QVERIFY(m_calls->isSending(*first));
        m_calls->endSession();
        auto record = std::make_shared<SessionWrapper>();
        record->username = QStringLiteral("maria");
        record->token = QStringLiteral("next");
        record->remainingSecondsForSessionExpire = 300;
        Session *next = m_calls->begin(record);
        QVERIFY(!m_calls->isSending(*next));
        for (const qsizetype sent : {0, 1})
            m_network->reply(sent)->answer(
                200, R"({"code":"ok","remainingSecondsForSessionExpire":5,"inDegradedMode":true})");
        QVERIFY(quiet());
        QCOMPARE(send->total() + load->total(), 0);
        QCOMPARE(next->secondsLeft(), qint64(300));
        QVERIFY(!record->isInDegradedMode());
        QVERIFY(context.answers.isEmpty());
        m_calls->endSession();
    }

    // A send that has not ended is never judged: a new session of the customer begun while it runs does not check
    // it, and its late reply settles the record, though its session has ended; its late timeout leaves it lost, and
    // the session of its scope checks it then.
    void aSendStillRunningIsNeverChecked_data()
    {
        QTest::addColumn<bool>("replied");
        QTest::newRow("its late reply") << true;
        QTest::newRow("its late timeout") << false;
    }
    void aSendStillRunningIsNeverChecked()
    {
        QFETCH(bool, replied);
        logIn();
        Teller context;
        const std::shared_ptr<Reached> held = call(std::make_shared<Remove>(), &context);
        logIn();
        call(std::make_shared<Load>(QStringLiteral("menu")), &context);
        QCOMPARE(m_network->sent().size(), 2);
        answer(1, true);
        if (replied) {
            answer(0, true);
            QCOMPARE(held->total(), 0);
            QCOMPARE(m_network->sent().size(), 2);
        } else {
            m_network->reply(0)->fail(QNetworkReply::RemoteHostClosedError);
            QCOMPARE(held->total(), 0);
            QCOMPARE(m_network->sent().size(), 3);
            QCOMPARE(m_network->reply(2)->url().path(), QStringLiteral("/api/items"));
            m_network->reply(2)->answer(200, R"({"item":"gone"})");
            Teller next;
            m_calls->tellUntold(next);
            QCOMPARE(next.answers, QStringList{"done"});
        }
        m_calls->endSession();
    }

    // A send whose reply reaches no screen (its session ended while it ran; a new login may have been told it is on
    // its way): the next screen tells its answer once, in its check's words, and the record keeps what the bank made,
    // so that an identical one is asked about.
    void aReplyNoScreenHeardIsToldByTheNextScreen_data()
    {
        QTest::addColumn<bool>("toldOnItsWay");
        QTest::addColumn<bool>("made");
        QTest::newRow("made") << false << true;
        QTest::newRow("refused") << false << false;
        QTest::newRow("made, told on its way") << true << true;
        QTest::newRow("refused, told on its way") << true << false;
    }
    void aReplyNoScreenHeardIsToldByTheNextScreen()
    {
        QFETCH(bool, toldOnItsWay);
        QFETCH(bool, made);
        logIn();
        Teller sending;
        call(std::make_shared<Remove>(), &sending);
        logIn();
        if (toldOnItsWay) {
            Teller pressing;
            call(std::make_shared<Remove>(), &pressing);
            QCOMPARE(pressing.asked, QStringList{"Change.Operation.Sending.Msg"});
        }
        QSignalSpy waiting(m_calls.get(), &SessionCalls::answerWaiting);
        answer(0, made);
        QVERIFY(quiet());
        QCOMPARE(m_network->sent().size(), 1);
        // Announced as it comes: the screen in front tells it at once.
        QCOMPARE(waiting.size(), 1);
        Teller next;
        m_calls->tellUntold(next);
        m_calls->tellUntold(next);
        QCOMPARE(next.answers, QStringList{made ? "done" : "not done"});
        QCOMPARE(isOpen(std::make_shared<Remove>()), made);
        m_calls->endSession();
    }

    // The question names the first send's time on the bank's clock as it stood then, not on the device's, which may
    // since have been set right.
    void theQuestionNamesTheSendOnTheBanksClock()
    {
        logIn();
        call(std::make_shared<Load>(QStringLiteral("menu")), m_calls.get());
        m_network->reply(0)->answer(200, done, bankDate(-600));
        Teller sending;
        call(std::make_shared<Send>(), &sending);
        const QDateTime bankSent = QDateTime::currentDateTimeUtc().addSecs(-600);
        Teller pressing;
        call(std::make_shared<Send>(), &pressing);
        QCOMPARE(pressing.asked.size(), 1);
        QVERIFY2(qAbs(pressing.askedAt.secsTo(bankSent)) <= OutcomeResolution::sendingMarginSeconds,
                 qPrintable(pressing.askedAt.toString(Qt::ISODate)));
        m_calls->endSession();
    }

    // A change belongs to the company in force at its send: a switch to another company neither checks it with that
    // company's lists nor asks about it there; a switch back checks it again, and tells its answer there.
    void aChangeIsCheckedAskedAndToldOnlyInItsCompany()
    {
        auto record = std::make_shared<SessionWrapper>();
        record->username = QStringLiteral("joao");
        for (const char *id : {"PESCAS", "TECNOMAR"}) {
            auto company = std::make_shared<AccountGroupWrapper>();
            company->accountGroupId = QString::fromLatin1(id);
            record->companies.append(company);
        }
        m_calls->begin(record);
        const auto switchTo = [this, &record](int company) {
            record->selectedCompanyIndex = company;
            m_calls->startGeneration();
        };
        Teller context;
        call(std::make_shared<Remove>(), &context);
        m_network->reply(0)->fail(QNetworkReply::RemoteHostClosedError);
        m_network->reply(1)->fail(QNetworkReply::RemoteHostClosedError);

        switchTo(1);
        call(std::make_shared<Load>(QStringLiteral("menu")), &context);
        QCOMPARE(m_network->sent().size(), 3);
        answer(2, true);
        QVERIFY(!isOpen(std::make_shared<Remove>()));
        QCOMPARE(m_network->sent().size(), 4);
        answer(3, false);
        Teller there;
        m_calls->tellUntold(there);
        QVERIFY(there.answers.isEmpty());

        switchTo(0);
        call(std::make_shared<Load>(QStringLiteral("menu")), &context);
        QCOMPARE(m_network->sent().size(), 6);
        QCOMPARE(m_network->reply(4)->url().path(), QStringLiteral("/api/items"));
        m_network->reply(4)->answer(200, R"({"item":"gone"})");
        Teller back;
        m_calls->tellUntold(back);
        QCOMPARE(back.answers, QStringList{"done"});
        QVERIFY(isOpen(std::make_shared<Remove>()));
        m_calls->endSession();
    }

    // A restart keeps what a lost change's check needs: at the first call of the customer's next session the lost
    // change is checked without a press, on the bank's clock of its send, and its answer told once by the next
    // screen. One row for each change made again from what the store keeps, which keeps the identity's fields under
    // the names stores of earlier versions hold.
    void aLostChangeIsCheckedAfterARestartWithoutAPress_data()
    {
        QTest::addColumn<MakeRequest>("make");
        QTest::addColumn<QString>("kept");       // the identity as the store keeps it
        QTest::addColumn<QString>("checked");    // the path of the check's load
        QTest::addColumn<QString>("listed");     // where its reply lists the records ("": its data)
        QTest::addColumn<QJsonObject>("record"); // the bank's record of it, made a second after the send
        QTest::addColumn<QString>("told");
        const QString destination = QStringLiteral("MZ59000100000045678901234");
        QTest::newRow("a transfer")
            << MakeRequest([destination] {
                   return std::make_shared<TransferCreateService>(
                       TransferCreateService::Transfer{.type = 2,
                                                       .originAccount = QStringLiteral("A1001"),
                                                       .genericDestination = destination,
                                                       .description = QStringLiteral("Renda"),
                                                       .currency = QStringLiteral("MZN"),
                                                       .amount = Decimal(500),
                                                       .beneficiaryName = QStringLiteral("Ana Cossa")});
               })
            << R"([["account","A1001"],["destination","000100000045678901234"],["amount","500"],)"
               R"(["payee","ana cossa"],["description","renda"]])"
            << "/api/transfers"
            << "transfers" << QJsonObject{{"id", "T1"},
                                          {"state", "EXECUTED"},
                                          {"originAccount", "A1001"},
                                          {"genericDestination", destination},
                                          {"amount", "500"},
                                          {"currency", "MZN"},
                                          {"beneficiaryName", "Ana Cossa"},
                                          {"description", "Renda"}}
            << "Outcome.Transfer.Done.Msg";
        QTest::newRow("a payment") << MakeRequest([] {
            return std::make_shared<PerformPaymentService>(
                PerformPaymentService::paying(QStringLiteral("payments/pay")),
                PerformPaymentService::Payment{QStringLiteral("EDM"), QStringLiteral("A1001"), Decimal(750)});
        }) << R"([["account","A1001"],["operator","EDM"],["amount","750"]])"
                                   << "/api/payments/search"
                                   << "payments"
                                   << QJsonObject{{"id", "P9"},
                                                  {"accountId", "A1001"},
                                                  {"operator", QJsonObject{{"id", "EDM"}}},
                                                  {"amount", "750"},
                                                  {"status", "SUCCESS"}}
                                   << "Outcome.Payment.Done.Msg";
        QTest::newRow("a beneficiary's add")
            << MakeRequest([destination] {
                   return std::make_shared<AddBeneficiaryService>(
                       QStringLiteral("Ana Cossa"), QStringLiteral("841234567"), QStringLiteral("ana@mail.mz"),
                       destination, QString());
               })
            << R"([["name","ana cossa"],["destination","000100000045678901234"]])"
            << "/api/transfers/beneficiaries"
            << "" << QJsonObject{{"id", "B1"}, {"name", "Ana Cossa"}, {"genericDestination", destination}}
            << "Outcome.Beneficiary.Add.Done.Msg";
        QTest::newRow("a favourite's add")
            << MakeRequest(
                   [] { return std::make_shared<AddFavoriteService>(QStringLiteral("OP7"), QStringLiteral("Luz")); })
            << R"([["operation","OP7"]])"
            << "/api/favorites"
            << "" << QJsonObject{{"id", "F1"}, {"alias", "Luz"}, {"customerOperationView", QJsonObject{{"id", "OP7"}}}}
            << "Outcome.Favourite.Add.Done.Msg";
        QTest::newRow("a card top-up request") << MakeRequest([] {
            return std::make_shared<CardTopUpLirraService>(QStringLiteral("C5"), QStringLiteral("A1001"), Decimal(2500),
                                                           QStringLiteral("Viagem"), QStringLiteral("Para a viagem"),
                                                           QStringList{"D1"});
        }) << R"([["amount","2500"],["reason","viagem"],["comments","para a viagem"]])"
                                               << "/api/lirra/requests"
                                               << "requests"
                                               << QJsonObject{{"id", "L42"},
                                                              {"amount", "2500"},
                                                              {"motiveName", "Viagem"},
                                                              {"comment", "Para a viagem"},
                                                              {"status", "DRAFT"}}
                                               << "Outcome.Card.Lirra.TopUp.Done.Msg";
        QTest::newRow("a card top-up's submission")
            << MakeRequest([] { return std::make_shared<CardTopUpLirraSubmitService>(QStringLiteral("L42")); })
            << R"([["request","L42"]])"
            << "/api/lirra/requests"
            << "requests" << QJsonObject{{"id", "L42"}, {"status", "SUBMITTED"}}
            << "Outcome.Card.Lirra.Submit.Done.Msg";
        QTest::newRow("a new conversation") << MakeRequest([] {
            return std::make_shared<ConversationCreateService>(QStringLiteral("Cartao bloqueado"), QStringLiteral("2"),
                                                               QString(), nullptr);
        }) << R"([["subject","cartao bloqueado"],["type","2"]])"
                                            << "/api/conversations"
                                            << ""
                                            << QJsonObject{{"id", "C1"},
                                                           {"subject", "Cartao bloqueado"},
                                                           {"conversationType", QJsonObject{{"id", "2"}}}}
                                            << "Outcome.Conversation.Create.Done.Msg";
        QTest::newRow("a deposit's opening")
            << MakeRequest([] {
                   return std::make_shared<CreateDPAccountService>(QStringLiteral("A1001"), Decimal(1000), 90,
                                                                   QStringLiteral("P1"), QStringLiteral("S1"));
               })
            << R"([["product","P1"],["subProduct","S1"],["amount","1000"]])"
            << "/api/terms/portfolio"
            << "accountWithProducts"
            << QJsonObject{{"id", "DP9"}, {"productId", "P1"}, {"subProductId", "S1"}, {"balance", "1000"}}
            << "Outcome.Deposit.Create.Done.Msg";
    }
    void aLostChangeIsCheckedAfterARestartWithoutAPress()
    {
        QFETCH(MakeRequest, make);
        QFETCH(QString, kept);
        QFETCH(QString, checked);
        QFETCH(QString, listed);
        QFETCH(QJsonObject, record);
        QFETCH(QString, told);
        MemorySecureStore store;
        const QDateTime bankSent = QDateTime::currentDateTimeUtc().addSecs(-600);
        MemoryReply *check = checkAfterARestart(store, make(), -600);
        const QJsonArray stored =
            QJsonDocument::fromJson(store.read(QStringLiteral("openChanges.maria")).value_or(QString()).toUtf8())
                .array();
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0][u"identity"].toString(), kept);
        QVERIFY(check);
        QCOMPARE(m_network->sent().size(), 2);
        QCOMPARE(check->operation(), QNetworkAccessManager::GetOperation);
        QCOMPARE(check->url().path(), checked);
        const QString made = bankSent.addSecs(1).toString(u"yyyy-MM-dd'T'HH:mm:ss.zzz'Z'");
        record.insert("operationDate", made);
        record.insert("creationDate", made);
        const QJsonValue data =
            listed.isEmpty() ? QJsonValue(QJsonArray{record}) : QJsonObject{{listed, QJsonArray{record}}};
        QSignalSpy waiting(m_calls.get(), &SessionCalls::answerWaiting);
        check->answer(200, QJsonDocument(QJsonObject{{"data", data}}).toJson(), bankDate(0));
        // Announced as it is learned: the screen in front tells it without waiting for another to appear.
        QCOMPARE(waiting.size(), 1);
        // The app stops before anyone told it: the next start tells it, once, and no start after that.
        for (const QStringList &expected : {QStringList{told}, QStringList()}) {
            start();
            m_calls->startOpenChangesWith(&store);
            logIn();
            Teller next;
            m_calls->tellUntold(next);
            m_calls->tellUntold(next);
            QCOMPARE(next.answers, expected);
        }
        m_calls->endSession();
    }

    // A lost transfer kept across a restart holds no day of its own, and the bank may have kept it as an order of a
    // later day (one the device's calendar, ahead of the bank's, gave it): its check reads the account's transfers
    // and orders from the day of the send on. A like order there cannot be told from an earlier one; only none of
    // either says it was not made.
    void aKeptTransferIsLookedForAmongTransfersAndOrders_data()
    {
        QTest::addColumn<QString>("state");    // of the bank's record like it; none: no record
        QTest::addColumn<qint64>("afterSend"); // its date: seconds after the send on the bank's clock
        QTest::addColumn<QString>("told");
        const qint64 day = 24 * 60 * 60;
        QTest::newRow("run a second after the send") << "EXECUTED" << qint64(1) << "Outcome.Transfer.Done.Msg";
        QTest::newRow("an order two days after the send")
            << "SCHEDULED" << 2 * day << "Outcome.Transfer.CannotTell.Msg";
        QTest::newRow("a suspended order on the day of the send")
            << "SUSPENDED" << qint64(0) << "Outcome.Transfer.CannotTell.Msg";
        QTest::newRow("an order three days before the send")
            << "SCHEDULED" << -3 * day << "Outcome.Transfer.NotDone.Msg";
        QTest::newRow("none") << QString() << qint64(0) << "Outcome.Transfer.NotDone.Msg";
    }
    void aKeptTransferIsLookedForAmongTransfersAndOrders()
    {
        QFETCH(QString, state);
        QFETCH(qint64, afterSend);
        QFETCH(QString, told);
        const QString destination = QStringLiteral("00045678901234");
        const auto transfer = [&destination] {
            return std::make_shared<TransferCreateService>(
                TransferCreateService::Transfer{.type = 1,
                                                .originAccount = QStringLiteral("A1001"),
                                                .genericDestination = destination,
                                                .description = QStringLiteral("Renda"),
                                                .currency = QStringLiteral("MZN"),
                                                .amount = Decimal(500),
                                                .beginDate = QStringLiteral("2026-12-19T10:00:00.000Z")});
        };
        MemorySecureStore store;
        const QDateTime bankSent = QDateTime::currentDateTimeUtc();
        MemoryReply *check = checkAfterARestart(store, transfer(), 0);
        QVERIFY(check);
        QCOMPARE(check->url().path(), QStringLiteral("/api/transfers"));
        const QUrlQuery query(check->url());
        const QDate sentDay = bankSent.toTimeZone(BankClock::zone()).date();
        QVERIFY(query.queryItemValue(QStringLiteral("beginDate")).left(10)
                <= sentDay.addDays(-1).toString(Qt::ISODate));
        QVERIFY(!query.hasQueryItem(QStringLiteral("endDate")));
        QJsonArray records;
        if (!state.isEmpty()) {
            const QDateTime date = bankSent.addSecs(afterSend);
            // An order carries its day; a transfer run, the moment it ran.
            const QString written = state == u"EXECUTED"
                ? date.toString(u"yyyy-MM-dd'T'HH:mm:ss.zzz'Z'")
                : date.toTimeZone(BankClock::zone()).date().toString(u"yyyy-MM-dd'T'00:00:00.000'Z'");
            records.append(QJsonObject{{"id", "T1"},
                                       {"state", state},
                                       {"originAccount", "A1001"},
                                       {"genericDestination", destination},
                                       {"amount", "500"},
                                       {"currency", "MZN"},
                                       {"description", "Renda"},
                                       {"operationDate", written}});
        }
        check->answer(200, QJsonDocument(QJsonObject{{"data", QJsonObject{{"transfers", records}}}}).toJson(),
                      bankDate(0));
        Teller next;
        m_calls->tellUntold(next);
        QCOMPARE(next.answers, QStringList{told});
        m_calls->endSession();
    }

    // Across a restart the store keeps each open change's digest, time and state: an identical change is asked
    // about, and one with a check is checked first with the stored time, a "not done" letting it go.
    void anOpenChangeOutlivesARestart_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QByteArray>("loaded");
        QTest::addColumn<QString>("asked");
        QTest::newRow("no check") << false << QByteArray() << "Change.Operation.Open.Msg";
        QTest::newRow("check: done") << true << QByteArray(R"({"item":"gone"})") << "Change.Operation.Done.Msg";
        QTest::newRow("check: not done") << true << QByteArray(R"({"item":"kept"})") << "";
    }
    void anOpenChangeOutlivesARestart()
    {
        QFETCH(bool, checked);
        QFETCH(QByteArray, loaded);
        QFETCH(QString, asked);
        const auto change = [checked]() -> std::shared_ptr<RestService> {
            return checked ? std::shared_ptr<RestService>(std::make_shared<Remove>()) : std::make_shared<Send>();
        };
        MemorySecureStore store;
        m_calls->startOpenChangesWith(&store);
        auto record = std::make_shared<SessionWrapper>();
        record->username = QStringLiteral("maria");
        m_calls->begin(record);
        Teller context;
        call(change(), &context);
        m_network->reply(0)->fail(QNetworkReply::RemoteHostClosedError);
        if (checked)
            m_network->reply(1)->fail(QNetworkReply::RemoteHostClosedError);
        QVERIFY(quiet());
        const qsizetype sentBefore = m_network->sent().size();

        m_calls->startOpenChangesWith(&store);
        Teller after;
        call(change(), &after);
        if (checked) {
            QCOMPARE(m_network->sent().size(), sentBefore + 1);
            QCOMPARE(m_network->sent().last()->operation(), QNetworkAccessManager::GetOperation);
            m_network->reply(sentBefore)->answer(200, loaded);
        }
        QCOMPARE(after.asked, asked.isEmpty() ? QStringList() : QStringList{asked});
        QCOMPARE(m_network->sent().size(), sentBefore + (checked ? 1 : 0) + (asked.isEmpty() ? 1 : 0));
        m_calls->endSession();
    }

    // The session's accounts make one account of each form the customer's list gives of it: a transfer to an own
    // account by its NIB, lost, is asked about when typed by its number or IBAN; another account is not.
    void anAccountTheCustomerListsIsOneInEachForm_data()
    {
        QTest::addColumn<QString>("again");
        QTest::addColumn<bool>("asked");
        QTest::newRow("its number") << "00080000200577" << true;
        QTest::newRow("its IBAN, with a tab") << "MZ59\t000800002005770001917" << true;
        QTest::newRow("another account's number") << "00080000200578" << false;
    }
    void anAccountTheCustomerListsIsOneInEachForm()
    {
        QFETCH(QString, again);
        QFETCH(bool, asked);
        logIn();
        const QJsonObject listed{{"data",
                                  QJsonObject{{"bankAccountView",
                                               QJsonArray{QJsonObject{{"id", "A1002"},
                                                                      {"accountNumber", "00080000200577"},
                                                                      {"nib", "000800002005770001917"},
                                                                      {"iban", "MZ59000800002005770001917"}}}}}}};
        m_calls->session()->accounts().take(
            QString(), AccountListService().parseResponse(QVariant::fromValue(QJsonValue(listed))));
        const auto transfer = [](const QString &destination) {
            return std::make_shared<TransferCreateService>(
                TransferCreateService::Transfer{.type = 1,
                                                .originAccount = QStringLiteral("A1001"),
                                                .genericDestination = destination,
                                                .currency = QStringLiteral("MZN"),
                                                .amount = Decimal(1234)});
        };
        Teller context;
        call(transfer(QStringLiteral("000800002005770001917")), &context);
        m_network->reply(0)->fail(QNetworkReply::RemoteHostClosedError);
        m_network->reply(1)->fail(QNetworkReply::RemoteHostClosedError);
        QVERIFY(quiet());
        QCOMPARE(isOpen(transfer(again)), asked);
        m_calls->endSession();
    }

    // A change kept in the store before an account was compared as the bank holds it (its IBAN as typed) still
    // guards: the same account typed by its NIB is asked about; and one whose answer was lost is still checked at
    // the customer's next session, by the fields it kept.
    void aChangeKeptBeforeStillGuardsAndIsChecked_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("name");
        QTest::newRow("made") << int(OpenChanges::Done) << "Transfer";
        QTest::newRow("its answer lost") << int(OpenChanges::Unanswered) << "Transfer";
        QTest::newRow("an order, made") << int(OpenChanges::Done) << "ScheduledTransfer";
    }
    void aChangeKeptBeforeStillGuardsAndIsChecked()
    {
        QFETCH(int, state);
        QFETCH(QString, name);
        const QString iban = QStringLiteral("MZ59000100000045678901234");
        const QString nib = QStringLiteral("000100000045678901234");
        const QString identity =
            QStringLiteral(
                R"([["account","A1001"],["destination","%1"],["amount","500"],["payee","ana cossa"],["description","renda"]])")
                .arg(iban);
        const QJsonObject change{
            {"change", QStringLiteral("Change.%1.Open.Msg").arg(name)}, {"identity", identity}, {"method", 1}};
        const QByteArray digest =
            QCryptographicHash::hash(QJsonDocument(change).toJson(QJsonDocument::Compact), QCryptographicHash::Sha256)
                .toHex();
        const QDateTime sent = QDateTime::currentDateTimeUtc().addSecs(-600);
        const QString at = sent.toString(Qt::ISODateWithMs);
        MemorySecureStore store;
        store.write(QStringLiteral("openChanges.maria"),
                    QString::fromUtf8(QJsonDocument(QJsonArray{QJsonObject{{"digest", QString::fromLatin1(digest)},
                                                                           {"sentAt", at},
                                                                           {"bankSentAt", at},
                                                                           {"state", state},
                                                                           {"answeredAt", at},
                                                                           {"laterMade", 0},
                                                                           {"answerKey", ""},
                                                                           {"change", name},
                                                                           {"identity", identity}}})
                                          .toJson(QJsonDocument::Compact)));
        m_calls->startOpenChangesWith(&store);
        logIn();
        const auto transfer = [&name](const QString &destination) {
            return std::make_shared<TransferCreateService>(
                TransferCreateService::Transfer{.type = 2,
                                                .originAccount = QStringLiteral("A1001"),
                                                .genericDestination = destination,
                                                .description = QStringLiteral("Renda"),
                                                .currency = QStringLiteral("MZN"),
                                                .amount = Decimal(500),
                                                .beneficiaryName = QStringLiteral("Ana Cossa"),
                                                .scheduled = name == u"ScheduledTransfer"});
        };
        if (state == OpenChanges::Done) {
            QVERIFY(isOpen(transfer(nib)));
            m_calls->endSession();
            return;
        }
        call(std::make_shared<Load>(QStringLiteral("menu")), m_calls.get());
        QCOMPARE(m_network->sent().size(), 2);
        MemoryReply *check = m_network->reply(0);
        QCOMPARE(check->url().path(), QStringLiteral("/api/transfers"));
        const QJsonObject record{{"id", "T1"},
                                 {"state", "EXECUTED"},
                                 {"originAccount", "A1001"},
                                 {"genericDestination", nib},
                                 {"nib", nib},
                                 {"amount", "500"},
                                 {"beneficiaryName", "Ana Cossa"},
                                 {"description", "Renda"},
                                 {"operationDate", sent.addSecs(1).toString(u"yyyy-MM-dd'T'HH:mm:ss.zzz'Z'")}};
        check->answer(200,
                      QJsonDocument(QJsonObject{{"data", QJsonObject{{"transfers", QJsonArray{record}}}}}).toJson(),
                      bankDate(0));
        Teller next;
        m_calls->tellUntold(next);
        QCOMPARE(next.answers, QStringList{QStringLiteral("Outcome.Transfer.Done.Msg")});
        m_calls->endSession();
    }
};

NORVIK_TEST_GUILESS_MAIN(TestSessionCalls)
} // namespace TestSessionCallsScope
#include "TestSessionCalls.moc"
