/*
 * Checks two code tables for movements, whose entries pair a display text with a numeric code, and
 * a helper that returns a copy of a map with one key set.
 */
#include "platform/NVLocalized.h"
#include "support/TestRegistry.h"
#include "ui/format/DictionaryNorvik.h"

#include <QTest>

namespace TestDictionaryNorvikScope {

using namespace Qt::StringLiterals;
using namespace DictionaryNorvik;

class TestDictionaryNorvik : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void movementTables();
    void addObject();
};

void TestDictionaryNorvik::movementTables()
{
    QCOMPARE(dictionaryForMovementTransferType(), CodeTable({{u"Ambos"_s, 0}, {u"Débito"_s, 1}, {u"Crédito"_s, 2}}));
    const CodeTable types = dictionaryForMovementType();
    // Must come before the loop: a failed QCOMPARE leaves the slot, so the loop can't index past
    // the ten keys.
    QCOMPARE(types.size(), 10);
    const char *const keys[] = {"ALL_M",
                                "PHONE_BANKING",
                                "CHECK",
                                "CREDIT",
                                "DEBIT",
                                "INTERNET",
                                "MULTICAIXA",
                                "DIRECT_DEBIT_SYSTEM",
                                "INTERNAL_TRANSFER",
                                "INTERBANKING_TRANSFER"};
    // Each code equals its position, so reordering the table changes codes: "CHECK" has to stay at
    // 2.
    for (int code = 0; code < types.size(); ++code)
        QCOMPARE(types.at(code), std::make_pair(NVLocalized(keys[code]), code));
}

void TestDictionaryNorvik::addObject()
{
    const QVariantMap info{{u"token"_s, u"abc"_s}, {u"pin"_s, u"1111"_s}};
    // Qualified because this slot has the same name and would hide the function.
    const QVariantMap added = DictionaryNorvik::addObject(info, u"2222"_s, u"pin"_s);
    QCOMPARE(added, QVariantMap({{u"token"_s, u"abc"_s}, {u"pin"_s, u"2222"_s}}));
    QCOMPARE(info.value(u"pin"_s), u"1111"_s); // the original is unchanged
    // A key that isn't there yet is added, even to an empty map.
    QCOMPARE(DictionaryNorvik::addObject({}, 5, u"n"_s), QVariantMap({{u"n"_s, 5}}));
}

NORVIK_TEST_GUILESS_MAIN(TestDictionaryNorvik)
} // namespace TestDictionaryNorvikScope
#include "TestDictionaryNorvik.moc"
