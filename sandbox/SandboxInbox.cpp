#include "sandbox/SandboxInbox.h"

SandboxInbox::SandboxInbox(QObject *receiver, Handler handler) : m_receiver(receiver), m_handler(std::move(handler)) {}

void SandboxInbox::post(SandboxRequest request, Answer answer)
{
    {
        const std::lock_guard lock(m_mutex);
        m_waiting.emplace_back(std::move(request), std::move(answer));
        if (m_wakePosted)
            return;
        m_wakePosted = true;
    }
    QMetaObject::invokeMethod(
        m_receiver, [this] { takeAll(); }, Qt::QueuedConnection);
}

void SandboxInbox::takeAll()
{
    std::deque<std::pair<SandboxRequest, Answer>> batch;
    {
        const std::lock_guard lock(m_mutex);
        batch.swap(m_waiting);
        m_wakePosted = false;
    }
    for (auto &[request, answer] : batch)
        m_handler(std::move(request), answer);
}
