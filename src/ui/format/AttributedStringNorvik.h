#pragma once

#include <QString>

class AttributedString;
class BankAccountWrapper;
class Decimal;

// Coloured amounts and account texts of lists and detail screens.
namespace AttributedStringNorvik {

// The localized "ACCOUNT.MANAGER.PLACEHOLDER" in gray, small; a line break; the branch's manager in brand green,
// "-" without one.
AttributedString buildAttribStringForManagerOfAccount(const BankAccountWrapper &account);
// The same with "ACCOUNT.DEPENDENCY.PLACEHOLDER" and the branch's short name.
AttributedString buildAttribStringForDependencyOfAccount(const BankAccountWrapper &account);
// The description in black; a line break; "number (currency)" in brand green.
AttributedString buildAttribStringForAccountDescription(const BankAccountWrapper &account);

// The money text with its direction, "+ " (the plus in brand green, zero too) or "- " (the minus in red). An
// amount that is not a number shows as "-" alone.
AttributedString formatBalanceFromAccount(const BankAccountWrapper &account);
// The same for a value, with the currency when one is given.
AttributedString formatValueString(const Decimal &value, const QString &withCurrency = QString());

} // namespace AttributedStringNorvik
