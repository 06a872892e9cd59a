#pragma once

#include "client/core/OutcomeResolution.h"
#include "client/session/CallContext.h"
#include "client/session/CallPolicy.h"

#include <QDateTime>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class Call;
class Error;
class FailureTeller;
class RestService;
class SessionCalls;

// Learns what the bank holds after a call's outcome is unknown, by the resolution its request declares, and hands
// the answer to the call (its status) and to the check's context: to the call's policy (resolved), then to its
// FailureTeller, which says the
// answer's text and, when the check itself failed, offers it again. The load runs with the entry as its context,
// so that the answer is learned (and the open change's record fed) even after the customer has left the screen;
// only a context that still exists hears it, and only one the customer sees tells it. A check is a load with a
// timeout of its own, shorter than a send's: it reads one list, and the customer waits behind it for the answer
// of a send that already waited its whole timeout.
class OutcomeResolver
{
public:
    // The answer of a check and the string table's key of the text that tells it, for the open change's record,
    // heard before anyone tells it.
    using Learned = std::function<void(OutcomeResolution::Answer answer, const QString &textKey)>;
    // Whether the context may tell the answer now (false: it waits for the screen in front, or another told it).
    using Claim = std::function<bool(const FailureTeller &teller)>;

    // A third of a send's (Quillon::timeoutMilliseconds): a read of one page that a bank answers in a few seconds
    // when it answers at all, while a change may wait on the bank's own systems.
    static constexpr int checkTimeoutMilliseconds = 20'000;

    explicit OutcomeResolver(SessionCalls &calls);

    // Runs the resolution of the call's request sent at the moment (the device's clock and the bank's as it stood at
    // the send), handing its load and their reading that moment; learned hears each answer, also of a check run
    // again. The context (none: nobody) says that the check runs, then hears its answer. The call takes the answer
    // as its status, unless it is still asking: the check is then an earlier identical change's, and its answer
    // goes into the question.
    void resolve(const std::shared_ptr<Call> &call, const OutcomeResolution::Sending &sending,
                 const CallContext &context, const Learned &learned, const Claim &claim = {});

private:
    struct Check;
    // An answer and the text that tells it.
    struct Heard
    {
        OutcomeResolution::Answer answer;
        QString textKey;
        QVariant loaded;
    };

    void run(const std::shared_ptr<Check> &check);
    // Reads the stage's load; before: the answer of the stage whose request's effect may wait in this one instead.
    void load(const std::shared_ptr<Check> &check, const OutcomeResolution *stage, const std::optional<Heard> &before);
    void heard(const std::shared_ptr<Check> &check, const OutcomeResolution *stage, OutcomeResolution::Answer answer,
               const QVariant &loaded, const std::optional<Heard> &before);
    void answer(const std::shared_ptr<Check> &check, const Heard &heard);
    // The moment the check's request was sent, on both clocks, and the bank's moment of the check.
    OutcomeResolution::Sending sending(const Check &check) const;
    // A DELETE whose record the bank no longer knows is done.
    static bool isGone(const RestService &sent, const Error &error);
    // The bank refused the load with a code of its own, which ends no session.
    static bool isRefusal(const Error &error);

    SessionCalls &m_calls;
};
