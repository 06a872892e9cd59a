#pragma once

#include "client/session/CallPolicy.h"

#include <QDateTime>

class Error;

// What a call's context does to tell its failure: the screen base implements it. The entry (SessionCalls) has
// already left out a session-ending code that the session's end tells, and what the telling declines. A context
// that does not adopt it tells nothing, and no change is sent again through it while an identical one is open.
class FailureTeller
{
public:
    virtual ~FailureTeller();

    virtual void tellFailure(const Error &error, const CallPolicy::Telling &telling) = 0;
    // The answer of the check after an unknown outcome, in the text of the string-table key; checkAgain, given
    // when the check failed too, runs it again.
    virtual void tellResolution(const QString &textKey, OutcomeResolution::Answer answer,
                                const std::function<void()> &checkAgain) = 0;
    // The answer of a check whose context the customer has left, told where they are now (SessionCalls::tellUntold);
    // checkAgain as tellResolution's. By default as tellResolution.
    virtual void tellUntoldResolution(const QString &textKey, OutcomeResolution::Answer answer,
                                      const std::function<void()> &checkAgain)
    {
        tellResolution(textKey, answer, checkAgain);
    }
    // Whether the customer sees the context now: an answer that comes while it is hidden or gone goes to the
    // screen in front.
    virtual bool showsNow() const { return true; }
    // The check after an unknown outcome has begun; the context says so, in the key's text, until its answer.
    virtual void tellChecking(const QString &textKey) { Q_UNUSED(textKey); }
    // The check begun has ended with nothing to tell here: what it learned goes into the repeat question, or the
    // change is sent.
    virtual void checked() {}
    // A change identical to the one about to be sent is still open (sent then, on the bank's clock where it was
    // known; what the bank said of it in the key's text): whether to send another, on the button of the key's text
    // ("Fazer outro", "Fazer outra" by the change); nothing is sent unless the answer is true.
    virtual void askRepeat(const QString &textKey, const QString &buttonKey, const QDateTime &sentAt,
                           const std::function<void(bool)> &answer)
    {
        Q_UNUSED(textKey);
        Q_UNUSED(buttonKey);
        Q_UNUSED(sentAt);
        answer(false);
    }
};
