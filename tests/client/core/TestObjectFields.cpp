// A model's fields read through the object's keys walked once must be exactly what one search of the object
// per field gives: repeated keys, keys read twice, absent keys, values of the wrong type, a nested model read
// between two fields.
#include "support/PinnedTimeZone.h"
#include "support/TestRegistry.h"

#include "client/core/BaseWrapper.h"
#include "client/core/NumberFreeJson.h"
#include "platform/Error.h"

#include <QJsonArray>
#include <QTest>

namespace TestObjectFieldsScope {

// A null text must not pass for an empty one in the expected strings, where "name=" and
// "name=(null)" are different results.
QString shown(const QString &text)
{
    return text.isNull() ? QStringLiteral("(null)") : text;
}

// Reads a field twice, a key path, each kind of reader, and a nested record between its fields.
class Record : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override
    {
        name = text(object, QStringLiteral("name"));
        // The nested record has a "name" of its own and is read between the two readings of the
        // outer one. If the inner reading replaced what is remembered of the outer object's keys,
        // "again" would differ from "name".
        child = parse<Record>(object.value(QStringLiteral("child")));
        again = text(object, QStringLiteral("name"));
        city = text(object, QStringLiteral("address.city"));
        count = integer(object, QStringLiteral("count"));
        flag = boolean(object, QStringLiteral("flag"));
        when = date(object, QStringLiteral("when"));
        accented = text(object, QStringLiteral("ação"));
    }

    // Every field as "key=value", the nested record's in brackets.
    QString describe() const
    {
        const QString shownWhen = when.isValid() ? when.toString(Qt::ISODateWithMs) : QStringLiteral("(none)");
        // One call of arg fills the places in one pass, so a value that holds a "%" and a digit is
        // not filled in again.
        QString fields = QStringLiteral("name=%1 again=%2 city=%3 count=%4 flag=%5 when=%6 ação=%7")
                             .arg(shown(name), shown(again), shown(city), QString::number(count), QString::number(flag),
                                  shownWhen, shown(accented));
        if (child)
            fields += QStringLiteral(" child=[%1]").arg(child->describe());
        return fields;
    }

    QString name;
    // The second reading of the key "name", which must give what the first gave.
    QString again;
    QString city;
    qint64 count = 0;
    bool flag = false;
    QDateTime when;
    QString accented;
    std::shared_ptr<Record> child;
};

QJsonObject decodedObject(const QByteArray &json)
{
    Error error;
    const QJsonValue value = NumberFreeJson::parse(json, &error);
    // A row whose JSON does not decode to an object is a mistake in the test itself, so it stops
    // here, where assertions are on, and not in a comparison.
    Q_ASSERT(error.isNull() && value.isObject());
    return value.toObject();
}

// A row holds a reply and the fields expected of it, and the one expectation is checked on three
// routes: parseObject called directly, parse of one object, and parse of a list.
class TestObjectFields : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The expected date has no zone suffix, so it is local time: "10:12:00.000Z" reads as 10:12
    // only where the local zone is UTC.
    void initTestCase() { pinTimeZone("UTC"); }

    void sameFieldsAsOneSearchPerField_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("fields");
        // What a record shows when nothing could be read; absent keys, nulls and values of the
        // wrong type must all end here.
        const QString absent =
            QStringLiteral("name=(null) again=(null) city=(null) count=0 flag=0 when=(none) ação=(null)");
        QTest::newRow("every field") << QByteArray(
            R"({"name": "a", "address": {"city": "Maputo"}, "count": 5, "flag": true,)"
            R"( "when": "2024-05-09T10:12:00.000Z", "ação": "x"})")
                                     << "name=a again=a city=Maputo count=5 flag=1 when=2024-05-09T10:12:00.000 ação=x";
        QTest::newRow("absent keys") << QByteArray("{}") << absent;
        QTest::newRow("nulls") << QByteArray(R"({"name": null, "address": null, "count": null, "flag": null,)"
                                             R"( "when": null, "ação": null})")
                               << absent;
        QTest::newRow("a repeated key: the last wins")
            << QByteArray(R"({"name": "first", "count": 1, "name": "last", "count": 2})")
            << "name=last again=last city=(null) count=2 flag=0 when=(none) ação=(null)";
        // The later object replaces the earlier one and is not merged with it, so "Beira" is gone
        // and the city is null.
        QTest::newRow("a repeated object: the last wins")
            << QByteArray(R"({"address": {"city": "Beira"}, "address": {"street": "Rua"}})")
            << "name=(null) again=(null) city=(null) count=0 flag=0 when=(none) ação=(null)";
        QTest::newRow("wrong types") << QByteArray(
            R"({"name": {"name": "a"}, "address": "Maputo", "count": [1], "flag": {}, "when": 7,)"
            R"( "ação": []})") << absent;
        // The conversions go both ways: the number 12.5 becomes the text "12.50" and false becomes
        // "0", while the texts "42" and "1" become a count and a true flag.
        QTest::newRow("numbers and booleans as text")
            << QByteArray(R"({"name": 12.5, "count": "42", "flag": "1", "ação": false})")
            << "name=12.50 again=12.50 city=(null) count=42 flag=1 when=(none) ação=0";
        QTest::newRow("keys that differ by case, length or accent")
            << QByteArray(R"({"Name": "A", "nam": "b", "names": "c", "name": "d", "acao": "e", "ação": "f"})")
            << "name=d again=d city=(null) count=0 flag=0 when=(none) ação=f";
        // Both records have a "name" and a "count", and the outer count comes after the nested
        // object, so a value taken from the wrong level shows as 3 for 9 or the reverse.
        QTest::newRow("a nested record between two fields")
            << QByteArray(R"({"name": "outer", "child": {"name": "inner", "count": 3}, "count": 9})")
            << "name=outer again=outer city=(null) count=9 flag=0 when=(none) ação=(null) "
               "child=[name=inner again=inner city=(null) count=3 flag=0 when=(none) ação=(null)]";
        // Puts the one key that is read behind a hundred others that are not.
        QByteArray many = "{";
        for (int i = 0; i < 100; ++i)
            many += "\"key" + QByteArray::number(i) + "\": " + QByteArray::number(i) + ", ";
        many += R"("name": "among many"})";
        QTest::newRow("among many keys")
            << many << "name=among many again=among many city=(null) count=0 flag=0 when=(none) ação=(null)";
    }
    void sameFieldsAsOneSearchPerField()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, fields);
        const QJsonObject object = decodedObject(json);
        // A model's own parseObject, called on an object no reading walked, searches it once per field.
        Record searched;
        searched.parseObject(object);
        QCOMPARE(searched.describe(), fields);

        QCOMPARE(BaseWrapper::parse<Record>(object)->describe(), fields);
        // The same object twice in one list: what was remembered while reading the first must not
        // change the second.
        const WrapperList listed =
            BaseWrapper::parse(modelClass<Record>(), QJsonArray{object, object}).value<WrapperList>();
        // Checked before the loop, which would pass without comparing anything if the list were
        // empty.
        QCOMPARE(listed.size(), 2);
        for (const WrapperPtr &model : listed)
            QCOMPARE(std::static_pointer_cast<Record>(model)->describe(), fields);
    }
};

NORVIK_TEST_GUILESS_MAIN(TestObjectFields)
} // namespace TestObjectFieldsScope
#include "TestObjectFields.moc"
