/*
 * Adds query fields to a URL by joining encoded bytes and parsing the result strictly. The
 * overloads differ only in how they escape the fields; an empty input returns before any separator
 * is added.
 */
#include "ui/extensions/UrlAdditions.h"

namespace {

QUrl appended(const QUrl &url, const QByteArray &fields)
{
    // Joined in encoded form, so escapes already in the URL stay as they are.
    const QByteArray text = url.toEncoded();
    return QUrl::fromEncoded(text + (text.contains('?') ? '&' : '?') + fields, QUrl::StrictMode);
}

} // namespace

namespace UrlAdditions {

QUrl urlByAppendingQueryString(const QUrl &url, const QString &queryString)
{
    if (queryString.isEmpty())
        return url;
    // "%" is not among the kept characters, so an escaped "%20" in the text becomes "%2520"; pass
    // it unescaped.
    return appended(url, QUrl::toPercentEncoding(queryString, "!#$&'()*+,/:;=?@[]"));
}

QUrl urlByAppendingQueryStringKey(const QUrl &url, const QVariantMap &fields)
{
    if (fields.isEmpty())
        return url;
    // The map is walked in key order, so the fields come out sorted by key, whatever order they
    // were inserted in.
    QByteArrayList pairs;
    for (auto field = fields.cbegin(); field != fields.cend(); ++field)
        pairs.append(QUrl::toPercentEncoding(field.key()) + '=' + QUrl::toPercentEncoding(field.value().toString()));
    return appended(url, pairs.join('&'));
}

QUrl urlByAppendingQueryStringKey(const QUrl &url, const QString &key, const QVariant &value)
{
    return urlByAppendingQueryStringKey(url, QVariantMap{{key, value}});
}

} // namespace UrlAdditions
