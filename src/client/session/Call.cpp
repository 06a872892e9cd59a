/*
 * Tracks where a call stands: answers from a check are turned into a status, and each real change
 * of status is signalled.
 */
#include "client/session/Call.h"

Call::Call(std::shared_ptr<RestService> request, const CallContext &context, const CallPolicy &policy,
           std::weak_ptr<Session> session, quint64 generation)
    : m_request(std::move(request)),
      m_context(context),
      m_contextKey(context.life()),
      m_policy(policy),
      m_session(std::move(session)),
      m_generation(generation)
{
}

bool Call::isOpen() const
{
    return m_status == Asking || m_status == Sending || m_status == Unknown || m_status == Checking;
}

Call::Status Call::statusOf(OutcomeResolution::Answer answer)
{
    switch (answer) {
    case OutcomeResolution::Done:
        return Made;
    case OutcomeResolution::NotDone:
        return NotMade;
    case OutcomeResolution::Unconfirmed:
        return Unconfirmed;
    // Any other answer ends as CannotTell, which isOpen counts as closed, unlike Unknown.
    default:
        return CannotTell;
    }
}

void Call::setStatus(Status status)
{
    if (m_status == status)
        return;
    // Stored before the signal, so a slot that reads status() sees the new value.
    m_status = status;
    Q_EMIT statusChanged();
}
