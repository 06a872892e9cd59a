#pragma once

#include "sandbox/SandboxRequest.h"

#include <QHash>
#include <QString>
#include <QThreadPool>

#include <deque>
#include <functional>
#include <mutex>

// Reads the pictures that requests' parts declare (SandboxPicture::read) on threads of its own
// (SandboxLimits::pictureReaders), before the bank's route sees them: decoding a picture takes tens of
// milliseconds, which on the bank's one thread every other client would wait behind. Each owner (a customer) has
// at most SandboxLimits::pictureReadingsPerCustomer readings under way; his others wait their turn behind other
// customers', so that one customer's pictures cannot hold another's. Its end waits for the readings under way,
// whose done still runs; those still waiting are dropped.
class SandboxPictureReader
{
public:
    using Done = std::function<void(SandboxRequest request)>;

    SandboxPictureReader();
    ~SandboxPictureReader();

    // Whether any of the request's parts declares a picture that read() would read.
    static bool declaresPictures(const SandboxRequest &request);
    // Hands the request to done on a reader's thread once its pictures are read. Any thread.
    void read(const QString &owner, SandboxRequest request, Done done);

private:
    struct Reading
    {
        SandboxRequest request;
        Done done;
    };

    // Under m_mutex: the reading goes to the readers' queue.
    void start(const QString &owner, Reading reading);
    // On a reader's thread: the owner's next reading, if one waits, takes the place of the one just done.
    void finish(const QString &owner);

    std::mutex m_mutex;
    QHash<QString, int> m_underWay;                // by owner; under m_mutex
    QHash<QString, std::deque<Reading>> m_waiting; // by owner; under m_mutex
    bool m_ending = false;                         // under m_mutex
    QThreadPool m_pool;
};
