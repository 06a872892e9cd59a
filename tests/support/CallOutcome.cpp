#include "support/CallOutcome.h"

#include "support/AppFixture.h"

#include <QJsonObject>
#include <QTest>

RestService::Success CallOutcome::success() const
{
    return [state = m_state](DataTask *task, const QVariant &result) {
        ++state->successes;
        state->result = result;
        state->hadTask = task;
    };
}

RestService::Failure CallOutcome::failure() const
{
    return [state = m_state](DataTask *task, const Error &error) {
        ++state->failures;
        state->error = error;
        state->hadTask = task;
    };
}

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

bool CallOutcome::wait(int timeoutMs) const
{
    return QTest::qWaitFor([this] { return calls() > 0; }, timeoutMs) && AppFixture::waitUntilQuiet(timeoutMs);
}

QString CallOutcome::serverCode() const
{
    const std::optional<QJsonObject> body = RestService::dictionary(m_state->error.responseObject());
    return body ? body->value(QStringLiteral("code")).toString() : QString();
}

QJsonObject replyOf(const CallOutcome &outcome)
{
    return RestService::dictionary(outcome.result()).value_or(QJsonObject());
}
