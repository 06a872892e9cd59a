#include "client/session/RunningCalls.h"

#include "client/core/RestService.h"

bool RunningCalls::isLoad(const RestService &request)
{
    return request.serviceRequestType() == RestService::GET && !request.unsafeToRepeat();
}

void RunningCalls::add(QObject *context, const std::shared_ptr<RestService> &request, const QByteArray &kind)
{
    auto found = m_contexts.find(context);
    if (found == m_contexts.end()) {
        connect(context, &QObject::destroyed, this, [this, context] { gone(context); });
        found = m_contexts.insert(context, {});
    }
    if (!kind.isEmpty())
        found->loads.insert(kind, request.get());
    found->running.insert(request.get(), request);
}

bool RunningCalls::end(const QObject *context, const RestService *request, const QByteArray &kind)
{
    const auto found = m_contexts.find(context);
    if (found == m_contexts.end())
        return false;
    const bool running = found->running.remove(request);
    return running && (kind.isEmpty() || found->loads.value(kind) == request);
}

void RunningCalls::dropLoad(const QObject *context, const QByteArray &kind)
{
    if (auto found = m_contexts.find(context); found != m_contexts.end())
        found->loads.remove(kind);
}

bool RunningCalls::isSending(const QObject *context) const
{
    return anyRunning(context, [](const RestService &request) { return !isLoad(request); });
}

bool RunningCalls::isRunning(const QObject *context) const
{
    return anyRunning(context, [](const RestService &) { return true; });
}

bool RunningCalls::anyRunning(const QObject *context, const std::function<bool(const RestService &)> &which) const
{
    const auto found = m_contexts.constFind(context);
    if (found == m_contexts.cend())
        return false;
    return std::any_of(found->running.cbegin(), found->running.cend(),
                       [&which](const std::weak_ptr<RestService> &running) {
                           const std::shared_ptr<RestService> request = running.lock();
                           return request && which(*request);
                       });
}

void RunningCalls::gone(const QObject *context)
{
    // The customer has left: the loads still running are not waited for; their replies reach nothing.
    const Calls calls = m_contexts.take(context);
    for (const std::weak_ptr<RestService> &running : calls.running) {
        if (const std::shared_ptr<RestService> request = running.lock(); request && isLoad(*request))
            request->cancelRequest();
    }
}
