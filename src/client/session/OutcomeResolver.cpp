#include "client/session/OutcomeResolver.h"

#include "client/core/ErrorCodes.h"
#include "client/core/RestService.h"
#include "client/session/FailureTeller.h"
#include "client/session/SessionCalls.h"
#include "platform/Error.h"

#include <QJsonObject>

// One resolution between the unknown outcome and its answer, checked again while its context asks.
struct OutcomeResolver::Check
{
    std::shared_ptr<RestService> sent;
    QDateTime sentAt;
    QPointer<QObject> context;
    quint64 generation;
    CallPolicy policy;
    Learned learned;
    Claim claim;
};

OutcomeResolver::OutcomeResolver(SessionCalls &calls) : m_calls(calls) {}

bool OutcomeResolver::resolves(const RestService &request, const Error &error)
{
    return request.resolution().has_value() && ErrorCodes::outcomeUnknown.matches(error);
}

void OutcomeResolver::resolve(const std::shared_ptr<RestService> &sent, const QDateTime &sentAt, QObject *context,
                              const CallPolicy &policy, const Learned &learned, const Claim &claim)
{
    run(std::make_shared<Check>(Check{sent, sentAt, context, m_calls.generation(), policy, learned, claim}));
}

void OutcomeResolver::run(const std::shared_ptr<Check> &check)
{
    if (auto *teller = dynamic_cast<FailureTeller *>(check->context.data()))
        teller->tellChecking(check->sent->changeTextKey("Checking"));
    // Nobody asked for the load: only a session-ending code of it is told, by the session's end.
    m_calls.call(
        check->sent->resolution()->load(), &m_calls, {.telling = {CallPolicy::Telling::SessionCodesOnly}},
        [this, check](const QVariant &loaded) {
            const OutcomeResolution &resolution = *check->sent->resolution();
            if (resolution.says && !resolution.says(loaded))
                return answer(check, OutcomeResolution::Unanswered, loaded);
            const std::optional<bool> done = resolution.isDone(loaded);
            // A load that cannot tell this request's effect apart confirms nothing.
            OutcomeResolution::Answer heard = OutcomeResolution::Unconfirmed;
            if (done)
                heard = *done ? OutcomeResolution::Done : OutcomeResolution::NotDone;
            answer(check, heard, loaded);
        },
        [this, check](const Error &error) {
            if (isGone(*check->sent, error))
                answer(check, OutcomeResolution::Done, {});
            else if (check->sent->resolution()->says && isRefusal(error))
                answer(check, OutcomeResolution::Unanswered, {});
            else
                answer(check, OutcomeResolution::Unconfirmed, {});
        });
}

void OutcomeResolver::answer(const std::shared_ptr<Check> &check, OutcomeResolution::Answer answer,
                             const QVariant &loaded)
{
    if (!m_calls.isCurrent(check->generation))
        return;
    // Recorded before anyone hears it: a screen that comes up while the context moves on tells it.
    if (check->learned)
        check->learned(answer);
    if (check->context && check->policy.resolved)
        check->policy.resolved(answer, loaded);
    if (!m_calls.isCurrent(check->generation))
        return;
    auto *teller = dynamic_cast<FailureTeller *>(check->context.data());
    if (!teller || (check->claim && !check->claim(*teller)))
        return;
    const std::function<void()> checkAgain = [this, check] {
        if (check->context && m_calls.isCurrent(check->generation))
            run(check);
    };
    teller->tellResolution(check->sent->resolution()->textKey(answer), answer,
                           answer == OutcomeResolution::Unconfirmed ? checkAgain : std::function<void()>());
}

bool OutcomeResolver::isRefusal(const Error &error)
{
    const std::optional<QJsonObject> body = RestService::dictionary(error.responseObject());
    return body && body->contains(QStringLiteral("code")) && SessionCalls::serverCode(error) == 0;
}

bool OutcomeResolver::isGone(const RestService &sent, const Error &error)
{
    if (sent.serviceRequestType() != RestService::DELETE)
        return false;
    const std::optional<QJsonObject> body = RestService::dictionary(error.responseObject());
    return body && body->value(QStringLiteral("code")).toString() == u"not_found";
}
