// A model read from a decoded reply where it lies must get exactly what it gets from the same reply converted to
// Qt's JSON: repeated keys, absent keys, values of the wrong type, keys that only nearly match, key paths, nested
// records and lists, and objects where a list belongs.
#include "support/PinnedTimeZone.h"
#include "support/TestRegistry.h"

#include "client/core/BaseWrapper.h"
#include "client/core/NumberFreeReply.h"
#include "platform/Error.h"

#include <QJsonArray>
#include <QTest>

namespace TestNumberFreeValueScope {

// Keeps a null text apart from an empty one: null shows as "(null)" and "" as nothing, so a
// reading that returned the one for the other would fail the comparison.
QString shown(const QString &text)
{
    return text.isNull() ? QStringLiteral("(null)") : text;
}

// Reads each kind of field, a key path, a nested record and a list of them, from either form of the reply.
class Record : public BaseWrapper
{
public:
    // Both forms go through the one template below, so they ask for the same fields in the same
    // order, and a difference in the result can only come from the base's readers.
    void parseObject(const QJsonObject &object) override { read(object); }
    void parseValue(const NumberFreeValue &object) override { read(object); }

    // Every field as "key=value", the nested records' in brackets.
    QString describe() const
    {
        const QString shownWhen = when.isValid() ? when.toString(Qt::ISODateWithMs) : QStringLiteral("(none)");
        // The texts go in by one call of arg, which fills the places in a single pass: a "%1"
        // inside a field's own value stays as it is.
        QString fields = QStringLiteral("name=%1 city=%2 flag=%3 when=%4 since=%5 ação=%6")
                             .arg(shown(name), shown(city), QString::number(flag), shownWhen,
                                  since.toString(Qt::ISODate), shown(accented));
        if (child)
            fields += QStringLiteral(" child=[%1]").arg(child->describe());
        // An item is followed without a null check, so this relies on listOrObject putting no null
        // pointer in the list.
        for (const auto &item : items)
            fields += QStringLiteral(" item=[%1]").arg(item->describe());
        return fields;
    }

private:
    template <class Object>
    void read(const Object &object)
    {
        name = text(object, QStringLiteral("name"));
        // Read between two fields of the outer record on purpose: the fields after it must still
        // come from the outer object.
        child = parse<Record>(object.value(QStringLiteral("child")));
        // The dot makes this a path: the member "city" of the object under "address".
        city = text(object, QStringLiteral("address.city"));
        flag = boolean(object, QStringLiteral("flag"));
        when = date(object, QStringLiteral("when"));
        since = dateOrDistantPast(object, QStringLiteral("since"));
        // The key is UTF-16 here, while in the raw reply two of its letters take two bytes each,
        // so a comparison by length or by byte alone would miss it.
        accented = text(object, QStringLiteral("ação"));
        // Takes a list, or one object standing where the list belongs.
        items = listOrObject<Record>(object, QStringLiteral("items"));
    }

    QString name;
    QString city;
    bool flag = false;
    QDateTime when;
    QDateTime since;
    QString accented;
    std::shared_ptr<Record> child;
    QList<std::shared_ptr<Record>> items;
};

NumberFreeReply decoded(const QByteArray &json)
{
    Error error;
    const NumberFreeReply reply = NumberFreeReply::read(json, &error);
    Q_ASSERT(error.isNull() && !reply.isNull());
    return reply;
}

// Each record of what the model base parses, described.
QStringList described(const QVariant &parsed)
{
    // The model base gives a WrapperList for a list and a single WrapperPtr for one object. The
    // single one is put in a list of its own, and a null model keeps its place as "(none)".
    QStringList records;
    const WrapperList list = parsed.metaType() == QMetaType::fromType<WrapperList>()
        ? parsed.value<WrapperList>()
        : WrapperList{parsed.value<WrapperPtr>()};
    // The cast is unchecked and holds because the callers parse with modelClass<Record>.
    for (const WrapperPtr &model : list)
        records.append(model ? std::static_pointer_cast<Record>(model)->describe() : QStringLiteral("(none)"));
    return records;
}

// The rows of the first test hold only a reply and no expected fields: what the model reads from
// Qt's JSON is the measure for what it reads in place.
class TestNumberFreeValue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The dates are described as text, which must not depend on the zone of the machine.
    void initTestCase() { pinTimeZone("UTC"); }

