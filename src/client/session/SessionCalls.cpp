#include "client/session/SessionCalls.h"
#include "client/core/ServerCode.h"

#include "client/challenges/ChallengeViewController.h"
#include "client/core/CallFailure.h"
#include "client/core/CallKey.h"
#include "client/core/ErrorCodes.h"
#include "client/core/FailureMessage.h"
#include "client/core/Quillon.h"
#include "client/core/Reachability.h"
#include "client/core/ResultModels.h"
#include "client/models/session/AccountGroupWrapper.h"
#include "client/models/session/CustomerWrapper.h"
#include "client/models/session/SessionWrapper.h"
#include "client/requests/authentication/SessionLoginService.h"
#include "client/session/FailureTeller.h"
#include "client/session/Session.h"
#include "client/session/SessionClock.h"
#include "client/session/TokenManager.h"
#include "platform/Error.h"

#include <QHash>
#include <QJsonObject>

namespace {

// The state of the question before an identical change ("Change.<name>.<state>.Msg"): a move found waiting for its
// signatures says so, not that it was made.
const char *questionState(const RestService &request, const OpenChanges::Change &open)
{
    if (open.state == OpenChanges::Sent)
        return "Sending";
    if (open.state != OpenChanges::Done)
        return "Open";
    const std::optional<OutcomeResolution> &resolution = request.resolution();
    const bool waits = resolution && resolution->elsewhere && open.answerKey == resolution->elsewhere->doneKey;
    return waits ? "Pending" : "Done";
}

} // namespace

// One call between its start and its outcome.
struct SessionCalls::Running
{
    std::shared_ptr<RestService> request;
    // The session it is sent in; none before a login.
    std::weak_ptr<Session> session;
    CallContext context;
    const QObject *contextKey;
    quint64 generation;
    CallPolicy policy;
    RestService::ResponseSuccess success;
    RestService::ResponseFailure failure;
    // The one send time of the call (its record's, its check's and its screen's), on the device's clock and on the
    // bank's as it stood then.
    OutcomeResolution::Sending sent{};
    // Its record while it is an open change; 0 for a call that is not one.
    quint64 change = 0;
};

SessionCalls *SessionCalls::shared()
{
    static SessionCalls *calls = new SessionCalls(Quillon::sharedClient());
    return calls;
}

SessionCalls::SessionCalls(Quillon *client, QObject *parent)
    : QObject(parent),
      m_client(client),
      m_clock(std::make_shared<SessionClock>())
{
}

// The entry is the context of its own session's calls: what tracks them goes before the entry's end is signalled.
SessionCalls::~SessionCalls() = default;

void SessionCalls::call(const std::shared_ptr<RestService> &request, const CallContext &context,
                        const CallPolicy &policy, const RestService::ResponseSuccess &success,
                        const RestService::ResponseFailure &failure)
{
    checkLeftOpen();
    identify(*request);
    if (OpenChanges::isRecorded(*request)) {
        if (const OpenChanges::Change *open = m_openChanges.identical(scope(), *request))
            return askBeforeRepeat(*open, request, context, policy, success, failure);
    }
    send(request, context, policy, success, failure);
}

void SessionCalls::send(const std::shared_ptr<RestService> &request, const CallContext &context,
                        const CallPolicy &policy, const RestService::ResponseSuccess &success,
                        const RestService::ResponseFailure &failure)
{
    m_running.add(context.life(), request, policy.kind);
    auto running = std::make_shared<Running>(
        Running{request, m_session, context, context.life(), m_generation, policy, success, failure});
    // In UTC: read on the bank's clock without a conversion from the device's zone on every call.
    running->sent.at = QDateTime::currentDateTimeUtc();
    running->sent.bankAt = m_client->bankClock().bankTime(running->sent.at);
    if (OpenChanges::isRecorded(*request))
        running->change = m_openChanges.open(scope(), request, running->sent);
    if (m_session && !RunningCalls::isLoad(*request))
        m_sends.insert(request.get(), m_session);
    request->execute(
        CallKey(m_client, m_challengePresenter.get(), m_session, m_session ? m_session->token() : QString(),
                Reachability::isReachable()),
        [this, running](DataTask *, const QVariant &result) {
            const bool reaches = settle(*running);
            // The bank has answered: the change is no longer open, and an answer no screen hears waits for the next.
            m_openChanges.answered(running->change, true, reaches);
            if (reaches && running->success)
                running->success(result);
            else if (running->change)
                Q_EMIT changeMade();
        },
        [this, running](DataTask *, const Error &error) { failed(*running, error); }, policy.progress, context.life());
}

