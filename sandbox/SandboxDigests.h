#pragma once

#include <QObject>
#include <QThreadPool>

#include <functional>
#include <utility>

// Runs the digests of passwords and PINs (SandboxSecret, milliseconds each) on threads of its own
// (SandboxLimits::secretCheckers) and hands each result back on the thread that made this, the bank's: on its
// one thread a flood of logins would hold every other client. Work waits its turn in the order it came. Its end
// waits for the work under way; results not yet handed back, and work not yet begun, are dropped.
class SandboxDigests
{
public:
    SandboxDigests();
    ~SandboxDigests();
    SandboxDigests(const SandboxDigests &) = delete;
    SandboxDigests &operator=(const SandboxDigests &) = delete;

    // work runs on a checker's thread with what it was given (copies: nothing of the bank), done with its result
    // later on this one's thread.
    template <typename Work, typename Done>
    void run(Work work, Done done)
    {
        start([this, work = std::move(work), done = std::move(done)] {
            QMetaObject::invokeMethod(
                &m_home, [done, result = work()] { done(result); }, Qt::QueuedConnection);
        });
    }

private:
    void start(std::function<void()> job);

    QObject m_home;     // on the bank's thread; its end drops the results not yet handed back
    QThreadPool m_pool; // ends first, waiting for the work under way
};
