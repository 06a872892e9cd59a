#include "sandbox/SandboxPictureReader.h"

#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxPicture.h"

#include <algorithm>

SandboxPictureReader::SandboxPictureReader()
{
    m_pool.setMaxThreadCount(SandboxLimits::pictureReaders);
}

void SandboxPictureReader::read(SandboxRequest request, Done done)
{
    if (std::none_of(request.parts.cbegin(), request.parts.cend(), SandboxPicture::declaresPicture))
        return done(std::move(request));
    m_pool.start([request = std::move(request), done = std::move(done)]() mutable {
        for (SandboxPart &part : request.parts)
            SandboxPicture::read(part);
        done(std::move(request));
    });
}
