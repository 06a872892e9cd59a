#pragma once

#include "client/core/ChallengeScreens.h"
#include "client/core/RestService.h"
#include "client/session/Call.h"
#include "client/session/CallContext.h"
#include "client/session/CallPolicy.h"
#include "client/session/OpenChanges.h"
#include "client/session/OutcomeResolver.h"
#include "client/session/RunningCalls.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class Error;
class FailureTeller;
class Quillon;
class SecureStore;
class Session;
class SessionClock;
class SessionLoginService;
class SessionWrapper;

// The one entry through which every call to the bank runs, whoever makes it: a screen, a cell, a picture, the
// session itself. It holds the running session (Session), made at a login's reply and dropped at its end; a call
// is sent in the session running when it is made. A call is made with a context (CallContext: what bounds its life and,
// for a screen, who tells) and a policy, and is one object (Call) from then to its outcome: its caller may keep it to
// read its status. The entry owns the session generation, the supersede rule of loads, the
// reading of the session-ending codes and the hook of the unknown outcomes; it tells nothing itself: the context's
// teller tells a failure (FailureTeller), and what the app installs once ends the session and shows a challenge's
// screen (ChallengeScreens).
//
// A change unsafe to repeat is recorded when it is sent (OpenChanges) until the bank has answered it; while one is
// open, an identical one is not sent: the context asks the customer first, naming the first one's time and what the
// bank said of it, and sends it only when told to. An answer of a check that comes while its context is not shown
// waits for the screen in front to tell it (answerWaiting, tellUntold).
//
// A reply runs its callback only while its context exists, its session is the one the call began in (and acts for
// the access group it acted for), and no
// newer load of the same kind and context has superseded it. A session-ending code acts whatever became of the
// context, and the installed session end hears of it once per generation. A load (a GET safe to repeat) still
// running when its context goes is cancelled; a send runs on to its outcome.
class SessionCalls : public QObject
{
    Q_OBJECT

public:
    // Ends the session for a code (a ServerCode) whose reply said the message ("" when it said none); true when
    // that end is what the customer hears, so that nothing else tells the failure and later codes of the same
    // generation change nothing.
    using SessionEnd = std::function<bool(qint64 code, const QString &message)>;
    // After a call unsafe to repeat lost its answer: it may have been made (the app reloads what it may have
    // changed).
    using OutcomeUnknown = std::function<void(const RestService &request)>;

    // The app's entry, on the shared HTTP client.
    static SessionCalls *shared();

    // Every call of this entry runs on the client (tests hand it one on an in-memory network), in the session running
    // when it is made: its token goes with the call, and the reply's session fields go to that session alone.
    explicit SessionCalls(Quillon *client, QObject *parent = nullptr);
    ~SessionCalls() override;

    // The running session; null before a login and after its end.
    Session *session() const { return m_session.get(); }
    // A login's successful reply starts a session with its record (ending one that runs), or renews the running one
    // where the login does (a device association), and the device remembers its token where the login asks to
    // (TokenManager). Null for a reply without a record.
    Session *takeLogin(const SessionLoginService &login, const QVariant &result);
    // A session from a record, ending one that runs.
    Session *begin(std::shared_ptr<SessionWrapper> record);
    // Drops the running session and everything it held; replies to its calls reach nothing and no screen of it.
    void endSession();
    // Whether a call sent in the session, that is not a load, is still running.
    bool isSending(const Session &session) const;

    // Makes the call and sends it (or first asks before an identical change); the call tells its status until its
    // outcome, and its caller may keep it to read it.
    std::shared_ptr<const Call> call(const std::shared_ptr<RestService> &request, const CallContext &context,
                                     const CallPolicy &policy, const RestService::ResponseSuccess &success,
                                     const RestService::ResponseFailure &failure = {});
    // A running load of the kind is superseded without a new one (the context has nothing more to load).
    void dropLoad(const QObject *context, const QByteArray &kind) { m_running.dropLoad(context, kind); }
    // The app starts: the open changes are those kept in the store (none: memory only).
    void startOpenChangesWith(SecureStore *store) { m_openChanges.startWith(store); }
    // The context has told what became of its call whose answer was lost, in words of its own (a company switch
    // names the group the bank is found to hold, from whatever list says it): its record leaves, never checked or
    // told again.
    void toldByContext(const Call &call) { m_openChanges.close(call.m_change); }
    // Tells the customer's answers of checks that nobody has heard yet, through the teller of the screen now shown;
    // a failed check is offered again there.
    void tellUntold(FailureTeller &teller);
    // Whether a call of the context that is not a load is running.
    bool isSending(const QObject *context) const { return m_running.isSending(context); }
    // Whether any call of the context is running.
    bool isRunning(const QObject *context) const { return m_running.isRunning(context); }

