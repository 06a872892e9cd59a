/*
 * Polls the shared client while the event loop runs, taking its direct DataTask children as the
 * requests under way. waitForRequestsDone ends at the first zero count, whereas waitUntilQuiet
 * needs quiet rounds in a row.
 */
#include "support/ClientWaits.h"

#include "client/core/Quillon.h"
#include "platform/http/DataTask.h"
#include "support/EventLoopQuiet.h"

#include <QDeadlineTimer>
#include <QTest>

bool ClientWaits::waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // timeout of 0.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(5);
    }
    return true;
}

int ClientWaits::requestsUnderWay()
{
    return int(Quillon::sharedClient()->findChildren<DataTask *>(Qt::FindDirectChildrenOnly).size());
}

bool ClientWaits::waitForRequestsDone(int timeoutMs)
{
    return waitFor([] { return requestsUnderWay() == 0; }, timeoutMs);
}

bool ClientWaits::waitUntilQuiet(int timeoutMs)
{
    return EventLoopQuiet::waitUntil([] { return requestsUnderWay() == 0; }, timeoutMs);
}
