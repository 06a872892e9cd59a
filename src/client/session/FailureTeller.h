#pragma once

#include "client/session/CallPolicy.h"

class Error;

// What a call's context does to tell its failure: the screen base implements it. The entry (SessionCalls) has
// already left out a session-ending code that the session's end tells, and what the telling declines. A context
// that does not adopt it tells nothing.
class FailureTeller
{
public:
    virtual ~FailureTeller();

    virtual void tellFailure(const Error &error, const CallPolicy::Telling &telling) = 0;
    // The answer of the check after an unknown outcome, in the text of the string-table key; checkAgain, given
    // when the check failed too, runs it again.
    virtual void tellResolution(const QString &textKey, OutcomeResolution::Answer answer,
                                const std::function<void()> &checkAgain) = 0;
};
