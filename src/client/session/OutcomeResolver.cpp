#include "client/session/OutcomeResolver.h"
#include "client/core/ServerCode.h"

#include "client/core/CallFailure.h"
#include "client/core/ErrorCodes.h"
#include "client/core/Quillon.h"
#include "client/core/RestService.h"
#include "client/session/Call.h"
#include "client/session/FailureTeller.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "platform/Error.h"

#include <QJsonObject>

// One resolution between the unknown outcome and its answer, checked again while its context asks.
struct OutcomeResolver::Check
{
    std::shared_ptr<Call> call;
    // Its send on both clocks; the session the check runs in may act for a company (forCompany): what the request
    // made may wait elsewhere.
    OutcomeResolution::Sending sending;
    CallContext context;
    Learned learned;
    Claim claim;

    const RestService &sent() const { return *call->m_request; }
    // Whether the answer is the call's own, not an earlier identical change's.
    bool isOwn() const { return call->status() != Call::Asking; }
};

OutcomeResolver::OutcomeResolver(SessionCalls &calls) : m_calls(calls) {}

void OutcomeResolver::resolve(const std::shared_ptr<Call> &call, const OutcomeResolution::Sending &sending,
                              const CallContext &context, const Learned &learned, const Claim &claim)
{
    OutcomeResolution::Sending stamped = sending;
    // The check takes records for the change by the identity the guard keyed.
    stamped.identity = call->request().identity();
    // Without a session nothing says the customer may not act for a company.
    stamped.forCompany = !m_calls.session() || m_calls.session()->mayActForCompany();
    run(std::make_shared<Check>(Check{call, stamped, context, learned, claim}));
}

void OutcomeResolver::run(const std::shared_ptr<Check> &check)
{
    if (check->isOwn())
        check->call->setStatus(Call::Checking);
    if (FailureTeller *teller = check->context.teller())
        teller->tellChecking(check->sent().changeTextKey("Checking"));
    load(check, &*check->sent().resolution(), std::nullopt);
}

OutcomeResolution::Sending OutcomeResolver::sending(const Check &check) const
{
    // The send stays on the bank's clock as it stood then; only the check's moment is read by today's offset.
    OutcomeResolution::Sending sending = check.sending;
    sending.bankCheckedAt = m_calls.client()->bankClock().bankTime(QDateTime::currentDateTime());
    return sending;
}

void OutcomeResolver::load(const std::shared_ptr<Check> &check, const OutcomeResolution *stage,
                           const std::optional<Heard> &before)
{
    const std::shared_ptr<RestService> request = stage->load(sending(*check));
    request->setTimeout(checkTimeoutMilliseconds);
    // Nobody asked for the load: only a session-ending code of it is told, by the session's end.
    m_calls.call(
        request, &m_calls, {.telling = {CallPolicy::Telling::SessionCodesOnly}},
        [this, check, stage, before](const QVariant &loaded) {
            if (stage->says && !stage->says(loaded))
                return heard(check, stage, OutcomeResolution::Unanswered, loaded, before);
            // Read on the bank's clock as this load's own reply stated it.
            const std::optional<bool> done = stage->isDone(loaded, sending(*check));
            OutcomeResolution::Answer answer = OutcomeResolution::CannotTell;
            if (done)
                answer = *done ? OutcomeResolution::Done : OutcomeResolution::NotDone;
            heard(check, stage, answer, loaded, before);
        },
        [this, check, stage, before](const Error &error) {
            if (isGone(check->sent(), error))
                heard(check, stage, OutcomeResolution::Done, {}, before);
            else if (stage->says && isRefusal(error))
                heard(check, stage, OutcomeResolution::Unanswered, {}, before);
            else
                heard(check, stage, OutcomeResolution::Unconfirmed, {}, before);
        });
}

void OutcomeResolver::heard(const std::shared_ptr<Check> &check, const OutcomeResolution *stage,
                            OutcomeResolution::Answer answer, const QVariant &loaded,
                            const std::optional<Heard> &before)
{
    if (!m_calls.isCurrent(check->call->m_generation))
        return;
    // Only a company's move may wait elsewhere.
    const OutcomeResolution *elsewhere = check->sending.forCompany ? stage->elsewhere.get() : nullptr;
    const bool notFound = answer == OutcomeResolution::NotDone || answer == OutcomeResolution::CannotTell;
    if (notFound && elsewhere && !before)
        return load(check, elsewhere, Heard{answer, stage->textKey(answer), loaded});
    if (answer == OutcomeResolution::NotDone && before)
        return this->answer(check, *before);
    // A failed check of a request whose effect may wait elsewhere names both places.
    const OutcomeResolution &teller = answer == OutcomeResolution::Unconfirmed && elsewhere ? *elsewhere : *stage;
    const bool found = answer == OutcomeResolution::Done && stage->found;
    this->answer(check, Heard{answer, teller.textKey(answer), found ? stage->found(loaded, sending(*check)) : loaded});
}

void OutcomeResolver::answer(const std::shared_ptr<Check> &check, const Heard &heard)
{
    if (!m_calls.isCurrent(check->call->m_generation))
        return;
    // Recorded before anyone hears it: a screen that comes up while the context moves on tells it.
    const bool own = check->isOwn();
    if (own)
        check->call->setStatus(Call::statusOf(heard.answer));
    if (check->learned)
        check->learned(heard.answer, heard.textKey);
    if (heard.answer == OutcomeResolution::Done)
        Q_EMIT m_calls.changeMade();
    const CallPolicy &policy = check->call->m_policy;
    if (own && check->context.life() && policy.resolved)
        policy.resolved(heard.answer, heard.loaded);
    if (!m_calls.isCurrent(check->call->m_generation))
        return;
    FailureTeller *teller = check->context.teller();
    if (!teller || (check->claim && !check->claim(*teller)))
        return;
    const std::function<void()> checkAgain = [this, check] {
        if (check->context.life() && m_calls.isCurrent(check->call->m_generation))
            run(check);
    };
    check->call->m_told = true;
    teller->tellResolution(heard.textKey, heard.answer,
                           heard.answer == OutcomeResolution::Unconfirmed ? checkAgain : std::function<void()>());
}

bool OutcomeResolver::isRefusal(const Error &error)
{
    const std::optional<QJsonObject> body = RestService::dictionary(error.responseObject());
    return body && body->contains(QStringLiteral("code")) && ServerCode::of(error) == 0;
}

bool OutcomeResolver::isGone(const RestService &sent, const Error &error)
{
    return sent.serviceRequestType() == RestService::DELETE
        && ErrorCodes::isRefusedWith(error, QLatin1String("not_found"));
}
