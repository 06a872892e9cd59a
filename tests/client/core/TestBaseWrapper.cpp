/*
 * Checks how decoded JSON becomes model objects: whole replies, lists, numbers, flags, dates and
 * bank accounts. Small BaseWrapper subclasses call the field readers from their parse overrides
 * and keep the results in public fields, which the test slots then compare. Qt Test runs a slot
 * once for each row its "_data" twin adds, so the columns and the QFETCH names must agree. The
 * time zone is set once for the whole process before the first slot, and the date expectations
 * rest on it; the default locale is changed by one slot, which puts it back.
 */
#include "client/core/BaseWrapper.h"
#include "client/core/NumberFreeJson.h"
#include "client/models/BothWays.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/accounts/BankBranchWrapper.h"
#include "client/models/accounts/BankProductWrapper.h"
#include "platform/Error.h"
#include "support/TestRegistry.h"

#include <QJsonArray>
#include <QScopeGuard>
#include <QTest>
#include <ctime>
#include <limits>

namespace TestBaseWrapperScope {

// Overrides no parse method, so that asking for a parse of it must raise; modelWithoutParserRaises
// depends on it staying empty.
class Plain : public BaseWrapper
{
};

class Named : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override
    {
        name = text(object, QStringLiteral("name"));
        // The dot is a step into a nested object: {"address": {"city": "Maputo"}} gives "Maputo".
        // Where "address" is absent, as in the list rows, the city is not checked.
        city = text(object, QStringLiteral("address.city"));
    }
    QString name;
    QString city;
};

// Reads its "items" as a list that may come as one object, and its "when" as a date that is never empty.
class Listing : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override
    {
        items = listOrObject<Named>(object, QStringLiteral("items"));
        // The same reader through a key path, kept apart from "items" so that a test can fill one
        // and leave the other absent.
        nested = listOrObject<Named>(object, QStringLiteral("page.items"));
        when = dateOrDistantPast(object, QStringLiteral("when"));
    }
    QList<std::shared_ptr<Named>> items;
    QList<std::shared_ptr<Named>> nested;
    QDateTime when;
};

// One field per field reader, read the same way from Qt's JSON and from a decoded reply.
class Readers : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override { read(object); }
    void parseValue(const NumberFreeValue &object) override { read(object); }

    // The numeric fields start at -1, which no row expects, so a reader that was skipped or left
    // its field alone cannot pass for one that read a missing value as 0. The two flags start at
    // false and give no such signal by themselves.
    qint64 count = -1;
    double rate = -1;
    qint64 pageSize = -1;
    bool flag = false;
    bool hasNote = false;
    qsizetype items = -1;

private:
    // Has to compile for both QJsonObject and NumberFreeValue, so it may use only what the two
    // share: the reader overloads, contains() and value().toArray().
    template <class Object>
    void read(const Object &object)
    {
        count = integer(object, QStringLiteral("count"));
        rate = number(object, QStringLiteral("rate"));
        pageSize = integer(object, QStringLiteral("page.size"));
        flag = boolean(object, QStringLiteral("flag"));
        // Asks whether the key is there, not whether it holds something: "note": null and "note":
        // {} both count as present.
        hasNote = object.contains(QStringLiteral("note"));
        // Counts the raw array's elements, nulls included. Anything but an array turns into an
        // empty one, so an object such as {"0":1} counts 0.
        items = value(object, QStringLiteral("items")).toArray().size();
    }
};

// Decodes fixture text, which must be well-formed JSON: the assertion stops a debug build on a
// typo in a row, before it can show up as a puzzling comparison failure.
QJsonValue decoded(const char *json)
{
    Error error;
    const QJsonValue value = NumberFreeJson::parse(json, &error);
    Q_ASSERT(error.isNull());
    return value;
}

std::shared_ptr<BankAccountWrapper> account(const char *json)
{
    return BaseWrapper::parse<BankAccountWrapper>(decoded(json));
}

