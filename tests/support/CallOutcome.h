#pragma once

#include "client/core/RestService.h"
#include "client/session/CallContext.h"
#include "client/session/CallPolicy.h"
#include "platform/Error.h"

#include <QJsonObject>
#include <memory>

class SessionCalls;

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
    };

    RestService::ResponseSuccess responseSuccess() const;
    RestService::ResponseFailure responseFailure() const;
    // Starts the request through the entry (the app's when none) with the context, the entry itself when none
    // (a call of the session that no screen made); this records its outcome.
    void start(const std::shared_ptr<RestService> &request, const CallContext &context = nullptr,
               const CallPolicy &policy = {}, SessionCalls *entry = nullptr) const;

    // Waits for the first callback, then until nothing more is to come (AppFixture::waitUntilQuiet), so that a
    // second one would have come too.
    bool wait(int timeoutMs = 10000) const;

    int calls() const { return m_state->successes + m_state->failures; }
    int successes() const { return m_state->successes; }
    int failures() const { return m_state->failures; }
    const QVariant &result() const { return m_state->result; }
    const Error &error() const { return m_state->error; }

    template <class T>
    std::shared_ptr<T> model() const
    {
        return std::dynamic_pointer_cast<T>(m_state->result.value<WrapperPtr>());
    }
    // The code the server put in the error body ("" without one).
    QString serverCode() const;

private:
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

// Runs the request through the entry (see CallOutcome::start) and waits for its outcome.
CallOutcome callThrough(const std::shared_ptr<RestService> &request, const CallContext &context = nullptr,
                        const CallPolicy &policy = {}, SessionCalls *entry = nullptr);

// Every model of a call's list result, cast to T (null where one is not a T).
template <class T>
QList<std::shared_ptr<T>> listOf(const CallOutcome &outcome)
{
    QList<std::shared_ptr<T>> models;
    for (const WrapperPtr &model : outcome.result().value<WrapperList>())
        models.append(std::dynamic_pointer_cast<T>(model));
    return models;
}

// The call's result as a reply object; empty when it is not one.
QJsonObject replyOf(const CallOutcome &outcome);
