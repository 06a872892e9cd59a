#pragma once

#include "platform/Decimal.h"

#include <QString>

#include <optional>

class QDate;
class QDateTime;
struct SandboxRequest;

// Amounts and counts as requests carry them, read strictly: the stand-in refuses what a real bank would not book.
namespace SandboxAmounts {

// The whole text one number of at most 12 integer digits, optionally "." or "," and one or two decimals, more
// than zero ("1234.5", "1234,50"); null for anything else: a sign, a space, "12.", ".5", "1e3", "1,000".
std::optional<Decimal> parse(const QString &text);
// The body field as parse() reads it: a form field, or a JSON text (a JSON number is refused: amounts travel as
// text, which keeps every digit).
std::optional<Decimal> field(const SandboxRequest &request, const QString &key);
// Why the text is no amount, in the customer's words: none given (empty), not written in parse()'s form, or not
// above zero; empty when parse() reads it.
QString problem(const QString &text);
// The same for the body field as field() reads it; any JSON value but a text is not written in that form.
QString problem(const SandboxRequest &request, const QString &key);
// A count of the body: digits only as a form field or JSON text, or a whole JSON number; from 1 to maximum.
std::optional<int> count(const SandboxRequest &request, const QString &key, int maximum);
// Whole cents as an amount: a product with a cent, which costs a fraction of a division by 100 (the demo data draws
// thousands of amounts at every start).
Decimal fromCents(qint64 cents);
// An amount as the bank's messages write it for a customer: "1.250,50".
QString messageText(const Decimal &amount);
// A day, and a day with its time, as the bank's messages write them for a customer, in the app's form:
// "15-12-26", "15-12-26 10:30".
QString messageDate(const QDate &day);
QString messageDateTime(const QDateTime &date);

} // namespace SandboxAmounts
