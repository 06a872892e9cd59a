#pragma once

#include <QString>

class QUrl;

// The application's version and opening URLs in the system's handler.
namespace ApplicationAdditions {

// The setting that holds the build number.
inline const QString buildNumberSetting = QStringLiteral("buildNumber");

// Opens the URL when the system has a handler for it; answers whether it could.
bool validateOpenURL(const QUrl &url);
// "version.build", the application's version and the build number setting; the version alone without one.
QString version();
// This platform has no revision number: the same as version().
QString versionWithRevision();

} // namespace ApplicationAdditions
