#pragma once

#include <QString>
#include <QtGlobal>

class QUrl;

// The application's pages on an application store, from URL templates in the settings ("%1" stands for the
// application's number). This platform has no store of its own: without a template nothing opens.
namespace ApplicationStore {

inline const QString productPageTemplateSetting = QStringLiteral("storeProductPageTemplate");
inline const QString updatePageTemplateSetting = QStringLiteral("storeUpdatePageTemplate");

// False for an empty URL or one the system cannot open.
bool open(const QUrl &url);
bool openApplicationPageOnStore(quint32 applicationId);
bool openApplicationUpdatePageOnStore(quint32 applicationId);

} // namespace ApplicationStore
