#pragma once

#include <functional>

// Waiting for the moment nothing more is to come, instead of a fixed wait: what is under way has ended and the
// events already posted, with those they post in turn, have run, so that whatever an outcome set off (another
// request, an alert, a deferred deletion) has happened.
namespace EventLoopQuiet {

// Runs the event loop until nothingUnderWay() holds after two rounds of it in a row (what the first round ran
// started nothing that the second found); false after the timeout.
bool waitUntil(const std::function<bool()> &nothingUnderWay, int timeoutMs = 10000);

} // namespace EventLoopQuiet
