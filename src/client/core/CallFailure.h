#pragma once

class Error;
class RestService;

// What a call's failure becomes before its caller hears it, by what the request declares and how the call began.
namespace CallFailure {

// A failure that leaves open whether the server executed what it was sent: its answer never came, and nothing
// shows that the request never left (a connection that failed before it was encrypted does).
bool isUnanswered(const Error &error);
// The failure of a success that carried no reply object (ErrorCodes::emptyReply).
Error emptyReply();
// The error the caller hears: an unknown outcome (RestService::OutcomeUnknown)
// for a request unsafe to repeat whose answer never came; "not reachable" (RestService::NotReachable) for a failure
// to connect when no network was reported as the call began.
Error told(const RestService &request, const Error &error, bool startedUnreachable);
// Whether the failure is an unknown outcome that the request's own resolution settles: its check's answer tells it.
bool isSettledByCheck(const RestService &request, const Error &error);
// The failure marked as told by the challenge's screen, which has shown the customer why its answer failed: the
// screen that made the call adds no alert of its own.
Error toldByChallenge(Error error);
bool isToldByChallenge(const Error &error);

} // namespace CallFailure
