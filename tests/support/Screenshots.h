#pragma once

#include <QString>

class QColor;
class QImage;
class QWidget;

// Pictures for a person to look at, written under the build tree (shots/ beside the test program) when the
// environment asks for them (NORVIK_TEST_SHOTS=1): encoding them costs more than most tests' own work, and a run
// that nobody looks at needs none of them.
// Writes the image as shots/<fileName> when pictures are asked for; false when that failed or the image is null.
bool saveRender(const QImage &image, const QString &fileName);
// What a widget shows, as shots/<name>.png (saveRender). A fault PictureCheck finds in it fails the running test;
// false when the picture was not saved or shows a fault.
bool saveScreenshot(QWidget *widget, const QString &name);
// The picture the last saveScreenshot took, when it was under that name; null otherwise.
QImage savedScreenshot(const QString &name);
// Whether some pixel is nearly the colour (antialiased edges are not).
bool showsColor(const QImage &image, const QColor &color);
