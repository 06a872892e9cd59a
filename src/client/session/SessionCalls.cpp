#include "client/session/SessionCalls.h"
#include "client/core/ServerCode.h"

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

#include <QDateTime>
#include <QJsonObject>

namespace {

// The state of the question before an identical change ("Change.<name>.<state>.Msg").
const char *questionState(const OpenChanges::Change &open)
{
    if (open.state == OpenChanges::Sent)
        return "Sending";
    return open.state == OpenChanges::Done ? "Done" : "Open";
}

} // namespace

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

std::shared_ptr<const Call> SessionCalls::call(const std::shared_ptr<RestService> &request, const CallContext &context,
                                               const CallPolicy &policy, const RestService::ResponseSuccess &success,
                                               const RestService::ResponseFailure &failure)
{
    checkLeftOpen();
    identify(*request);
    auto call = std::make_shared<Call>(request, context, policy, m_session, m_generation);
    call->m_success = success;
    call->m_failure = failure;
    if (OpenChanges::isRecorded(*request)) {
        if (const OpenChanges::Change *open = m_openChanges.identical(scope(), *request)) {
            askBeforeRepeat(*open, call);
            return call;
        }
    }
    send(call);
    return call;
}

void SessionCalls::send(const std::shared_ptr<Call> &call)
{
    call->setStatus(Call::Sending);
    m_running.add(call, call->m_policy.kind);
    // In UTC: read on the bank's clock without a conversion from the device's zone on every call.
    call->m_sent.at = QDateTime::currentDateTimeUtc();
    call->m_sent.bankAt = m_client->bankClock().bankTime(call->m_sent.at);
    // Written before the request leaves: a crash meanwhile keeps the guard.
    if (OpenChanges::isRecorded(*call->m_request))
        call->m_change = m_openChanges.open(scope(), call->m_request, call->m_sent);
    call->m_request->execute(
        CallKey(m_client, m_challengePresenter.get(), m_session, m_session ? m_session->token() : QString(),
                Reachability::isReachable()),
        [this, call](DataTask *, const QVariant &result) {
            const bool reaches = settle(*call);
            // The bank has answered: the change is no longer open, and an answer no screen hears waits for the next.
            answered(*call, true, reaches);
            call->setStatus(Call::Answered);
            if (reaches && call->m_success)
                call->m_success(result);
            else if (call->m_change)
                Q_EMIT changeMade();
        },
        [this, call](DataTask *, const Error &error) { failed(call, error); }, call->m_policy.progress,
        call->m_context.life());
}

