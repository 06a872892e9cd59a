// The records that several domains nest, read from replies with the cases their servers send: absent keys,
// nulls, numbers where text is expected, lines without a type.
#include "support/PinnedTimeZone.h"
#include "support/TestRegistry.h"

#include "client/core/NumberFreeJson.h"
#include "client/models/BothWays.h"
#include "client/models/accounts/GenericDetailLineWrapper.h"
#include "client/models/accounts/GenericDetailWrapper.h"
#include "client/models/accounts/GenericLineGroupWrapper.h"
#include "client/models/accounts/GenericLineGroupsWrapper.h"
#include "client/models/messages/AlertWrapper.h"
#include "client/models/operations/OperationTypeWrapper.h"
#include "client/models/profile/ChannelWrapper.h"
#include "client/models/transfers/BeneficiaryWrapper.h"
#include "platform/Error.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Parses a reply object into a model both ways a reply reaches it and writes every field as "name=value", in the
// record's key order, for each way.
using Described = QList<std::pair<const char *, QStringList>>;
using Describe = std::function<Described(const QByteArray &json)>;
// Lets a row of the test table carry the function that parses its own model. The macro specialises
// a Qt template, so it has to stand at global scope, before the unnamed namespace opens.
Q_DECLARE_METATYPE(Describe)

namespace {

// A null text shows as "(null)", so that a missing value is told apart from an empty one.
QString shown(const QString &text)
{
    return text.isNull() ? QStringLiteral("(null)") : text;
}

// Prints the wall clock the date itself holds, without naming a zone. With the zone pinned to
// Africa/Maputo, two hours ahead of UTC, a date sent as 10:20:30.120Z and turned to local time
// would read 12:20:30.120, so the expected 10:20:30.120 also fixes how the hour is read.
QString shown(const QDateTime &date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) : QStringLiteral("(none)");
}

QString shown(bool flag)
{
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}

// The signed and unsigned overloads match the exact types of the members that use them. A plain
// int would fit bool, qint64 and quint64 equally well, and the call would not compile.
QString shown(qint64 number)
{
    return QString::number(number);
}

QString shown(quint64 number)
{
    return QString::number(number);
}

// Declared ahead because records nest: the fields() functions below call it for nested records,
// while its body needs those fields() functions.
template <class Model>
QString shown(const std::shared_ptr<Model> &model);

// An empty list gives "[]", and an empty pointer inside a list would show as "(none)", so a null
// element that a parser kept could not pass for one it dropped.
template <class Model>
QString shown(const QList<std::shared_ptr<Model>> &models)
{
    QStringList each;
    for (const auto &model : models)
        each.append(shown(model));
    return u'[' + each.join(QStringLiteral(", ")) + u']';
}

// The order of this list has to match the expected lists in the rows, which are compared position
// by position. lastChangeDate is text in this record and is printed as it was read, unlike the
// dates of BeneficiaryWrapper.
QStringList fields(const ChannelWrapper &channel)
{
    return {u"identifier="_s + shown(channel.identifier), u"name="_s + shown(channel.name),
            u"channelDescription="_s + shown(channel.channelDescription), u"active="_s + shown(channel.active),
            u"lastChangeDate="_s + shown(channel.lastChangeDate)};
}

QStringList fields(const AlertWrapper &alert)
{
    return {u"alertDescription="_s + shown(alert.alertDescription),
            u"alertDeliveredStatus="_s + shown(alert.alertDeliveredStatus), u"channel="_s + shown(alert.channel),
            u"alertType="_s + shown(alert.alertType), u"identifer="_s + shown(alert.identifer)};
}

QStringList fields(const BeneficiaryWrapper &beneficiary)
{
    return {u"identifier="_s + shown(beneficiary.identifier),
            u"name="_s + shown(beneficiary.name),
            u"email="_s + shown(beneficiary.email),
            u"phoneNumber="_s + shown(beneficiary.phoneNumber),
            u"genericDestination="_s + shown(beneficiary.genericDestination),
            u"imageURL="_s + shown(beneficiary.imageURL),
            u"status="_s + shown(beneficiary.status),
            u"creationDate="_s + shown(beneficiary.creationDate),
            u"lastChangeDate="_s + shown(beneficiary.lastChangeDate)};
}

QStringList fields(const OperationTypeWrapper &type)
{
    return {u"identifier="_s + shown(type.identifier), u"name="_s + shown(type.name),
            u"typeId="_s + shown(type.typeId)};
}

