/*
 * Keeps, for each context, the calls that run and the newest load of each kind. add enters a call,
 * end takes it out and tells whether its reply still counts, and the queries look through what
 * remains. When a context is destroyed, gone drops its entry and cancels its loads. Calls are held
 * weakly, so being listed here keeps none alive.
 */
#include "client/session/RunningCalls.h"

#include "client/core/RestService.h"
#include "client/session/Call.h"

bool RunningCalls::isLoad(const RestService &request)
{
    return request.serviceRequestType() == RestService::GET && !request.unsafeToRepeat();
}

void RunningCalls::add(const std::shared_ptr<Call> &call, const QByteArray &kind)
{
    QObject *context = call->m_context.life();
    auto found = m_contexts.find(context);
    if (found == m_contexts.end()) {
        // Connected only when the context's entry is first made, so gone runs once however many
        // calls the context adds.
        connect(context, &QObject::destroyed, this, [this, context] { gone(context); });
        found = m_contexts.insert(context, {});
    }
    if (!kind.isEmpty())
        found->loads.insert(kind, call.get());
    found->running.insert(call.get(), call);
}

bool RunningCalls::end(const Call &call, const QByteArray &kind)
{
    const auto found = m_contexts.find(call.m_contextKey);
    if (found == m_contexts.end())
        return false;
    const bool running = found->running.remove(&call);
    // If load B follows A under one kind, A's end returns false and B's true; A still leaves the
    // running calls. After dropLoad the lookup gives null, so the dropped load's end is false too.
    return running && (kind.isEmpty() || found->loads.value(kind) == &call);
}

void RunningCalls::dropLoad(const QObject *context, const QByteArray &kind)
{
    if (auto found = m_contexts.find(context); found != m_contexts.end())
        found->loads.remove(kind);
}

bool RunningCalls::isSending(const QObject *context) const
{
    const auto found = m_contexts.constFind(context);
    return found != m_contexts.cend() && anyRunning(*found, [](const Call &call) { return !isLoad(call.request()); });
}

bool RunningCalls::isRunning(const QObject *context) const
{
    const auto found = m_contexts.constFind(context);
    return found != m_contexts.cend() && anyRunning(*found, [](const Call &) { return true; });
}

bool RunningCalls::isSending(const Session &session) const
{
    return std::any_of(m_contexts.cbegin(), m_contexts.cend(), [this, &session](const Calls &calls) {
        return anyRunning(calls, [&session](const Call &call) {
            // A call whose session has gone locks to null and matches no session.
            return !isLoad(call.request()) && call.m_session.lock().get() == &session;
        });
    });
}

bool RunningCalls::anyRunning(const Calls &calls, const std::function<bool(const Call &)> &which) const
{
    return std::any_of(calls.running.cbegin(), calls.running.cend(), [&which](const std::weak_ptr<Call> &running) {
        const std::shared_ptr<Call> call = running.lock();
        return call && which(*call);
    });
}

void RunningCalls::gone(const QObject *context)
{
    // The customer has left: the loads still running are not waited for; their replies reach nothing.
    const Calls calls = m_contexts.take(context);
    // The entry is already taken out, so an end that comes after this finds no context and returns
    // false.
    for (const std::weak_ptr<Call> &running : calls.running) {
        if (const std::shared_ptr<Call> call = running.lock(); call && isLoad(call->request()))
            call->m_request->cancelRequest();
    }
}
