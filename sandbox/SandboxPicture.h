#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

// Pictures that the stand-in bank serves (profile photos, card images). Needs a QGuiApplication.
namespace SandboxPicture {

// A PNG of the size asked: a plain background with the label in its middle.
QByteArray png(QSize size, const QString &label = {});

} // namespace SandboxPicture
