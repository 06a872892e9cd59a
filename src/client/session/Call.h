#pragma once

#include "client/core/OutcomeResolution.h"
#include "client/core/RestService.h"
#include "client/session/CallContext.h"
#include "client/session/CallPolicy.h"

#include <QObject>
#include <memory>

class Session;

// One call from the moment it is made to its outcome and the telling of it: its request, context and policy, its one
// send time and its status. The entry (SessionCalls) makes it and alone changes it; the loader and the screens read
// it, so a screen's send is locked exactly while its call is open and no flag of a screen outlives an answer.
class Call : public QObject
{
    Q_OBJECT

public:
    enum Status {
        Asking,     // an identical change is open: the bank's records and then the customer are asked first
        Sending,    // on its way
        Answered,   // the bank answered it
        Refused,    // the bank refused it, it certainly never left, or the customer declined it as a repeat
        Unknown,    // its answer was lost and no check tells it
        Checking,   // its answer was lost: the bank's records are read
        Made,       // the bank's records say it was made
        NotMade,    // the bank's records say it was not made
        CannotTell, // the bank's records cannot tell it from another change
        Unconfirmed // the records could not be read
    };

    Call(std::shared_ptr<RestService> request, const CallContext &context, const CallPolicy &policy,
         std::weak_ptr<Session> session, quint64 generation);

    Status status() const { return m_status; }
    // Whether it still runs or its outcome is being learned: its screen sends nothing more meanwhile. An outcome
    // that no check can tell stays open, as sending it again could make it twice.
    bool isOpen() const;
    // Whether its answer (a failure, or a check's) has been told to the customer.
    bool isTold() const { return m_told; }
    // The one send time: on the device's clock and on the bank's as it stood then.
    const OutcomeResolution::Sending &sent() const { return m_sent; }
    const RestService &request() const { return *m_request; }

    // The status a check's answer leaves a call in.
    static Status statusOf(OutcomeResolution::Answer answer);

Q_SIGNALS:
    void statusChanged();

private:
    friend class SessionCalls;
    friend class OutcomeResolver;
    friend class RunningCalls;

    void setStatus(Status status);

    std::shared_ptr<RestService> m_request;
    CallContext m_context;
    // The context as it was when the call was made, for the running calls' table once the context has gone.
    const QObject *m_contextKey;
    CallPolicy m_policy;
    // The session it is sent in (none before a login) and the entry's generation then.
    std::weak_ptr<Session> m_session;
    quint64 m_generation;
    RestService::ResponseSuccess m_success;
    RestService::ResponseFailure m_failure;
    OutcomeResolution::Sending m_sent{};
    // Its record while it is an open change; 0 for a call that is not one.
    quint64 m_change = 0;
    Status m_status = Sending;
    bool m_told = false;
};
