#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

// Saves what a widget shows as a PNG under the build tree (tests/.../shots) for a person to look at.
inline bool saveScreenshot(QWidget *widget, const QString &name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/shots");
    QDir().mkpath(dir);
    return widget->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}
