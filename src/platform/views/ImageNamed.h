#pragma once

#include <QImage>
#include <QString>

// The application's image of that name from resources/images (an SVG drawn at its own size, or a PNG); a name
// given with its extension is taken as it is. A missing name gives a null image. Each image is drawn once, at its
// first call from any thread, and shared after.
QImage imageNamed(const QString &name);
