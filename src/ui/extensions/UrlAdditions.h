#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

// Query fields appended to a URL: after "?" when it has no query yet, else after "&".
namespace UrlAdditions {

// A ready query text, escaped where a URL cannot hold its characters ("&" and "=" stay delimiters). An empty
// text gives the URL as it is.
QUrl urlByAppendingQueryString(const QUrl &url, const QString &queryString);
// Each key and each value (a value that is not a text as its text form) percent-encoded as one query component,
// so that no key or value can add or change a field. An empty map gives the URL as it is.
QUrl urlByAppendingQueryStringKey(const QUrl &url, const QVariantMap &fields);
QUrl urlByAppendingQueryStringKey(const QUrl &url, const QString &key, const QVariant &value);

} // namespace UrlAdditions
