#pragma once

#include "client/core/OutcomeResolution.h"
#include "client/session/CallPolicy.h"

#include <QPointer>
#include <functional>
#include <memory>

class Error;
class QObject;
class RestService;
class SessionCalls;

// Learns what the bank holds after a call's outcome is unknown, by the resolution its request declares, and hands
// the answer to the call's context: to the call's policy (resolved), then to its FailureTeller, which says the
// answer's text and, when the load failed too, offers the check again. The load runs with the entry as its
// context, so that the answer is learned (and the session's list of unknown outcomes fed) even after the customer
// has left the screen; only a context that still exists hears it.
class OutcomeResolver
{
public:
    // The answer of a check, for the session's list of unknown outcomes.
    using Learned = std::function<void(OutcomeResolution::Answer answer)>;

    explicit OutcomeResolver(SessionCalls &calls);

    // Whether the failure is an unknown outcome that the request's own resolution settles.
    static bool resolves(const RestService &request, const Error &error);
    // Runs the sent request's resolution; learned hears each answer, also of a check run again.
    void resolve(const std::shared_ptr<RestService> &sent, QObject *context, const CallPolicy &policy,
                 const Learned &learned);

private:
    struct Check;

    void run(const std::shared_ptr<Check> &check);
    void answer(const std::shared_ptr<Check> &check, OutcomeResolution::Answer answer, const QVariant &loaded);
    // A DELETE whose record the bank no longer knows is done.
    static bool isGone(const RestService &sent, const Error &error);
    // The bank refused the load with a code of its own, which ends no session.
    static bool isRefusal(const Error &error);

    SessionCalls &m_calls;
};
