#pragma once

#include <QString>

class QJsonObject;

// The longest free texts the bank takes from a customer, in characters: what a bank's own systems carry, so
// that no request, and no challenged request held until it is answered, makes the server keep more. A
// transfer's description and a note are remittance information (140, as in ISO 20022 and SWIFT), a name
// 70 (an ISO 20022 name), a request's comments 500, a message's subject 100 and its text 4000 (a letter
// of a page or two).
namespace SandboxTextLimits {

// The longest form or JSON body taken: its fields, whatever their names, fit well within it.
constexpr qsizetype maxBodyBytes = 256 * 1024;

// Why the body's fields cannot be taken: the first free text, at any depth, over its limit; empty when none is.
QString problem(const QJsonObject &fields);

} // namespace SandboxTextLimits
