#include "support/Screenshots.h"

#include "support/PictureCheck.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QWidget>

namespace {

QString shotPath(const QString &fileName)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("shots/") + fileName);
}

bool shotsAskedFor()
{
    static const bool asked = qEnvironmentVariableIntValue("NORVIK_TEST_SHOTS") != 0;
    return asked;
}

// The last picture saveScreenshot took, which the test may read back whether or not it was written.
struct LastShot
{
    QString name;
    QImage image;
};

LastShot &lastShot()
{
    static LastShot shot;
    return shot;
}

} // namespace

bool saveRender(const QImage &image, const QString &fileName)
{
    if (image.isNull())
        return false;
    if (!shotsAskedFor())
        return true;
    return QDir(QCoreApplication::applicationDirPath()).mkpath(QStringLiteral("shots"))
        && image.save(shotPath(fileName));
}

bool saveScreenshot(QWidget *widget, const QString &name)
{
    // What was posted to show (an alert the screen base posts) is up first.
    QCoreApplication::processEvents();
    // The picture is taken either way, to be read back or looked at; a fault in it fails the running test, whether
    // or not the caller checks the answer.
    lastShot() = {name, widget->grab().toImage()};
    const bool saved = saveRender(lastShot().image, name + QStringLiteral(".png"));
    const QStringList faults = PictureCheck::faults(widget);
    if (!faults.isEmpty()) {
        const QByteArray report = (name + QStringLiteral(".png: ") + faults.join(u"; ")).toUtf8();
        QTest::qFail(report.constData(), __FILE__, __LINE__);
    }
    return saved && faults.isEmpty();
}

QImage savedScreenshot(const QString &name)
{
    return lastShot().name == name ? lastShot().image : QImage();
}

bool showsColor(const QImage &image, const QColor &color)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (qAbs(pixel.red() - color.red()) + qAbs(pixel.green() - color.green())
                    + qAbs(pixel.blue() - color.blue())
                < 60)
                return true;
        }
    }
    return false;
}