void SessionCalls::askBeforeRepeat(const OpenChanges::Change &open, const std::shared_ptr<RestService> &request,
                                   const CallContext &asking, const CallPolicy &policy,
                                   const RestService::ResponseSuccess &success,
                                   const RestService::ResponseFailure &failure)
{
    const quint64 generation = m_generation;
    const auto ask = [this, asking, generation, request, policy, success, failure](const OpenChanges::Change &open) {
        if (!asking.life() || !isCurrent(generation))
            return;
        const auto answered = [this, asking, generation, request, policy, success, failure](bool another) {
            if (!asking.life() || !isCurrent(generation))
                return;
            if (another)
                send(request, asking, policy, success, failure);
            else if (failure)
                failure(Error(ErrorCodes::repeatDeclined.domain, ErrorCodes::repeatDeclined.code,
                              QStringLiteral("An identical change is still open; the customer sent none.")));
        };
        FailureTeller *teller = asking.teller();
        if (!teller)
            return answered(false);
        // On the bank's clock as it stood at the send, where known: the device's may since have been set right.
        teller->askRepeat(request->changeTextKey(questionState(*request, open)), request->changeTextKey("Repeat"),
                          open.sent.bankAt.value_or(open.sent.at), answered);
    };
    // Known made, on its way (never judged), being checked, or with no check: asked as it stands. Otherwise the bank
    // is asked first, under the context's loader, and the question says what it learned.
    const bool unknown = open.state == OpenChanges::Unanswered || open.state == OpenChanges::Unconfirmed
        || open.state == OpenChanges::CannotTell;
    if (!unknown || !request->resolution() || !asking.teller())
        return ask(open);
    const quint64 change = open.id;
    m_running.add(asking.life(), request);
    m_openChanges.setState(change, OpenChanges::Checking);
    m_resolver.resolve(
        request, m_openChanges.sending(open), asking, {},
        [this, change, request, asking, ask, policy, success, failure](OutcomeResolution::Answer answer,
                                                                       const QString &textKey) {
            m_running.end(asking.life(), request.get());
            // Heard by the question while its context asks; otherwise the screen in front tells it.
            learned(change, answer, textKey, asking.life() != nullptr);
            if (const OpenChanges::Change *still = m_openChanges.change(change))
                ask(*still);
            else if (asking.life())
                send(request, asking, policy, success, failure);
            if (FailureTeller *teller = asking.teller())
                teller->checked();
        },
        // What it learned is told by the question, or by the change then sent.
        [](const FailureTeller &) { return false; });
}

void SessionCalls::identify(RestService &request) const
{
    if (m_session && !request.identity().isEmpty())
        request.knowAccounts(m_session->accounts().forms());
}

QString SessionCalls::scope() const
{
    if (!m_session)
        return QString();
    const std::shared_ptr<SessionWrapper> &session = m_session->record();
    const QString customer = session->customer && !session->customer->customerId.isEmpty()
        ? session->customer->customerId
        : session->username;
    const qint64 selected = session->selectedCompanyIndex;
    const bool inForce = selected >= 0 && selected < session->companies.size() && session->companies.at(selected);
    return OpenChanges::scopeOf(customer, inForce ? session->companies.at(selected)->accountGroupId : QString());
}

void SessionCalls::checkLeftOpen()
{
    // The scope is made only where a generation has not been checked yet: not on every call.
    if (m_checkedGeneration == m_generation)
        return;
    const QString scope = SessionCalls::scope();
    if (scope.isEmpty())
        return;
    m_checkedGeneration = m_generation;
    for (const quint64 change : m_openChanges.toCheck(scope))
        checkAgain(change, false);
}

void SessionCalls::checkAgain(quint64 change, bool asked)
{
    const OpenChanges::Change *open = m_openChanges.change(change);
    // Gone since its answer was told, or read back from the store without a request to check it with.
    if (!open || !open->request)
        return;
    const OutcomeResolution::Sending sending = m_openChanges.sending(*open);
    const std::shared_ptr<RestService> request = open->request;
    m_openChanges.setState(change, OpenChanges::Checking);
    m_resolver.resolve(request, sending, nullptr, {},
                       [this, change, asked](OutcomeResolution::Answer answer, const QString &textKey) {
                           if (asked)
                               learned(change, answer, textKey, false);
                           else
                               m_openChanges.learned(change, answer, textKey, false);
                       });
}

void SessionCalls::learned(quint64 change, OutcomeResolution::Answer answer, const QString &textKey, bool told)
{
    m_openChanges.learned(change, answer, textKey, told);
    if (!told)
        Q_EMIT answerWaiting();
}

void SessionCalls::tellUntold(FailureTeller &teller)
{
    const quint64 generation = m_generation;
    for (const OpenChanges::Change &change : m_openChanges.takeUntold(scope())) {
        std::function<void()> again;
        if (*change.untold == OutcomeResolution::Unconfirmed) {
            again = [this, generation, id = change.id] {
                if (isCurrent(generation))
                    checkAgain(id, true);
            };
        }
        teller.tellUntoldResolution(change.untoldKey, *change.untold, again);
    }
}

bool SessionCalls::settle(const Running &call)
{
    m_sends.remove(call.request.get());
    return m_running.end(call.contextKey, call.request.get(), call.policy.kind) && isCurrent(call.generation)
        && call.session.lock() == m_session;
}

