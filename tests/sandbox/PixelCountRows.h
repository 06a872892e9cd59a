#pragma once

#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxPicture.h"

#include <QTest>

// The rows of a test of the pixels a picture route takes: the picture sent ("picture") and the status that
// answers it ("status").
inline void addPixelCountRows()
{
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<int>("status");
    const int width = 2000;
    const int height = int(SandboxLimits::maxPicturePixels / width);
    QTest::newRow("at the count") << SandboxPicture::png(QSize(width, height)) << 200;
    QTest::newRow("a row more") << SandboxPicture::png(QSize(width, height + 1)) << 400;
    // The header decides: what follows it is never read.
    QTest::newRow("a header over the count, the rest cut off")
        << SandboxPicture::png(QSize(width, height + 1)).left(64) << 400;
}