// The labels and their order are repeated in lineNothing; a field added here has to be added there
// at the same position, or the detail line rows stop matching.
QStringList fields(const GenericDetailLineWrapper &line)
{
    return {u"lineType="_s + shown(line.lineType),
            u"lineLabel="_s + shown(line.lineLabel),
            u"lineHeader="_s + shown(line.lineHeader),
            u"lineValue="_s + shown(line.lineValue),
            u"fieldName="_s + shown(line.fieldName),
            u"lineGroupId="_s + shown(line.lineGroupId),
            u"lineIndex="_s + shown(line.lineIndex),
            u"lineBool="_s + shown(line.lineBool),
            u"lineDate="_s + shown(line.lineDate),
            u"lineId="_s + shown(line.lineId),
            u"linePhone="_s + shown(line.linePhone),
            u"lineDecimal="_s + shown(line.lineDecimal),
            u"lineCurrency="_s + shown(line.lineCurrency),
            u"lineNumber="_s + shown(line.lineNumber),
            u"lineDisplayType="_s + shown(line.lineDisplayType)};
}

QStringList fields(const GenericLineGroupWrapper &header)
{
    return {u"identifier="_s + shown(header.identifier),
            u"languageId="_s + shown(header.languageId),
            u"lineGroupIndex="_s + shown(header.lineGroupIndex),
            u"operationName="_s + shown(header.operationName),
            u"label="_s + shown(header.label),
            u"display="_s + shown(header.display),
            u"isDefault="_s + shown(header.isDefault)};
}

QStringList fields(const GenericLineGroupsWrapper &group)
{
    return {u"lineGroup="_s + shown(group.lineGroup), u"lines="_s + shown(group.lines)};
}

QStringList fields(const GenericDetailWrapper &detail)
{
    return {u"lineGroups="_s + shown(detail.lineGroups)};
}

// A nested record in braces, or "(none)".
template <class Model>
QString shown(const std::shared_ptr<Model> &model)
{
    // The call to fields() is resolved among the overloads declared above this point.
    // Argument-dependent lookup does not search an unnamed namespace through its enclosing one, so
    // a fields() overload for a new record has to stand before this template.
    return model ? u'{' + fields(*model).join(QStringLiteral(" ")) + u'}' : QStringLiteral("(none)");
}

// Hides the model type behind the common Describe signature, so rows for different records share
// one column. The returned function parses nothing until the test calls it; then it gives one
// entry for each way that bothWays() yields.
template <class Model>
Describe parsing()
{
    return [](const QByteArray &json) {
        Described described;
        // A parse that gives no model becomes the single entry "(none)", so it shows as a failed
        // comparison and not as a null dereference.
        for (const auto &[way, model] : bothWays<Model>(json))
            described.append({way, model ? fields(*model) : QStringList{QStringLiteral("(none)")}});
        return described;
    };
}

// What a line holds when its reply has no keys: null texts, no date, false and zero. lineWith()
// and some rows split it at spaces, so no value in it may contain one.
const QString lineNothing =
    QStringLiteral("lineType=0 lineLabel=(null) lineHeader=(null) lineValue=(null) fieldName=(null) lineGroupId=(null) "
                   "lineIndex=(null) lineBool=false lineDate=(none) lineId=(null) linePhone=(null) lineDecimal=(null) "
                   "lineCurrency=(null) lineNumber=(null) lineDisplayType=0");

// A line's fields with nothing read but the given ones, as one text.
QString lineWith(const QList<std::pair<QString, QString>> &read)
{
    QStringList all = lineNothing.split(u' ');
    for (QString &field : all) {
        for (const auto &[name, value] : read) {
            // The "=" makes the match cover the whole name. Given lineType and 12, "lineType=0"
            // becomes "lineType=12" and the other fourteen fields stay. A name that matches no
            // field changes nothing and raises no error, so a misspelt one leaves the default in
            // the expected text.
            if (field.startsWith(name + u'='))
                field = name + u'=' + value;
        }
    }
    return all.join(u' ');
}

