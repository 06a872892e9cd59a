#include "features/accounts/screens/ContactUrls.h"

#include "ui/controls/ContactMailObj.h"

#include <QRegularExpression>

namespace {

// The scheme's URL of the one path; invalid without a path.
QUrl contactUrl(const QString &scheme, const QString &path)
{
    if (path.isEmpty())
        return {};
    QUrl url;
    url.setScheme(scheme);
    url.setPath(path);
    return url;
}

} // namespace

QUrl ContactUrls::mail(const QString &address)
{
    // Narrower than what the app accepts as typed: a comma, "?" or "&" would add recipients or headers.
    static const QRegularExpression plain(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9._+-]+@([A-Za-z0-9-]+\\.)+[A-Za-z]{2,}")));
    const QString trimmed = address.trimmed();
    return contactUrl(QStringLiteral("mailto"), plain.match(trimmed).hasMatch() ? trimmed : QString());
}

QUrl ContactUrls::phone(const QString &number)
{
    return contactUrl(QStringLiteral("tel"), ContactMailObj::sendable(1, number));
}

QUrl ContactUrls::directions(const QString &address)
{
    const QString trimmed = address.simplified();
    if (trimmed.isEmpty())
        return {};
    // Every character but the unreserved ones encoded: "&", "#" or "+" in the address stay part of it.
    QUrl url(QStringLiteral("https://www.openstreetmap.org/search"));
    url.setQuery(QStringLiteral("query=") + QString::fromLatin1(QUrl::toPercentEncoding(trimmed)), QUrl::StrictMode);
    return url;
}
