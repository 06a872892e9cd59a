/*
 * Queues requests from any thread and runs the handler on the receiver's thread, where one queued
 * takeAll() call serves all that wait by then.
 */
#include "sandbox/SandboxInbox.h"

SandboxInbox::SandboxInbox(QObject *receiver, Handler handler) : m_receiver(receiver), m_handler(std::move(handler)) {}

void SandboxInbox::post(SandboxRequest request, Answer answer)
{
    if (m_waiting.add({std::move(request), std::move(answer)}))
        QMetaObject::invokeMethod(
            m_receiver, [this] { takeAll(); }, Qt::QueuedConnection);
}

void SandboxInbox::takeAll()
{
    for (auto &[request, answer] : m_waiting.takeAll())
        m_handler(std::move(request), answer);
}
