#pragma once

#include "client/core/RestService.h"
#include "platform/Error.h"

#include <QTest>
#include <memory>

// Records how one call ended, counting every callback. The callbacks hold the record, so a call that ends
// after a test gave up writes nowhere harmful.
class CallOutcome
{
public:
    struct State
    {
        int successes = 0;
        int failures = 0;
        QVariant result;
        Error error;
        bool hadTask = false;
    };

    RestService::Success success() const
    {
        return [state = m_state](DataTask *task, const QVariant &result) {
            ++state->successes;
            state->result = result;
            state->hadTask = task;
        };
    }
    RestService::Failure failure() const
    {
        return [state = m_state](DataTask *task, const Error &error) {
            ++state->failures;
            state->error = error;
            state->hadTask = task;
        };
    }
    RestService::ResponseSuccess responseSuccess() const
    {
        return [state = m_state](const QVariant &result) {
            ++state->successes;
            state->result = result;
        };
    }
    RestService::ResponseFailure responseFailure() const
    {
        return [state = m_state](const Error &error) {
            ++state->failures;
            state->error = error;
        };
    }

    // Waits for the first callback, then a little longer to catch a second one.
    bool wait(int timeoutMs = 10000) const
    {
        if (!QTest::qWaitFor([this] { return calls() > 0; }, timeoutMs))
            return false;
        QTest::qWait(50);
        return true;
    }

    int calls() const { return m_state->successes + m_state->failures; }
    int successes() const { return m_state->successes; }
    int failures() const { return m_state->failures; }
    const QVariant &result() const { return m_state->result; }
    const Error &error() const { return m_state->error; }
    bool hadTask() const { return m_state->hadTask; }

    template <class T>
    std::shared_ptr<T> model() const
    {
        return std::dynamic_pointer_cast<T>(m_state->result.value<WrapperPtr>());
    }
    // The code the server put in the error body ("" without one).
    QString serverCode() const
    {
        const std::optional<QJsonObject> body = RestService::dictionary(m_state->error.responseObject());
        return body ? body->value(QStringLiteral("code")).toString() : QString();
    }

private:
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
