/*
 * Moves picture decoding onto a thread pool while sharing the threads out among owners. A request
 * either starts at once or waits in its owner's queue; when a reading ends, finish() hands its
 * place to that owner's next one. The counts, queues and ending flag are shared between threads
 * and guarded by one mutex, which is not held while pictures are decoded or done runs.
 */
#include "sandbox/SandboxPictureReader.h"

#include "sandbox/SandboxDeparture.h"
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
    // Waits without the lock, because the readings still running need it in finish() and would
    // otherwise never end.
    m_pool.waitForDone();
}

bool SandboxPictureReader::declaresPictures(const SandboxRequest &request, const QByteArrayList &formats)
{
    return std::any_of(request.parts.cbegin(), request.parts.cend(),
                       [&formats](const SandboxPart &part) { return SandboxPicture::declaresPicture(part, formats); });
}

bool SandboxPictureReader::read(const QString &owner, const QByteArrayList &formats, SandboxRequest &&request,
                                Done done)
{
    // Both are taken before the request is moved from below.
    const qint64 bytes = request.bytes();
    const std::shared_ptr<SandboxDeparture> departure = request.departure;
    quint64 id = 0;
    {
        const std::lock_guard lock(m_mutex);
        // Once the end has begun, the answer is true although done will not be called.
        if (m_ending)
            return true;
        // Looking up a new owner inserts a zero count, which a refusal has to remove again so that
        // no idle owner stays in the table.
        qint64 &held = m_bytes[owner];
        if (held + bytes > SandboxLimits::maxPictureBytesPerCustomer) {
            if (held == 0)
                m_bytes.remove(owner);
            return false;
        }
        held += bytes;
        Reading reading{std::move(request), formats, std::move(done), bytes, ++m_lastId};
        if (m_underWay.value(owner) < SandboxLimits::pictureReadingsPerCustomer) {
            ++m_underWay[owner];
            start(owner, std::move(reading));
            return true;
        }
        id = reading.id;
        m_waiting[owner].push_back(std::move(reading));
    }
    // Outside the lock: a client gone already has its request dropped at once, which takes the lock.
    if (departure)
        departure->watch([this, owner, id] { drop(owner, id); });
    return true;
}

void SandboxPictureReader::start(const QString &owner, Reading reading)
{
    m_pool.start([this, owner, reading = std::move(reading)]() mutable {
        for (SandboxPart &part : reading.request.parts)
            SandboxPicture::read(part, reading.formats);
        const qint64 bytes = reading.bytes;
        // Comes before finish(), so the request's bytes count against its owner until done
        // returns.
        reading.done(std::move(reading.request));
        finish(owner, bytes);
    });
}

void SandboxPictureReader::finish(const QString &owner, qint64 bytes)
{
    const std::lock_guard lock(m_mutex);
    giveBack(owner, bytes);
    const auto waiting = m_waiting.find(owner);
    if (waiting == m_waiting.end() || m_ending) {
        // With nothing waiting, the place is given up. Otherwise the count stays as it is, since
        // the next reading takes over the same place.
        if (--m_underWay[owner] == 0)
            m_underWay.remove(owner);
        return;
    }
    Reading next = std::move(waiting->front());
    waiting->pop_front();
    if (waiting->empty())
        m_waiting.erase(waiting);
    // Under way: its client's leaving no longer drops it.
    if (next.request.departure)
        next.request.departure->watch({});
    // At the end of the queue, behind the readings of other owners that came meanwhile.
    start(owner, std::move(next));
}

void SandboxPictureReader::drop(const QString &owner, quint64 id)
{
    const std::lock_guard lock(m_mutex);
    const auto waiting = m_waiting.find(owner);
    if (waiting == m_waiting.end())
        return;
    const auto reading =
        std::find_if(waiting->begin(), waiting->end(), [id](const Reading &reading) { return reading.id == id; });
    // The reading may have started before its client left; its bytes are then given back by
    // finish(), not here.
    if (reading == waiting->end())
        return;
    giveBack(owner, reading->bytes);
    waiting->erase(reading);
    if (waiting->empty())
        m_waiting.erase(waiting);
}

// Each reading's bytes, added once in read(), must come off once: in finish() if it ran, in drop()
// if it did not.
void SandboxPictureReader::giveBack(const QString &owner, qint64 bytes)
{
    const auto held = m_bytes.find(owner);
    held.value() -= bytes;
    if (held.value() == 0)
        m_bytes.remove(owner);
}
