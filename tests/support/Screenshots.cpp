#include "support/Screenshots.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

bool saveRender(const QImage &image, const QString &fileName)
{
    QDir dir(QCoreApplication::applicationDirPath());
    return dir.mkpath(QStringLiteral("shots")) && image.save(dir.filePath(QStringLiteral("shots/") + fileName));
}

bool saveScreenshot(QWidget *widget, const QString &name)
{
    return saveRender(widget->grab().toImage(), name + QStringLiteral(".png"));
}