    void modelsReadAsFromQtJson_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("every field") << QByteArray(
            R"({"name": "a", "address": {"city": "Maputo"}, "flag": true, "when": "2024-05-09T10:12:00.000Z",)"
            R"( "since": "2024-05-09T10:12:00.000Z", "ação": "x"})");
        QTest::newRow("absent keys") << QByteArray("{}");
        QTest::newRow("nulls") << QByteArray(
            R"({"name": null, "address": null, "flag": null, "when": null, "since": null, "ação": null, "items": null})");
        QTest::newRow("a repeated key: the last wins")
            << QByteArray(R"({"name": "first", "flag": 1, "name": "last", "flag": 0})");
        QTest::newRow("a repeated object: the last wins")
            << QByteArray(R"({"address": {"city": "Beira"}, "address": {"street": "Rua"}})");
        QTest::newRow("wrong types") << QByteArray(
            R"({"name": {"name": "a"}, "address": "Maputo", "flag": {}, "when": 7, "since": [], "ação": [],)"
            R"( "items": "x", "child": "y"})");
        QTest::newRow("numbers and booleans as text")
            << QByteArray(R"({"name": 12.5, "flag": "1", "ação": false, "address": {"city": 1e2}})");
        QTest::newRow("keys that differ by case, length or accent")
            << QByteArray(R"({"Name": "A", "nam": "b", "names": "c", "name": "d", "acao": "e", "ação": "f"})");
        QTest::newRow("escaped keys and texts")
            << QByteArray(R"({"na\u006de": "\u00e9\n\"q\"", "a\u00e7\u00e3o": "\ud83d\ude00"})");
        // The name decodes to a, one backslash, b, a zero character, c and three more control
        // characters: a text cut at the zero would end after b.
        QTest::newRow("texts with backslashes and control characters")
            << QByteArray(R"({"name": "a\\b\u0000c\u001f\t\r", "a\u0001\"o": "\\", "ação": "\u007f/\/"})");
        // The mark comes once as an escape and once as its three raw UTF-8 bytes, put in for the
        // letters BOM.
        QTest::newRow("texts that start with a byte-order mark")
            << QByteArray(R"({"name": "\ufeffa", "ação": "BOM"})").replace("BOM", "\xEF\xBB\xBF");
        QTest::newRow("texts only the Qt reader reads")
            << QByteArray(R"({"nam\e": "\ud83dz", "a\u00e7\u00e3o": "\q", "address": {"cit\y": "\ude00"}})");
        QTest::newRow("an empty key and text") << QByteArray(R"({"": "a", "name": ""})");
        // The first date has no milliseconds, the second names a day that does not exist.
        QTest::newRow("dates in other shapes")
            << QByteArray(R"({"when": "2024-05-09T10:12:00Z", "since": "2024-02-30T10:12:00.000Z"})");
        QTest::newRow("a nested record and a list")
            << QByteArray(R"({"name": "outer", "child": {"name": "inner", "flag": "1"},)"
                          R"( "items": [{"name": "i1"}, null, 3, {"name": "i2", "items": {"name": "lone"}}]})");
        // Reaching "name" takes a step over containers with nothing in them.
        QTest::newRow("empty containers before other members")
            << QByteArray(R"({"child": {}, "items": [[], {}], "name": "after", "address": {"city": "x"}})");
        QTest::newRow("one object where the list belongs") << QByteArray(R"({"items": {"name": "only"}})");
        // The hundred members each end in a comma, so "name" must come last to close the object
        // properly.
        QByteArray many = "{";
        for (int i = 0; i < 100; ++i)
            many += "\"key" + QByteArray::number(i) + "\": " + QByteArray::number(i) + ", ";
        many += R"("name": "among many"})";
        QTest::newRow("among many keys") << many;
        QTest::newRow("a list of records") << QByteArray(R"([{"name": "a"}, [], {"name": "b"}, null])");
        QTest::newRow("no record") << QByteArray(R"("text")");
    }
    void modelsReadAsFromQtJson()
    {
        QFETCH(QByteArray, json);
        const NumberFreeReply reply = decoded(json);
        const QVariant fromQtJson = BaseWrapper::parse(modelClass<Record>(), reply.toJson());
        const QVariant whereItLies = BaseWrapper::parse(modelClass<Record>(), reply.root());
        // Compared first, because described would show an invalid result as a single "(none)",
        // just like a null model.
        QCOMPARE(whereItLies.isValid(), fromQtJson.isValid());
        if (fromQtJson.isValid())
            QCOMPARE(described(whereItLies), described(fromQtJson));
    }

    void keyPathsReachNestedValues_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::newRow("top") << "a"
                             << "1";
        QTest::newRow("nested") << "b.c.d"
                                << "x";
        // A null text stands for a path that leads nowhere; the test below also takes it as the
        // sign that the value must be undefined.
        QTest::newRow("through a text") << "a.b" << QString();
        // A number is no step into an array: "e.0" does not reach "y".
        QTest::newRow("through an array") << "e.0" << QString();
        QTest::newRow("missing step") << "b.z.d" << QString();
        QTest::newRow("empty step") << "b..c" << QString();
    }
    void keyPathsReachNestedValues()
    {
        QFETCH(QString, path);
        QFETCH(QString, text);
        const NumberFreeReply reply = decoded(R"({"a": 1, "b": {"c": {"d": "x"}}, "e": ["y"]})");
        const NumberFreeValue found = reply.root().valueAt(path);
        QCOMPARE(found.toString(), text);
        QCOMPARE(found.isUndefined(), text.isNull());
    }

    void repliesOfTheSameValuesAreEqual()
    {
        const QByteArray json = R"({"a": [1, 2.5, true, null], "b": "c"})";
        QCOMPARE(decoded(json), decoded(json));
        // Spacing and the spelling of a number do not count: 2.50 equals 2.5.
        QCOMPARE(decoded(json), decoded(R"({ "a":[1,2.50,true,null],"b":"c" })"));
        QVERIFY(!(decoded(json) == decoded(R"({"a": [1, 2.5, true, null], "b": "d"})")));
        QVERIFY(!(decoded(json) == NumberFreeReply()));
    }
};

NORVIK_TEST_GUILESS_MAIN(TestNumberFreeValue)
} // namespace TestNumberFreeValueScope
#include "TestNumberFreeValue.moc"
