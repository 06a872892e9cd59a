#pragma once

#include "client/core/OutcomeResolution.h"
#include "client/session/CallPolicy.h"

#include <QDateTime>
#include <QPointer>
#include <functional>
#include <memory>

class Error;
class FailureTeller;
class QObject;
class RestService;
class SessionCalls;

// Learns what the bank holds after a call's outcome is unknown, by the resolution its request declares, and hands
// the answer to the call's context: to the call's policy (resolved), then to its FailureTeller, which says the
// answer's text and, when the load failed too, offers the check again. The load runs with the entry as its
// context, so that the answer is learned (and the open change's record fed) even after the customer has left the
// screen; only a context that still exists hears it, and only one the customer sees tells it.
class OutcomeResolver
{
public:
    // The answer of a check, for the open change's record, heard before anyone tells it.
    using Learned = std::function<void(OutcomeResolution::Answer answer)>;
    // Whether the context may tell the answer now (false: it waits for the next screen, or another told it).
    using Claim = std::function<bool(const FailureTeller &teller)>;

    explicit OutcomeResolver(SessionCalls &calls);

    // Whether the failure is an unknown outcome that the request's own resolution settles.
    static bool resolves(const RestService &request, const Error &error);
    // Runs the resolution of the request sent at sentAt; learned hears each answer, also of a check run again. The
    // context (none: nobody) says that the check runs, then hears its answer.
    void resolve(const std::shared_ptr<RestService> &sent, const QDateTime &sentAt, QObject *context,
                 const CallPolicy &policy, const Learned &learned, const Claim &claim = {});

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