void SessionCalls::failed(const Running &call, const Error &error)
{
    const bool unknown = ErrorCodes::outcomeUnknown.matches(error);
    const bool reaches = settle(call);
    // A refusal, or a call that certainly never left: the change is not open. A lost answer keeps it open, whatever
    // became of the session.
    if (!unknown)
        m_openChanges.answered(call.change, false, reaches);
    else
        m_openChanges.setState(call.change, OpenChanges::Unanswered);
    // An outcome the request's resolution settles is told by its answer, not as unknown.
    const bool resolving = CallFailure::isSettledByCheck(*call.request, error);
    if (!isCurrent(call.generation)) {
        // Lost after its session ended: a session of its scope that has begun checking already checks it now.
        const OpenChanges::Change *open = m_openChanges.change(call.change);
        if (resolving && open && m_checkedGeneration == m_generation && open->scope == scope())
            checkAgain(call.change, false);
        return;
    }
    // A session-ending code acts whatever became of the context; its end is all the customer hears.
    const bool toldBySessionEnd = endSessionFor(error);
    if (unknown && m_outcomeUnknown)
        m_outcomeUnknown(*call.request);
    if (reaches) {
        if (call.failure)
            call.failure(error);
        if (!toldBySessionEnd && !resolving && isCurrent(call.generation))
            tell(call, error);
    }
    if (!unknown || !resolving || !isCurrent(call.generation))
        return;
    // A change with a rule of its own is kept from now only for its answer, told as a recorded one's is.
    const quint64 change = call.change ? call.change : m_openChanges.keepForAnswer(scope(), call.request, call.sent);
    m_openChanges.setState(change, OpenChanges::Checking);
    const OpenChanges::Change *open = m_openChanges.change(change);
    // A change's answer is told by its context while the customer sees it, else by the screen in front.
    m_resolver.resolve(
        call.request, open ? m_openChanges.sending(*open) : call.sent, reaches ? call.context : CallContext(nullptr),
        call.policy,
        [this, change](OutcomeResolution::Answer answer, const QString &textKey) {
            learned(change, answer, textKey, false);
        },
        [this, change](const FailureTeller &teller) { return teller.showsNow() && m_openChanges.claim(change); });
}

void SessionCalls::tell(const Running &call, const Error &error)
{
    if (call.policy.telling.declines(error))
        return;
    if (FailureTeller *teller = call.context.teller())
        teller->tellFailure(error, call.policy.telling);
}

bool SessionCalls::endSessionFor(const Error &error)
{
    const qint64 code = ServerCode::of(error);
    if (!ServerCode::endsSession(code))
        return false;
    if (m_endedGeneration == m_generation)
        return true;
    // The end may start a new generation: the one ended is the one the code came in.
    const quint64 generation = m_generation;
    if (!m_sessionEnd || !m_sessionEnd(code, FailureMessage::ofBank(error)))
        return false;
    m_endedGeneration = generation;
    return true;
}

bool SessionCalls::isToldBySessionEnd(const Error &error) const
{
    return ServerCode::endsSession(ServerCode::of(error)) && m_endedGeneration == m_generation;
}

void SessionCalls::startGeneration()
{
    ++m_generation;
}

Session *SessionCalls::takeLogin(const SessionLoginService &login, const QVariant &result)
{
    const auto record = ResultModels::modelOf<SessionWrapper>(result);
    if (!record)
        return nullptr;
    Session *session = m_session.get();
    if (session && login.renewsSession())
        session->renew(record);
    else
        session = begin(record);
    // A reply that names a device makes it this device's (a migration's login does).
    if (!record->deviceToken.isEmpty()) {
        TokenManager::setToken(record->deviceToken);
        TokenManager::setName(record->name);
    }
    if (login.remembersDevice(*record))
        TokenManager::rememberDevice(record->deviceToken, record->customer ? record->customer->name : QString());
    return session;
}

Session *SessionCalls::begin(std::shared_ptr<SessionWrapper> record)
{
    if (m_session)
        endSession();
    m_session = std::make_shared<Session>(std::move(record), m_clock, *this, m_secondsHandler);
    return m_session.get();
}

void SessionCalls::endSession()
{
    ++m_generation;
    m_session.reset();
}

bool SessionCalls::isSending(const Session &session) const
{
    return std::any_of(m_sends.cbegin(), m_sends.cend(),
                       [&session](const std::weak_ptr<Session> &sentIn) { return sentIn.lock().get() == &session; });
}

bool SessionCalls::isChallengeOutcome(const Error &error)
{
    if (ChallengeViewController::isToldByChallenge(error) || ErrorCodes::challengeClosed.matches(error))
        return true;
    // "max_tries_wrong_challenge" also comes up front, instead of a challenge: only the mark above says a challenge
    // screen has told it.
    return ServerCode::of(error) == ServerCode::WrongChallenge;
}
