#pragma once

#include <QUrl>

// The links that hand a contact detail to the desktop's own handlers (mail, phone, the browser's maps). Each is
// built from the bank's text as data, never spliced into a URL: an invalid QUrl when the text is not a plain
// address or number, so that nothing is offered for it.
namespace ContactUrls {

// "mailto:" with the one address, only for a plain address (no second recipient, header or query).
QUrl mail(const QString &address);
// "tel:" with the number without blanks, only for a phone number ("+" and 9 to 15 digits).
QUrl phone(const QString &number);
// A map search for the postal address over https.
QUrl directions(const QString &address);

} // namespace ContactUrls