void SessionCalls::askBeforeRepeat(const OpenChanges::Change &open, const std::shared_ptr<Call> &call)
{
    call->setStatus(Call::Asking);
    const auto ask = [this, call](const OpenChanges::Change &open) {
        if (!call->m_context.life() || !isCurrent(call->m_generation))
            return;
        const auto answered = [this, call](bool another) {
            if (!call->m_context.life() || !isCurrent(call->m_generation))
                return;
            if (another)
                return send(call);
            call->setStatus(Call::Refused);
            if (call->m_failure)
                call->m_failure(Error(ErrorCodes::repeatDeclined.domain, ErrorCodes::repeatDeclined.code,
                                      QStringLiteral("An identical change is still open; the customer sent none.")));
        };
        FailureTeller *teller = call->m_context.teller();
        if (!teller)
            return answered(false);
        const RestService &request = *call->m_request;
        // On the bank's clock as it stood at the send, where known: the device's may since have been set right.
        teller->askRepeat(request.changeTextKey(questionState(open)), request.changeTextKey("Repeat"),
                          open.sent.bankAt.value_or(open.sent.at), answered);
    };
    // Known made, on its way (never judged), being checked, or with no check: asked as it stands. Otherwise the bank
    // is asked first, under the context's loader, and the question says what it learned.
    const bool unknown = open.state == OpenChanges::Unanswered || open.state == OpenChanges::Unconfirmed
        || open.state == OpenChanges::CannotTell;
    if (!unknown || !call->m_request->resolution() || !call->m_context.teller())
        return ask(open);
    const quint64 change = open.id;
    m_running.add(call);
    m_openChanges.setState(change, OpenChanges::Checking);
    m_resolver.resolve(
        call, m_openChanges.sending(open), call->m_context,
        [this, change, call, ask](OutcomeResolution::Answer answer, const QString &textKey) {
            m_running.end(*call);
            // Heard by the question while its context asks; otherwise the screen in front tells it.
            learned(change, answer, textKey, call->m_context.life() != nullptr);
            if (const OpenChanges::Change *still = m_openChanges.change(change))
                ask(*still);
            else if (call->m_context.life())
                send(call);
            if (FailureTeller *teller = call->m_context.teller())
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
    // The stored face of the change becomes a call again, for its check alone.
    auto call = std::make_shared<Call>(open->request, nullptr, CallPolicy{}, m_session, m_generation);
    call->m_sent = open->sent;
    call->m_change = change;
    m_openChanges.setState(change, OpenChanges::Checking);
    m_resolver.resolve(call, sending, nullptr,
                       [this, change, asked](OutcomeResolution::Answer answer, const QString &key) {
                           // Unasked, it tells only what is new: the answer the customer was told already is not told
                           // again.
                           const OpenChanges::Change *open = m_openChanges.change(change);
                           learned(change, answer, key, !asked && open && !open->untold && open->answerKey == key);
                       });
}

void SessionCalls::answered(const Call &call, bool made, bool heard)
{
    m_openChanges.answered(call.m_change, made, heard);
    const OpenChanges::Change *open = m_openChanges.change(call.m_change);
    if (open && open->untold)
        Q_EMIT answerWaiting();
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

bool SessionCalls::settle(const Call &call)
{
    return m_running.end(call, call.m_policy.kind) && isCurrent(call.m_generation)
        && call.m_session.lock() == m_session;
}

void SessionCalls::failed(const std::shared_ptr<Call> &call, const Error &error)
{
    const bool unknown = ErrorCodes::outcomeUnknown.matches(error);
    const bool reaches = settle(*call);
    // A refusal, or a call that certainly never left: the change is not open. A lost answer keeps it open, whatever
    // became of the session.
    if (!unknown)
        answered(*call, false, reaches);
    else
        m_openChanges.setState(call->m_change, OpenChanges::Unanswered);
    // An outcome the request's resolution settles is told by its answer, not as unknown.
    const bool resolving = CallFailure::isSettledByCheck(*call->m_request, error);
    call->setStatus(unknown ? Call::Unknown : Call::Refused);
    if (!isCurrent(call->m_generation)) {
        // Lost after its session ended: a session of its scope that has begun checking already checks it now.
        const OpenChanges::Change *open = m_openChanges.change(call->m_change);
        if (resolving && open && m_checkedGeneration == m_generation && open->scope == scope())
            checkAgain(call->m_change, false);
        return;
    }
    // A session-ending code acts whatever became of the context; its end is all the customer hears.
    const bool toldBySessionEnd = endSessionFor(error);
    if (unknown && m_outcomeUnknown)
        m_outcomeUnknown(*call->m_request);
    if (reaches) {
        if (call->m_failure)
            call->m_failure(error);
        if (!toldBySessionEnd && !resolving && isCurrent(call->m_generation))
            tell(*call, error);
    }
    if (!unknown || !resolving || !isCurrent(call->m_generation))
        return;
    // A change with a rule of its own is kept from now only for its answer, told as a recorded one's is.
    if (!call->m_change)
        call->m_change = m_openChanges.keepForAnswer(scope(), call->m_request, call->m_sent);
    const quint64 change = call->m_change;
    m_openChanges.setState(change, OpenChanges::Checking);
    const OpenChanges::Change *open = m_openChanges.change(change);
    // A change's answer is told by its context while the customer sees it, else by the screen in front.
    m_resolver.resolve(
        call, open ? m_openChanges.sending(*open) : call->m_sent, reaches ? call->m_context : CallContext(nullptr),
        [this, change](OutcomeResolution::Answer answer, const QString &textKey) {
            learned(change, answer, textKey, false);
        },
        [this, change](const FailureTeller &teller) { return teller.showsNow() && m_openChanges.claim(change); });
}

void SessionCalls::tell(Call &call, const Error &error)
{
    if (call.m_policy.telling.declines(error))
        return;
    if (FailureTeller *teller = call.m_context.teller()) {
        call.m_told = true;
        teller->tellFailure(error, call.m_policy.telling);
    }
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
    return m_running.isSending(session);
}

bool SessionCalls::isChallengeOutcome(const Error &error)
{
    if (CallFailure::isToldByChallenge(error) || ErrorCodes::challengeClosed.matches(error))
        return true;
    // "max_tries_wrong_challenge" also comes up front, instead of a challenge: only the mark above says a challenge
    // screen has told it.
    return ServerCode::of(error) == ServerCode::WrongChallenge;
}
