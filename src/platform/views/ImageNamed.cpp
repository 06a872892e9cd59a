#include "platform/views/ImageNamed.h"

#include <QFile>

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
    const QString base = QStringLiteral(":/images/") + name;
    for (const QString &path : {base + QStringLiteral(".svg"), base + QStringLiteral(".png"), base}) {
        if (QFile::exists(path))
            return QImage(path);
    }
    return {};
}
