#pragma once

#include <QHash>
#include <QList>
#include <QString>

class QJsonObject;
struct SandboxFields;
struct SandboxPart;

// The longest texts the bank takes from a customer, in characters (code points, so that an emoji counts once):
// what a bank's own systems carry, so that no request, and no challenged request held until it is answered,
// makes the server keep more. A name is 70 (an ISO 20022 name), an e-mail address 254 (the longest that SMTP
// delivers), a phone number 20 (an E.164 number of 15 digits with its "+" and spaces); a transfer's description
// and a note are remittance information (140, as in ISO 20022 and SWIFT), a request's comments 500, a message's
// subject 100 and its text 4000 (a letter of a page or two). Any other field is 255 characters, the common
// length of a bank's text columns (SandboxLimits::maxTextLength).
namespace SandboxTextLimits {

// The longest text the field takes.
qsizetype limit(const QString &key);

// The text of percent-encoded UTF-8 (a path's segment, a query's or a form's key or value). Each byte that is not
// part of valid UTF-8 becomes a lone surrogate (U+DC80 to U+DCFF), which problem() refuses as it refuses one sent
// in a JSON body, so that such a text is refused rather than stored with U+FFFD in place of what was sent.
QString fromPercentEncoding(const QByteArray &encoded);

// Why the fields cannot be taken: the first text, at any depth, over its limit or holding a character no
// text of a bank holds (NUL and other control characters, direction overrides that make a text read other than
// it is stored, noncharacters and lone surrogates; outside a message's text or comments, also line breaks of any
// kind, zero-width and directional marks and the byte-order mark); empty when none is.
QString problem(const QJsonObject &fields);
// The same for every pair of a form or query, a key that comes more than once included.
QString problem(const SandboxFields &fields);
// The same for the file names of uploaded parts, as the field "fileName".
QString problem(const QList<SandboxPart> &parts);
// The same for the path's placeholders, each as the field of its name (the reference of
// "payments/emis/reference/{reference}/...").
QString problem(const QHash<QString, QString> &placeholders);

} // namespace SandboxTextLimits
