#pragma once

#include <functional>

// Waits on the shared client, for tests with screens or without.
class ClientWaits
{
public:
    // Waits until the condition holds, running the event loop; false after the timeout.
    static bool waitFor(const std::function<bool()> &condition, int timeoutMs = 10000);
    // The requests of the client that have not had their outcome yet.
    static int requestsUnderWay();
    // Waits until every request of the client has had its one outcome (its callbacks have run).
    static bool waitForRequestsDone(int timeoutMs = 10000);
    // Waits until nothing more is to come: no request of the client runs and the events already posted have run,
    // starting none. The stand-in's journal then holds all that was sent, and every outcome has been told.
    static bool waitUntilQuiet(int timeoutMs = 10000);
};
