#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QImage>

// Saves a rendered image under the build tree (renders/ beside the test) for a person to look at.
inline bool saveRender(const QImage &image, const QString &name)
{
    QDir dir(QCoreApplication::applicationDirPath());
    return dir.mkpath(QStringLiteral("renders")) && image.save(dir.filePath(QStringLiteral("renders/") + name));
}