class TestBaseWrapper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A zone with daylight saving time, so local and UTC differ.
        qputenv("TZ", "Europe/Lisbon");
        // The C library may keep the zone it read earlier; tzset() makes it read TZ again. Nothing
        // resets the zone afterwards, so all the later slots run in Lisbon time.
        tzset();
    }

    void parseGivesModelListOrNothing()
    {
        const ModelClass named = modelClass<Named>();
        const QVariant one =
            BaseWrapper::parse(named, decoded("{\"name\": \"a\", \"address\": {\"city\": \"Maputo\"}}"));
        // The variant holds a base pointer. The cast gives null if the variant holds something
        // else or the model is of another class, and QVERIFY then ends the slot before the pointer
        // is used.
        const auto model = std::dynamic_pointer_cast<Named>(one.value<WrapperPtr>());
        QVERIFY(model);
        QCOMPARE(model->name, QStringLiteral("a"));
        QCOMPARE(model->city, QStringLiteral("Maputo"));

        // Elements that are not objects are dropped without leaving a gap: of the four here, null
        // and 3 go, and "b" moves from index 3 to index 1.
        const WrapperList list =
            BaseWrapper::parse(named, decoded("[{\"name\": \"a\"}, null, 3, {\"name\": \"b\"}]")).value<WrapperList>();
        QCOMPARE(list.size(), 2);
        QCOMPARE(std::static_pointer_cast<Named>(list.at(1))->name, QStringLiteral("b"));

        // A null, a bare text and an undefined value give an invalid QVariant, neither an empty
        // model nor an empty list, so callers can test isValid().
        QVERIFY(!BaseWrapper::parse(named, QJsonValue(QJsonValue::Null)).isValid());
        QVERIFY(!BaseWrapper::parse(named, QJsonValue(QStringLiteral("text"))).isValid());
        QVERIFY(!BaseWrapper::parse(named, QJsonValue(QJsonValue::Undefined)).isValid());
    }

    void fieldReaders_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<double>("rate");
        QTest::addColumn<qint64>("pageSize");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<bool>("hasNote");
        QTest::addColumn<qsizetype>("items");
        const qint64 max = std::numeric_limits<qint64>::max();
        const qint64 min = std::numeric_limits<qint64>::min();
        // The three items are a number, an object and a null: the plain array reader keeps them
        // all, where parsing a list of models would drop the first and the last.
        QTest::newRow("numbers") << QByteArray(
            R"({"count":42,"rate":8.25,"page":{"size":20},"flag":true,"note":"x","items":[1,{"a":2},null]})")
                                 << qint64(42) << 8.25 << qint64(20) << true << true << qsizetype(3);
        QTest::newRow("numbers as text") << QByteArray(
            R"({"count":"42","rate":"8.25","page":{"size":"20"},"flag":"1","items":[]})")
                                         << qint64(42) << 8.25 << qint64(20) << true << false << qsizetype(0);
        // Leading blanks are skipped and reading stops at the first character that cannot continue
        // the number: " 12 meses" gives 12, "3.5%" gives 3.5 and "-7x" gives -7. The text "yes"
        // reads as true.
        QTest::newRow("a number leading a text")
            << QByteArray(R"({"count":" 12 meses","rate":"3.5%","page":{"size":"-7x"},"flag":"yes"})") << qint64(12)
            << 3.5 << qint64(-7) << true << false << qsizetype(0);
        QTest::newRow("an exponent") << QByteArray(R"({"count":1e3,"rate":-1.5E2})") << qint64(1000) << -150.0
                                     << qint64(0) << false << false << qsizetype(0);
        // Twenty nines exceed the largest qint64, 9223372036854775807, so the value is held at the
        // limit of its sign instead of wrapping round or falling to 0.
        QTest::newRow("beyond 64 bits, saturated")
            << QByteArray(R"({"count":"99999999999999999999","page":{"size":"-99999999999999999999"}})") << max << 0.0
            << min << false << false << qsizetype(0);
        QTest::newRow("missing") << QByteArray("{}") << qint64(0) << 0.0 << qint64(0) << false << false << qsizetype(0);
        // Null reads like a missing key for every field but hasNote, which is true here and false
        // in the row above.
        QTest::newRow("null") << QByteArray(
            R"({"count":null,"rate":null,"page":null,"flag":null,"note":null,"items":null})")
                              << qint64(0) << 0.0 << qint64(0) << false << true << qsizetype(0);
        QTest::newRow("objects and arrays where scalars go")
            << QByteArray(R"({"count":{"v":1},"rate":[2],"page":{"size":{}},"flag":[1],"items":{"0":1}})") << qint64(0)
            << 0.0 << qint64(0) << false << false << qsizetype(0);
        // "page" is the text "20", so "page.size" has no object to step into and gives 0, not 20.
        QTest::newRow("a path through a scalar") << QByteArray(R"({"page":"20","note":{}})") << qint64(0) << 0.0
                                                 << qint64(0) << false << true << qsizetype(0);
    }
    void fieldReaders()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, count);
        QFETCH(double, rate);
        QFETCH(qint64, pageSize);
        QFETCH(bool, flag);
        QFETCH(bool, hasNote);
        QFETCH(qsizetype, items);
        // Each row must hold for every way of parsing. The label goes into QVERIFY2 so that a
        // missing model names the way that failed.
        for (const auto &[way, model] : bothWays<Readers>(json)) {
            QVERIFY2(model, way);
            QCOMPARE(model->count, count);
            QCOMPARE(model->rate, rate);
            QCOMPARE(model->pageSize, pageSize);
            QCOMPARE(model->flag, flag);
            QCOMPARE(model->hasNote, hasNote);
            QCOMPARE(model->items, items);
        }
    }

    void modelWithoutParserRaises()
    {
        QVERIFY_THROWS_EXCEPTION(NotAllowedException, BaseWrapper::parse(modelClass<Plain>(), QJsonObject()));
    }

    // The service's trailing "Z" is not taken as UTC: the clock time is read, and written back, as
    // the device's local time. Lisbon is on UTC in March, so the first date shows this only by its
    // timeSpec; the July one shows it by the hour, 10:20:30.120 local being 09:20:30.120 UTC.
    void serviceDatesAreLocalTime()
    {
        const QDateTime date = BaseWrapper::dateFromString(QJsonValue(QStringLiteral("2016-03-01T10:20:30.000Z")));
        QVERIFY(date.isValid());
        QCOMPARE(date.time(), QTime(10, 20, 30));
        QCOMPARE(date.timeSpec(), Qt::LocalTime);
        QCOMPARE(BaseWrapper::dateToString(date), QStringLiteral("2016-03-01T10:20:30.000Z"));

        const QDateTime summer = BaseWrapper::dateFromString(QJsonValue(QStringLiteral("2016-07-01T10:20:30.120Z")));
        QCOMPARE(summer.toUTC().time(), QTime(9, 20, 30, 120)); // Lisbon is UTC+1 in summer

        QCOMPARE(BaseWrapper::dateToString(QDateTime()), QString());
        QVERIFY(!BaseWrapper::dateFromString(QJsonValue(QStringLiteral("01-03-2016"))).isValid());
        QVERIFY(!BaseWrapper::dateFromString(QJsonValue(QJsonValue::Null)).isValid());
        // A two-digit year is read in this century: "16" gives 2016, where Qt's own "yy" counts
        // from 1900.
        QCOMPARE(BaseWrapper::dateFromString(QJsonValue(QStringLiteral("01-03-16")), QStringLiteral("dd-MM-yy")).date(),
                 QDate(2016, 3, 1));
    }

    void datesUseTheDeviceNamesOfMonthsAndDays_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("Portuguese") << "pt_PT" << QStringLiteral("terça-feira, 01-março-2016");
        QTest::newRow("English") << "en_GB" << QStringLiteral("Tuesday, 01-March-2016");
        // Arabic digits are never written: the names fall back with them.
        QTest::newRow("Arabic digits") << "ar_EG" << QStringLiteral("Tuesday, 01-March-2016");
    }
    void datesUseTheDeviceNamesOfMonthsAndDays()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        // A default-constructed QLocale is the current default, so it must be taken before
        // setDefault. The guard is needed because a failing QCOMPARE returns from the slot at
        // once, and the row's locale would otherwise leak into later tests.
        const QLocale device;
        QLocale::setDefault(QLocale(locale));
        const auto restore = qScopeGuard([device] { QLocale::setDefault(device); });
        // "EEEE" is the Unicode pattern for the full day name, which Qt writes as "dddd"; the
        // format is therefore not one Qt's own functions take as it stands.
        const QString format = QStringLiteral("EEEE, dd-MMMM-yyyy");
        const QDateTime date(QDate(2016, 3, 1), QTime(12, 0));
        QCOMPARE(BaseWrapper::dateToString(date, format), text);
        QCOMPARE(BaseWrapper::dateFromString(QJsonValue(text), format).date(), date.date());
        // The service format has no names in it and must come out the same under every locale
        // tried, with Latin digits for ar_EG too.
        QCOMPARE(BaseWrapper::dateToString(date), QStringLiteral("2016-03-01T12:00:00.000Z"));
    }

    void listOrObject_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("list") << R"({"items": [{"name": "a"}, null, {"name": "b"}]})" << QStringList{"a", "b"};
        QTest::newRow("one object") << R"({"items": {"name": "a"}})" << QStringList{"a"};
        // An empty object is still an object and gives one model with no name, whereas an empty
        // list gives no model at all.
        QTest::newRow("empty object") << R"({"items": {}})" << QStringList{QString()};
        QTest::newRow("empty list") << R"({"items": []})" << QStringList();
        QTest::newRow("null") << R"({"items": null})" << QStringList();
        QTest::newRow("absent key") << "{}" << QStringList();
        QTest::newRow("text") << R"({"items": "a"})" << QStringList();
    }
    void listOrObject()
    {
        QFETCH(QString, json);
        QFETCH(QStringList, names);
        const auto listing = BaseWrapper::parse<Listing>(decoded(json.toUtf8().constData()));
        QStringList read;
        for (const auto &item : listing->items)
            read.append(item->name);
        QCOMPARE(read, names);
    }

    void listOrObjectFollowsKeyPaths()
    {
        const auto listing = BaseWrapper::parse<Listing>(decoded(R"({"page": {"items": {"name": "a"}}})"));
        QCOMPARE(listing->nested.size(), 1);
        QCOMPARE(listing->nested.first()->name, QStringLiteral("a"));
    }

    void distantPastForMissingDates_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QDateTime>("date");
        const QDateTime past = BaseWrapper::distantPast();
        // The expected value is built in local time, in line with serviceDatesAreLocalTime.
        QTest::newRow("service date") << R"({"when": "2016-03-01T10:20:30.000Z"})"
                                      << QDateTime(QDate(2016, 3, 1), QTime(10, 20, 30));
        QTest::newRow("absent") << "{}" << past;
        QTest::newRow("null") << R"({"when": null})" << past;
        QTest::newRow("empty") << R"({"when": ""})" << past;
        QTest::newRow("another format") << R"({"when": "01-03-2016"})" << past;
        // The text has the right shape but February has no 30th; it falls back like a missing date
        // and does not roll over into March.
        QTest::newRow("no such day") << R"({"when": "2016-02-30T10:20:30.000Z"})" << past;
        QTest::newRow("a number") << R"({"when": 20160301})" << past;
    }
    void distantPastForMissingDates()
    {
        QFETCH(QString, json);
        QFETCH(QDateTime, date);
        const auto listing = BaseWrapper::parse<Listing>(decoded(json.toUtf8().constData()));
        QCOMPARE(listing->when, date);
    }

    void distantPastIsTheFirstInstantOfYearOne()
    {
        const QDateTime past = BaseWrapper::distantPast();
        // QDateTime compares instants whatever their zones, so the next line checks separately
        // that the value is held in UTC.
        QCOMPARE(past.toUTC(), QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC));
        QCOMPARE(past.timeSpec(), Qt::UTC);
    }

    void accountType_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("type");
        QTest::newRow("type only") << "{\"type\": \"DP\"}"
                                   << "DP";
        QTest::newRow("both") << "{\"type\": \"DP\", \"accountType\": \"DO\"}"
                              << "DO";
        QTest::newRow("neither") << "{}" << QString();
        // The presence of "accountType" decides, not its content: a null there still wins over
        // "type" and leaves the type empty.
        QTest::newRow("a null type") << "{\"type\": \"DP\", \"accountType\": null}" << QString();
    }
    void accountType()
    {
        QFETCH(QString, json);
        QFETCH(QString, type);
        for (const auto &[way, model] : bothWays<BankAccountWrapper>(json.toUtf8())) {
            QVERIFY2(model, way);
            QCOMPARE(model->accountType, type);
        }
    }

    // An account is shown unless the reply says false outright; a null counts as absent.
    void accountVisible_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("visible");
        QTest::newRow("absent") << "{}" << true;
        QTest::newRow("null") << "{\"visible\": null}" << true;
        QTest::newRow("true") << "{\"visible\": true}" << true;
        QTest::newRow("false") << "{\"visible\": false}" << false;
    }
    void accountVisible()
    {
        QFETCH(QString, json);
        QFETCH(bool, visible);
        for (const auto &[way, model] : bothWays<BankAccountWrapper>(json.toUtf8())) {
            QVERIFY2(model, way);
            QCOMPARE(model->visible, visible);
        }
    }

    // "product" is raw JSON to splice in, and an empty one leaves the key out. "read" tells
    // whether the fields that depend on the product block are expected; only an object counts as a
    // block, not null or an array.
    void accountProductBlock_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<bool>("read");
        QTest::addColumn<bool>("isDefault");
        const QString onlyDefault = QStringLiteral("\"default\": true, \"isDefault\": false");
        const QString onlyIsDefault = QStringLiteral("\"default\": false, \"isDefault\": true");
        const QString neither = QStringLiteral("\"default\": false, \"isDefault\": false");
        const QString object = QStringLiteral("{\"code\": \"P\", \"description\": \"Conta\"}");
        // "isDefault" counts only with the product block; "default" always.
        QTest::newRow("absent, default") << QString() << onlyDefault << false << true;
        QTest::newRow("absent, isDefault") << QString() << onlyIsDefault << false << false;
        QTest::newRow("null, isDefault") << "null" << onlyIsDefault << false << false;
        QTest::newRow("array, isDefault") << "[{\"code\": \"P\"}]" << onlyIsDefault << false << false;
        QTest::newRow("object, default") << object << onlyDefault << true << true;
        QTest::newRow("object, isDefault") << object << onlyIsDefault << true << true;
        QTest::newRow("object, neither") << object << neither << true << false;
    }
    void accountProductBlock()
    {
        QFETCH(QString, product);
        QFETCH(QString, flags);
        QFETCH(bool, read);
        QFETCH(bool, isDefault);
        // The id has 21 digits, too many for a qint64 or a double, so it survives only if its text
        // is kept. The branch, dates, limit and swift are in every row, so when they are missing
        // from the model it is the product block that decided.
        QString json = QStringLiteral("{\"id\": 123456789012345678901, \"balance\": 1234.5, ") + flags
            + QStringLiteral(", \"branch\": {\"id\": 7, \"name\": \"Baixa\"},"
                             " \"creationDate\": \"2016-03-01T10:20:30.000Z\","
                             " \"lastMovementDate\": \"2016-03-02T00:00:00.000Z\", \"overdrawnLimit\": 100,"
                             " \"swift\": \"NVKMZ\"");
        if (!product.isEmpty())
            json += QStringLiteral(", \"product\": ") + product;
        json += u'}';
        const auto parsed = account(json.toUtf8().constData());
        QCOMPARE(parsed->accountId, QStringLiteral("123456789012345678901"));
        // The balance is given two decimals, 1234.5 becoming "1234.50", while the overdrawn limit
        // below keeps its "100".
        QCOMPARE(parsed->balance, QStringLiteral("1234.50"));
        QCOMPARE(parsed->isDefault, isDefault);
        QCOMPARE(bool(parsed->branch), read);
        QCOMPARE(parsed->creationDate.isValid(), read);
        QCOMPARE(parsed->lastMovementDate.isValid(), read);
        QCOMPARE(parsed->overdrawnLimit, read ? QStringLiteral("100") : QString());
        QCOMPARE(parsed->swift, read ? QStringLiteral("NVKMZ") : QString());
        QCOMPARE(bool(parsed->product), read);
        // Without a product block both pointers are null, so they are followed only when one was
        // read.
        if (read) {
            QCOMPARE(parsed->branch->branchId, QStringLiteral("7"));
            QCOMPARE(parsed->branch->name, QStringLiteral("Baixa"));
            QCOMPARE(parsed->product->code, QStringLiteral("P"));
            QCOMPARE(parsed->product->productDescription, QStringLiteral("Conta"));
        }
    }

    void accountNullFieldsReadAsNothing()
    {
        const auto parsed = account("{\"name\": null, \"balance\": null, \"maturityDate\": null}");
        QVERIFY(parsed->name.isNull());
        QVERIFY(parsed->balance.isNull());
        QVERIFY(!parsed->maturityDate.isValid());
    }

    // Copying details takes the balance and the name but leaves the id and the available balance
    // alone. The type description is replaced only when the source has one: "Ordem" survives the
    // first copy and gives way to "Prazo" in the second.
    void setDetailsKeepsIdentityAndTypeDescription()
    {
        BankAccountWrapper target;
        target.accountId = QStringLiteral("1");
        target.availableBalance = QStringLiteral("5.00");
        target.accountTypeDescription = QStringLiteral("Ordem");
        BankAccountWrapper source;
        source.accountId = QStringLiteral("2");
        source.balance = QStringLiteral("9.00");
        source.availableBalance = QStringLiteral("8.00");
        source.name = QStringLiteral("Conta");
        target.setDetails(source);
        QCOMPARE(target.accountId, QStringLiteral("1"));
        QCOMPARE(target.availableBalance, QStringLiteral("5.00"));
        QCOMPARE(target.balance, QStringLiteral("9.00"));
        QCOMPARE(target.name, QStringLiteral("Conta"));
        QCOMPARE(target.accountTypeDescription, QStringLiteral("Ordem"));

        source.accountTypeDescription = QStringLiteral("Prazo");
        target.setDetails(source);
        QCOMPARE(target.accountTypeDescription, QStringLiteral("Prazo"));

        // The available balance comes over only by this call: it stayed at 5.00 through both
        // setDetails calls and becomes 8.00 here.
        target.setBalances(source);
        QCOMPARE(target.availableBalance, QStringLiteral("8.00"));
    }
};

NORVIK_TEST_GUILESS_MAIN(TestBaseWrapper)
} // namespace TestBaseWrapperScope
#include "TestBaseWrapper.moc"
