/*
 * Builds the movement filters' code tables from lists of text keys, where a key's place in the
 * list is its code, and copies a dictionary to add an entry.
 */
#include "ui/format/DictionaryNorvik.h"

#include "platform/NVLocalized.h"

#include <initializer_list>

namespace {

// Texts are looked up anew on each call.
DictionaryNorvik::CodeTable localizedTable(std::initializer_list<const char *> keys)
{
    DictionaryNorvik::CodeTable table;
    int code = 0;
    // Codes count up from 0, so moving or inserting a key renumbers those after it: "CHECK", third
    // in the movement list, gets 2.
    for (const char *key : keys)
        table.append({NVLocalized(key), code++});
    return table;
}

} // namespace

namespace DictionaryNorvik {

CodeTable dictionaryForMovementType()
{
    return localizedTable({"ALL_M", "PHONE_BANKING", "CHECK", "CREDIT", "DEBIT", "INTERNET", "MULTICAIXA",
                           "DIRECT_DEBIT_SYSTEM", "INTERNAL_TRANSFER", "INTERBANKING_TRANSFER"});
}

CodeTable dictionaryForMovementTransferType()
{
    return localizedTable({"BOTH_M", "DEBIT", "CREDIT"});
}

QVariantMap addObject(const QVariantMap &dictionary, const QVariant &object, const QString &forKey)
{
    QVariantMap copy = dictionary;
    copy.insert(forKey, object);
    return copy;
}

} // namespace DictionaryNorvik
