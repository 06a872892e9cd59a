#include "sandbox/SandboxPictureReader.h"

#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxPicture.h"

#include <algorithm>

SandboxPictureReader::SandboxPictureReader()
{
    m_pool.setMaxThreadCount(SandboxLimits::pictureReaders);
}

SandboxPictureReader::~SandboxPictureReader()
{
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
        m_waiting.clear();
    }
    m_pool.waitForDone();
}

bool SandboxPictureReader::declaresPictures(const SandboxRequest &request)
{
    return std::any_of(request.parts.cbegin(), request.parts.cend(), SandboxPicture::declaresPicture);
}

void SandboxPictureReader::read(const QString &owner, SandboxRequest request, Done done)
{
    const std::lock_guard lock(m_mutex);
    if (m_ending)
        return;
    if (m_underWay.value(owner) >= SandboxLimits::pictureReadingsPerCustomer) {
        m_waiting[owner].push_back({std::move(request), std::move(done)});
        return;
    }
    ++m_underWay[owner];
    start(owner, {std::move(request), std::move(done)});
}

void SandboxPictureReader::start(const QString &owner, Reading reading)
{
    m_pool.start([this, owner, reading = std::move(reading)]() mutable {
        for (SandboxPart &part : reading.request.parts)
            SandboxPicture::read(part);
        reading.done(std::move(reading.request));
        finish(owner);
    });
}

void SandboxPictureReader::finish(const QString &owner)
{
    const std::lock_guard lock(m_mutex);
    const auto waiting = m_waiting.find(owner);
    if (waiting == m_waiting.end() || m_ending) {
        if (--m_underWay[owner] == 0)
            m_underWay.remove(owner);
        return;
    }
    Reading next = std::move(waiting->front());
    waiting->pop_front();
    if (waiting->empty())
        m_waiting.erase(waiting);
    // At the end of the queue, behind the readings of other owners that came meanwhile.
    start(owner, std::move(next));
}
