#pragma once

#include "sandbox/SandboxBatch.h"
#include "sandbox/SandboxRequest.h"
#include "sandbox/SandboxResponse.h"

#include <QObject>

#include <functional>
#include <optional>
#include <utility>

// Hands the engine's requests to the bank's thread. Under load the bank takes every request waiting at once, so a
// busy stand-in wakes its thread once for many requests rather than once for each.
class SandboxInbox
{
public:
    // The request's answer, once, from any thread: a reply, or none to close the connection.
    using Answer = std::function<void(std::optional<SandboxResponse>)>;
    using Handler = std::function<void(SandboxRequest request, const Answer &answer)>;

    // handler runs on receiver's thread, in the order the requests came.
    SandboxInbox(QObject *receiver, Handler handler);

    // Any thread.
    void post(SandboxRequest request, Answer answer);

private:
    void takeAll();

    QObject *m_receiver;
    Handler m_handler;
    SandboxBatch<std::pair<SandboxRequest, Answer>> m_waiting;
};
