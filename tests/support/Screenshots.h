#pragma once

#include <QString>

class QColor;
class QImage;
class QWidget;

// Pictures for a person to look at, saved under the build tree (shots/ beside the test program).
bool saveRender(const QImage &image, const QString &fileName);
// What a widget shows, as shots/<name>.png. A fault PictureCheck finds in it fails the running test; false when
// the picture was not saved or shows a fault.
bool saveScreenshot(QWidget *widget, const QString &name);
// The picture saveScreenshot saved under that name; null when there is none.
QImage savedScreenshot(const QString &name);
// Whether some pixel is nearly the colour (antialiased edges are not).
bool showsColor(const QImage &image, const QColor &color);
