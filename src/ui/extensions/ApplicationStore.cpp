/*
 * Turns a URL template from the settings into a store page and opens it. Both page functions give
 * openPage their own setting, and its result goes through open, which checks the URL before the
 * system gets it.
 */
#include "ui/extensions/ApplicationStore.h"

#include "ui/extensions/ApplicationAdditions.h"

#include <QSettings>
#include <QUrl>

namespace {

bool openPage(const QString &templateSetting, quint32 applicationId)
{
    const QString pageTemplate = QSettings().value(templateSetting).toString();
    if (pageTemplate.isEmpty())
        return false;
    // In strict mode a malformed address makes an invalid URL, which open refuses; tolerant
    // parsing would try to repair it.
    return ApplicationStore::open(QUrl(pageTemplate.arg(applicationId), QUrl::StrictMode));
}

} // namespace

namespace ApplicationStore {

bool open(const QUrl &url)
{
    return url.isValid() && !url.isEmpty() && ApplicationAdditions::validateOpenURL(url);
}

bool openApplicationPageOnStore(quint32 applicationId)
{
    return openPage(productPageTemplateSetting, applicationId);
}

bool openApplicationUpdatePageOnStore(quint32 applicationId)
{
    return openPage(updatePageTemplateSetting, applicationId);
}

} // namespace ApplicationStore
