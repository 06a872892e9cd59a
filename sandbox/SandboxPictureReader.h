#pragma once

#include "sandbox/SandboxRequest.h"

#include <QThreadPool>

#include <functional>

// Reads the pictures that requests' parts declare (SandboxPicture::read) on threads of its own
// (SandboxLimits::pictureReaders), before the bank sees the requests: decoding a picture takes tens of
// milliseconds, which on the bank's one thread every other client would wait behind. Its end waits for the
// readings under way, whose done still runs.
class SandboxPictureReader
{
public:
    using Done = std::function<void(SandboxRequest request)>;

    SandboxPictureReader();

    // Hands the request to done, at once when none of its parts declares a picture, otherwise on a reader's
    // thread once they are read. Any thread.
    void read(SandboxRequest request, Done done);

private:
    QThreadPool m_pool;
};
