#include "platform/views/ImageNamed.h"

#include <QFile>
#include <QHash>
#include <QMutex>

namespace {

QImage decoded(const QString &name)
{
    const QString base = QStringLiteral(":/images/") + name;
    for (const QString &path : {base + QStringLiteral(".svg"), base + QStringLiteral(".png"), base}) {
        if (QFile::exists(path))
            return QImage(path);
    }
    return {};
}

} // namespace

QImage imageNamed(const QString &name)
{
    // The images are compiled into a static library, whose resources are not registered on their own.
    static const bool registered = [] {
        Q_INIT_RESOURCE(images);
        return true;
    }();
    Q_UNUSED(registered);
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return {};
    // Each is drawn once and shared: screens show the same small icons again and again. One lock, so that a thread
    // asking for an image that another is drawing (the start-up's worker) waits for it rather than drawing it too.
    static QMutex lock;
    static QHash<QString, QImage> images;
    const QMutexLocker locked(&lock);
    auto found = images.constFind(name);
    if (found == images.constEnd())
        found = images.insert(name, decoded(name));
    return *found;
}
