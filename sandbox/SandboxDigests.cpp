/*
 * Runs digest jobs on a private thread pool, dropping queued ones and awaiting running ones at
 * destruction.
 */
#include "sandbox/SandboxDigests.h"

#include "sandbox/SandboxLimits.h"

SandboxDigests::SandboxDigests()
{
    m_pool.setMaxThreadCount(SandboxLimits::secretCheckers);
}

SandboxDigests::~SandboxDigests()
{
    m_pool.clear();
    m_pool.waitForDone();
}

void SandboxDigests::start(std::function<void()> job)
{
    m_pool.start(std::move(job));
}
