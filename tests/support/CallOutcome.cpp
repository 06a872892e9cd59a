/*
 * Starts requests through a SessionCalls entry and records in a shared state how they end. The
 * callbacks and all copies of a CallOutcome point to the same state, so a copy returned by
 * callThrough still sees later callbacks.
 */
#include "support/CallOutcome.h"

#include "client/session/SessionCalls.h"
#include "support/ClientWaits.h"

#include <QJsonObject>
#include <QTest>

RestService::ResponseSuccess CallOutcome::responseSuccess() const
{
    return [state = m_state](const QVariant &result) {
        ++state->successes;
        state->result = result;
    };
}

RestService::ResponseFailure CallOutcome::responseFailure() const
{
    return [state = m_state](const Error &error) {
        ++state->failures;
        state->error = error;
    };
}

void CallOutcome::start(const std::shared_ptr<RestService> &request, const CallContext &context,
                        const CallPolicy &policy, SessionCalls *entry) const
{
    if (!entry)
        entry = SessionCalls::shared();
    // The entry is settled first because a context without a life is replaced by one made from it.
    entry->call(request, context.life() ? context : CallContext(entry), policy, responseSuccess(), responseFailure());
}

bool CallOutcome::wait(int timeoutMs) const
{
    // Each of the two waits gets the full timeout, so the default of 10000 ms can add up to about
    // 20 seconds.
    return QTest::qWaitFor([this] { return calls() > 0; }, timeoutMs) && ClientWaits::waitUntilQuiet(timeoutMs);
}

QString CallOutcome::serverCode() const
{
    const std::optional<QJsonObject> body = RestService::dictionary(m_state->error.responseObject());
    return body ? body->value(QStringLiteral("code")).toString() : QString();
}

CallOutcome callThrough(const std::shared_ptr<RestService> &request, const CallContext &context,
                        const CallPolicy &policy, SessionCalls *entry)
{
    CallOutcome outcome;
    outcome.start(request, context, policy, entry);
    // The wait's result is dropped: after a timeout the outcome comes back with calls() at 0,
    // which the test can check.
    outcome.wait();
    return outcome;
}

QJsonObject replyOf(const CallOutcome &outcome)
{
    return RestService::dictionary(outcome.result()).value_or(QJsonObject());
}
