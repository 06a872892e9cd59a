#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <utility>

// The movement filters' code tables, and copying a dictionary with one more entry.
namespace DictionaryNorvik {

// Localized name and code, in code order (the order the filter pickers show).
using CodeTable = QList<std::pair<QString, int>>;

// All, phone banking, cheque, credit, debit, internet, Multicaixa, direct debit, internal and interbank transfer.
CodeTable dictionaryForMovementType();
// Both, debit, credit.
CodeTable dictionaryForMovementTransferType();

// A copy of the dictionary with the key set to the object; the dictionary itself is left as it was.
QVariantMap addObject(const QVariantMap &dictionary, const QVariant &object, const QString &forKey);

} // namespace DictionaryNorvik
