/*
 * Puts the version text together from Qt's application version and a stored setting, and passes
 * URLs to the desktop.
 */
#include "ui/extensions/ApplicationAdditions.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QSettings>
#include <QUrl>

namespace ApplicationAdditions {

bool validateOpenURL(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

QString version()
{
    const QString build = QSettings().value(buildNumberSetting).toString();
    const QString shortVersion = QCoreApplication::applicationVersion();
    // Version "2.1" with build "57" gives "2.1.57"; an unset build reads as empty and leaves
    // "2.1".
    return build.isEmpty() ? shortVersion : shortVersion + QLatin1Char('.') + build;
}

QString versionWithRevision()
{
    return version();
}

} // namespace ApplicationAdditions