// Each row streams the parser, the JSON and the expected fields in the order in which
// recordFromReply_data() adds its columns, so this has to run after the columns exist.
void addRecordRows()
{
    const QStringList noChannel{"identifier=(null)", "name=(null)", "channelDescription=(null)", "active=false",
                                "lastChangeDate=(null)"};
    QTest::newRow("channel") << parsing<ChannelWrapper>()
                             << R"({"id": 2, "name": "MOBILE", "description": "Mobile", "active": true,
                                   "lastChangeDate": "2016-03-01T10:20:30.000Z"})"
                             << QStringList{"identifier=2", "name=MOBILE", "channelDescription=Mobile", "active=true",
                                            "lastChangeDate=2016-03-01T10:20:30.000Z"};
    QTest::newRow("channel: a change date in another format is kept")
        << parsing<ChannelWrapper>() << R"({"lastChangeDate": "01/03/2016", "active": false})"
        << QStringList{"identifier=(null)", "name=(null)", "channelDescription=(null)", "active=false",
                       "lastChangeDate=01/03/2016"};
    QTest::newRow("channel: absent keys") << parsing<ChannelWrapper>() << "{}" << noChannel;
    QTest::newRow("channel: nulls")
        << parsing<ChannelWrapper>()
        << R"({"id": null, "name": null, "description": null, "active": null, "lastChangeDate": null})" << noChannel;

    QTest::newRow("alert") << parsing<AlertWrapper>()
                           << R"({"message": "Saldo baixo", "alertDeliveredStatus": "DELIVERED",
                                 "channel": {"id": "1", "description": "Internet"}, "alertType": "BALANCE",
                                 "id": 5})"
                           << QStringList{"alertDescription=Saldo baixo", "alertDeliveredStatus=DELIVERED",
                                          "channel={identifier=1 name=(null) channelDescription=Internet "
                                          "active=false lastChangeDate=(null)}",
                                          "alertType=BALANCE", "identifer=5"};
    // A null channel must give no record at all. An empty record would show as braces with null
    // fields instead of "(none)".
    QTest::newRow("alert: absent keys, a null channel")
        << parsing<AlertWrapper>() << R"({"channel": null})"
        << QStringList{"alertDescription=(null)", "alertDeliveredStatus=(null)", "channel=(none)", "alertType=(null)",
                       "identifer=(null)"};

    // The phone number comes as a JSON number above the 32-bit range and has to come out as its
    // plain digits, without an exponent or decimals.
    QTest::newRow("beneficiary")
        << parsing<BeneficiaryWrapper>()
        << R"({"id": "b-1", "name": "Ana", "email": "ana@example.invalid", "phoneNumber": 258840000000,
              "genericDestination": "MZ59000100000012345678901", "imageURL": "https://example.invalid/a.png",
              "status": "ACTIVE", "creationDate": "2016-03-01T10:20:30.120Z",
              "lastChangeDate": "2016-03-02T11:00:00.000Z"})"
        << QStringList{"identifier=b-1",
                       "name=Ana",
                       "email=ana@example.invalid",
                       "phoneNumber=258840000000",
                       "genericDestination=MZ59000100000012345678901",
                       "imageURL=https://example.invalid/a.png",
                       "status=ACTIVE",
                       "creationDate=2016-03-01 10:20:30.120",
                       "lastChangeDate=2016-03-02 11:00:00.000"};
    QTest::newRow("beneficiary: empty texts stay empty, unreadable dates none")
        << parsing<BeneficiaryWrapper>()
        << R"({"name": "", "email": "", "phoneNumber": null, "creationDate": "01-03-2016",
              "lastChangeDate": null})"
        << QStringList{"identifier=(null)",         "name=",           "email=",        "phoneNumber=(null)",
                       "genericDestination=(null)", "imageURL=(null)", "status=(null)", "creationDate=(none)",
                       "lastChangeDate=(none)"};

    QTest::newRow("operation type, numeric text")
        << parsing<OperationTypeWrapper>() << R"({"id": "12", "name": "Transferência"})"
        << QStringList{"identifier=12", "name=Transferência", "typeId=12"};
    QTest::newRow("operation type, number") << parsing<OperationTypeWrapper>() << R"({"id": 74})"
                                            << QStringList{"identifier=74", "name=(null)", "typeId=74"};
    // typeId falls back to 0 both for text that is no number and for an absent id; the identifier
    // tells the two apart.
    QTest::newRow("operation type, not a number") << parsing<OperationTypeWrapper>() << R"({"id": "ABC"})"
                                                  << QStringList{"identifier=ABC", "name=(null)", "typeId=0"};
    QTest::newRow("operation type, absent")
        << parsing<OperationTypeWrapper>() << "{}" << QStringList{"identifier=(null)", "name=(null)", "typeId=0"};

    QTest::newRow("detail line, every key")
        << parsing<GenericDetailLineWrapper>()
        << R"({"lineType": 2, "lineLabel": "Montante", "lineHeader": "H", "lineValue": "V", "fieldName": "amount",
              "lineGroupId": 3, "lineIndex": 4, "lineBool": true, "lineDate": "2016-03-01T10:20:30.000Z",
              "lineId": "l-1", "linePhone": "+258840000000", "lineDecimal": 1234.5, "lineCurrency": "MZN",
              "lineNumber": 42, "lineDisplayType": 1})"
        << QStringList{"lineType=2",       "lineLabel=Montante",      "lineHeader=H",
                       "lineValue=V",      "fieldName=amount",        "lineGroupId=3",
                       "lineIndex=4",      "lineBool=true",           "lineDate=2016-03-01 10:20:30.000",
                       "lineId=l-1",       "linePhone=+258840000000", "lineDecimal=1234.50",
                       "lineCurrency=MZN", "lineNumber=42",           "lineDisplayType=1"};
    QTest::newRow("detail line without a type is a value line")
        << parsing<GenericDetailLineWrapper>() << "{}" << lineNothing.split(u' ');
    // The amount has sixteen digits. Doubles of this size lie 1/64 apart, so a fraction of .54
    // would become .546875 and print as .55; the expected .54 holds if the digits are taken from
    // the text. The leading zeros of "0042" stay because lineNumber is text.
    QTest::newRow("detail line, numbers as text and an amount beyond a double's digits")
        << parsing<GenericDetailLineWrapper>()
        << R"({"lineType": "2", "lineDisplayType": "1", "lineDecimal": 98765432109876.54, "lineNumber": "0042"})"
        << lineWith({{"lineType", "2"},
                     {"lineDisplayType", "1"},
                     {"lineDecimal", "98765432109876.54"},
                     {"lineNumber", "0042"}})
               .split(u' ');
    QTest::newRow("detail line with nulls")
        << parsing<GenericDetailLineWrapper>() << R"({"lineType": null, "lineDisplayType": null, "lineDate": null})"
        << lineNothing.split(u' ');

    // Null elements are dropped from both lists: three groups sent leave two, and three lines
    // leave two. The last group stays although it has no header, with "(none)" in its place. Line
    // types are read from a number, 12, and from text, "10".
    QTest::newRow("detail document")
        << parsing<GenericDetailWrapper>() << R"({"lineGroups": [
                {"lineGroup": {"id": 1, "languageId": "pt", "lineGroupIndex": 0, "operationName": "ACCOUNT",
                               "label": "Conta", "shouldDisplay": true, "default": true},
                 "lines": [{"lineType": 12, "lineValue": "hidden"}, null, {"lineType": "10", "lineHeader": "NIB"}]},
                null,
                {"lines": []}]})"
        << QStringList{
               "lineGroups=[{lineGroup={identifier=1 languageId=pt lineGroupIndex=0 operationName=ACCOUNT label=Conta "
               "display=true isDefault=true} lines=[{"
               + lineWith({{"lineType", "12"}, {"lineValue", "hidden"}}) + "}, {"
               + lineWith({{"lineType", "10"}, {"lineHeader", "NIB"}}) + "}]}, {lineGroup=(none) lines=[]}]"};
    QTest::newRow("detail document without groups")
        << parsing<GenericDetailWrapper>() << R"({"lineGroups": null})" << QStringList{"lineGroups=[]"};
}

} // namespace

class TestSharedRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the first data function, so the zone is fixed before a date is
    // read.
    void initTestCase() { pinTimeZone("Africa/Maputo"); }

    void recordFromReply_data()
    {
        QTest::addColumn<Describe>("describe");
        // The row operator turns a string literal into a QString, hence this column type; the test
        // encodes it back to UTF-8 bytes for the parsers.
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("fields");
        addRecordRows();
    }
    void recordFromReply()
    {
        QFETCH(Describe, describe);
        QFETCH(QString, json);
        QFETCH(QStringList, fields);
        Error error;
        // Parsed once for its error alone, so that a slip in a row's JSON is reported as such and
        // not as a mismatch of fields.
        NumberFreeJson::parse(json.toUtf8(), &error);
        QVERIFY2(error.isNull(), qPrintable(error.localizedDescription()));
        for (const auto &[way, described] : describe(json.toUtf8())) {
            // Names the way that failed. It has to come before QCOMPARE, which leaves the function
            // on a mismatch.
            if (described != fields)
                qWarning("read %s", way);
            QCOMPARE(described, fields);
        }
    }
};

NORVIK_TEST_GUILESS_MAIN(TestSharedRecords)
#include "TestSharedRecords.moc"
