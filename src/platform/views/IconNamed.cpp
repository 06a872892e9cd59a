#include "platform/views/IconNamed.h"

#include "platform/views/ImageNamed.h"

#include <QPixmap>

QIcon iconNamed(const QString &name)
{
    return QIcon(QPixmap::fromImage(imageNamed(name)));
}
