#include "support/EventLoopQuiet.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>

bool EventLoopQuiet::waitUntil(const std::function<bool()> &nothingUnderWay, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    int quietRounds = 0;
    while (quietRounds < 2) {
        if (deadline.hasExpired())
            return false;
        // One round: the posted events (and the ones they post), the deletions deferred to now, then whatever
        // else is ready (zero-delay timers, replies).
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        quietRounds = nothingUnderWay() ? quietRounds + 1 : 0;
        if (quietRounds == 0)
            QTest::qWait(5);
    }
    return true;
}
