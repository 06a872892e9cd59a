#include "support/Screenshots.h"

#include "support/PictureCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QWidget>

bool saveRender(const QImage &image, const QString &fileName)
{
    QDir dir(QCoreApplication::applicationDirPath());
    return dir.mkpath(QStringLiteral("shots")) && image.save(dir.filePath(QStringLiteral("shots/") + fileName));
}

bool saveScreenshot(QWidget *widget, const QString &name)
{
    // What was posted to show (an alert the screen base posts) is up first.
    QCoreApplication::processEvents();
    // The picture is saved either way, to be looked at; a fault in it fails the running test, whether or not
    // the caller checks the answer.
    const bool saved = saveRender(widget->grab().toImage(), name + QStringLiteral(".png"));
    const QStringList faults = PictureCheck::faults(widget);
    if (!faults.isEmpty()) {
        const QByteArray report = (name + QStringLiteral(".png: ") + faults.join(u"; ")).toUtf8();
        QTest::qFail(report.constData(), __FILE__, __LINE__);
    }
    return saved && faults.isEmpty();
}
