/*
 * Tests the cheap flag and the caller's own predicates before comparing codes; an unset predicate
 * is skipped, and one match declines the failure.
 */
#include "client/session/CallPolicy.h"

#include "client/core/ErrorCodes.h"
#include "client/session/SessionCalls.h"
#include "platform/Error.h"

bool CallPolicy::Telling::declines(const Error &error) const
{
    return way == SessionCodesOnly || (stillShown && !stillShown()) || (resolvedByScreen && resolvedByScreen(error))
        || error.isNull() || ErrorCodes::cancelled.matches(error) || ErrorCodes::repeatDeclined.matches(error)
        || SessionCalls::isChallengeOutcome(error);
}