    // The client every call of this entry runs on.
    Quillon *client() const { return m_client; }

    // The entry's generation: ending a session, or acting for another access group, starts a new one.
    quint64 generation() const { return m_generation; }
    bool isCurrent(quint64 generation) const { return generation == m_generation; }
    void startGeneration();

    // A challenge the customer closed, or whose answer the bank refused: the challenge screen has said so.
    static bool isChallengeOutcome(const Error &error);

    // What only the app can do, installed once at start-up: the beat of the sessions' countdowns (one a second
    // unless another is installed), who hears their seconds, the session end, the hook of unknown outcomes and the
    // presenter of challenges.
    void installClock(std::shared_ptr<SessionClock> clock) { m_clock = std::move(clock); }
    void installSecondsHandler(std::function<void(qint64 seconds)> handler) { m_secondsHandler = std::move(handler); }
    void installSessionEnd(SessionEnd end) { m_sessionEnd = std::move(end); }
    void installOutcomeUnknown(OutcomeUnknown hook) { m_outcomeUnknown = std::move(hook); }
    void installChallengePresenter(std::unique_ptr<ChallengeScreens> presenter)
    {
        m_challengePresenter = std::move(presenter);
    }
    // Null until one is installed: a challenge that needs a screen then ends its call.
    ChallengeScreens *challengePresenter() const { return m_challengePresenter.get(); }
    // Hands a session-ending code to the installed session end, once per generation; true when the session's end
    // tells it (now or already).
    bool endSessionFor(const Error &error);
    // Whether the failure's code has ended this generation's session, whose end tells it.
    bool isToldBySessionEnd(const Error &error) const;

Q_SIGNALS:
    // A check's answer waits to be told where the customer is (tellUntold).
    void answerWaiting();
    // The bank made a change whose reply no screen heard, or a check found it made: the balances may have moved.
    void changeMade();

private:
    // Runs the call; a change is recorded from its send.
    void send(const std::shared_ptr<Call> &call);
    // An identical change is open: the context asks whether to send another. One whose outcome is unknown is
    // checked first with its own resolution, under the context's loader: done or still unknown, the question says
    // so; not done, the call goes unasked. One still on its way is never checked: the question says so.
    void askBeforeRepeat(const OpenChanges::Change &open, const std::shared_ptr<Call> &call);
    // Names the session's accounts to a change's identity, before it is keyed or checked: an account the customer
    // lists is one by its number, its NIB and its IBAN.
    void identify(RestService &request) const;
    // The customer the session acts for and the company in force ("" without a session): the open changes sent
    // here are theirs, and only theirs are checked, asked about and told here.
    QString scope() const;
    // At the first call of a session's generation with a customer, the changes left open in the scope's earlier
    // generations are checked again (a switch back to a company checks its own again); their answers wait for the
    // next screen that appears.
    void checkLeftOpen();
    // Checks the open change with its own resolution; its answer goes to the screen in front at once. Unless the
    // customer asked for it, an answer they were told already is not told again.
    void checkAgain(quint64 change, bool asked);
    // The bank answered the call, made or not; an answer no screen heard waits to be told by the screen in front.
    void answered(const Call &call, bool made, bool heard);
    // Records the answer of a change's check; one nobody heard as it came waits to be told.
    void learned(quint64 change, OutcomeResolution::Answer answer, const QString &textKey, bool told);
    // Whether the reply of the call may still reach its context; the call is no longer running after it.
    bool settle(const Call &call);
    void failed(const std::shared_ptr<Call> &call, const Error &error);
    void tell(Call &call, const Error &error);

    Quillon *m_client;
    std::shared_ptr<SessionClock> m_clock;
    std::function<void(qint64 seconds)> m_secondsHandler;
    std::shared_ptr<Session> m_session;
    quint64 m_generation = 0;
    std::optional<quint64> m_endedGeneration;
    RunningCalls m_running;
    SessionEnd m_sessionEnd;
    OutcomeUnknown m_outcomeUnknown;
    OpenChanges m_openChanges;
    std::optional<quint64> m_checkedGeneration;
    std::unique_ptr<ChallengeScreens> m_challengePresenter;
    OutcomeResolver m_resolver{*this};
};
