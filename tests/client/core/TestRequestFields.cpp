/*
 * Checks which fields a request sends, and in what form, by sending real calls to a sandbox server
 * and reading back what arrived. One table of values and rules is crossed with a table of request
 * kinds, and each combination becomes a test row that sends a single field named f through the
 * shared session and compares the recorded request with the expected text. The remaining tests
 * cover required values that are missing: the call has to fail with one error naming them, and the
 * server journal has to stay empty. All requests use the same path, so a row must finish its call
 * before it looks up the last request there.
 */
#include "support/CallOutcome.h"
#include "support/MakeRequest.h"
#include "support/RecordingScreen.h"
#include "support/SandboxTestCase.h"
#include "support/TestRegistry.h"

#include "client/core/ErrorCodes.h"
#include "client/core/Service.h"
#include "client/session/SessionCalls.h"
#include "platform/Decimal.h"

#include <QEventLoop>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QTimer>

// Both types travel through QTest columns, which store values by metatype. The macro has to stand
// at global scope, so these lines come before the namespace opens.
Q_DECLARE_METATYPE(FieldValue)
Q_DECLARE_METATYPE(RestService::Descriptor)

namespace TestRequestFieldsScope {

// Shared by the routes, the descriptors and the lookup of the last request, so all three always
// mean the same path.
const QString fieldsPath = QStringLiteral("fields");

// A request whose fields the test sets.
class FieldService : public Service
{
public:
    using RestService::setBodyField;
    using RestService::setQueryField;
    using RestService::setUploadImage;
    using Service::Service;
};

// Where a row's field goes, and the request that takes it there.
struct Placement
{
    const char *name;
    RestService::Descriptor descriptor;
    // Picks the setter: true sends the field through setBodyField, false through setQueryField.
    // The method alone cannot tell, since POST appears with both.
    bool body;
};

// The request kinds that fieldCases() is crossed with. The JSON body is the only row with the Json
// encoder, and fieldRules_data() relies on that when it picks the expected text.
QList<Placement> placements()
{
    const auto row = [](qint32 method, RestService::Encoder encoder = RestService::Form) {
        return RestService::Descriptor{.method = method, .path = fieldsPath, .encoder = encoder};
    };
    return {{"form body", row(RestService::POST), true},
            {"JSON body", row(RestService::POST, RestService::Json), true},
            {"GET query", row(RestService::GET), false},
            {"POST path query", row(RestService::POST), false},
            {"PUT path query", row(RestService::PUT), false},
            {"DELETE path query", row(RestService::DELETE), false}};
}

// One argument under one rule, and what the stand-in receives of it: "key=value" pairs as the form encoder
// sends them (a form body, a GET query), as appended to a path, and the JSON body.
struct FieldCase
{
    // First half of the row name; the placement's name is the second, as in "zero, GET query".
    const char *name;
    FieldValue value;
    RestService::FieldRule rule;
    // Expected pairs for a form body or a GET query. List items carry brackets here: x and "y z"
    // arrive as f[]=x and f[]=y z. The text is compared after decoding, so "a b&c=d" stands
    // unescaped.
    QStringList form;
    // Expected pairs for POST, PUT and DELETE path queries. List items repeat the plain key, f=x
    // and f=y z, while objects keep their bracketed keys, such as f[n]=2, as in a form.
    QStringList pathQuery;
    // The whole body as exact text, so key order, spacing and the kind of each value count: 42 and
    // "42" are different results.
    QString json;
};

QList<FieldCase> fieldCases()
{
    using R = RestService;
    const QStringList none;
    const QString noJson = QStringLiteral("{}");
    // Under Always a missing value is still sent, as empty text. In JSON that is "" even for a
    // missing integer or a JSON null, not null.
    const QStringList emptyText{QStringLiteral("f=")};
    const QString emptyJson = QStringLiteral(R"({"f":""})");
    const auto pairs = [](std::initializer_list<const char *> list) {
        QStringList result;
        for (const char *pair : list)
            result.append(QString::fromUtf8(pair));
        return result;
    };
    // For values whose pairs read alike in a form and in a path query. Lists with items cannot use
    // it, because their keys differ between the two.
    const auto same = [&pairs](const char *name, const FieldValue &value, R::FieldRule rule,
                               std::initializer_list<const char *> sent, const char *json) {
        return FieldCase{name, value, rule, pairs(sent), pairs(sent), QString::fromUtf8(json)};
    };
    // For values that are left out altogether: no pair in either query form, and a JSON body that
    // is still sent, as an empty object.
    const auto dropped = [&](const char *name, const FieldValue &value, R::FieldRule rule) {
        return FieldCase{name, value, rule, none, none, noJson};
    };
    // Neighbouring rows mark the borders between rules. Null text is dropped under Optional but
    // empty text is sent; NonEmpty also drops 0, a zero decimal and empty lists or objects, yet
    // keeps false. An empty optional list leaves no pair in a form but is [] in JSON.
    // 9007199254740993 is 2^53 + 1, which a double would round, so it shows that integers keep
    // their digits. Decimals go into JSON as text for the same reason, and 1234.50 loses its
    // trailing zero. Object keys are expected in sorted order, n before text.
    return {
        same("text", QStringLiteral("a b&c=d"), R::Optional, {"f=a b&c=d"}, R"({"f":"a b&c=d"})"),
        dropped("null text", QString(), R::Optional),
        same("empty text", QStringLiteral(""), R::Optional, {"f="}, R"({"f":""})"),
        dropped("empty text, only when non-empty", QStringLiteral(""), R::NonEmpty),
        dropped("null text, only when non-empty", QString(), R::NonEmpty),
        same("text, only when non-empty", QStringLiteral("x"), R::NonEmpty, {"f=x"}, R"({"f":"x"})"),
        FieldCase{"null text, always", QString(), R::Always, emptyText, emptyText, emptyJson},
        same("text, always", QStringLiteral("x"), R::Always, {"f=x"}, R"({"f":"x"})"),
        FieldCase{"empty text, required", QStringLiteral(""), R::Required, emptyText, emptyText, emptyJson},
        same("text, required", QStringLiteral("x"), R::Required, {"f=x"}, R"({"f":"x"})"),
        same("integer", 42, R::Optional, {"f=42"}, R"({"f":42})"),
        same("zero", 0, R::Optional, {"f=0"}, R"({"f":0})"),
        dropped("zero, only when not 0", 0, R::NonEmpty),
        same("page, only when not 0", 3, R::NonEmpty, {"f=3"}, R"({"f":3})"),
        same("integer beyond double", qint64(9007199254740993), R::Optional, {"f=9007199254740993"},
             R"({"f":9007199254740993})"),
        dropped("no integer", std::optional<qint64>(), R::Optional),
        FieldCase{"no integer, always", std::optional<qint64>(), R::Always, emptyText, emptyText, emptyJson},
        same("decimal as its exact text", Decimal::fromString(u"1234.50"), R::Optional, {"f=1234.5"},
             R"({"f":"1234.5"})"),
        same("decimal of 38 digits", Decimal::fromString(u"-1234567890123456789012345.6789012345678"), R::Optional,
             {"f=-1234567890123456789012345.6789012345678"}, R"({"f":"-1234567890123456789012345.6789012345678"})"),
        dropped("NaN decimal", Decimal::nan(), R::Optional),
        dropped("zero decimal, only when not 0", Decimal(0), R::NonEmpty),
        same("true", true, R::Optional, {"f=1"}, R"({"f":true})"),
        same("false", false, R::Optional, {"f=0"}, R"({"f":false})"),
        same("false, only when non-empty", false, R::NonEmpty, {"f=0"}, R"({"f":false})"),
        dropped("no flag", std::optional<bool>(), R::Optional),
        FieldCase{"text list", QStringList{QStringLiteral("x"), QStringLiteral("y z")}, R::Optional,
                  pairs({"f[]=x", "f[]=y z"}), pairs({"f=x", "f=y z"}), QStringLiteral(R"({"f":["x","y z"]})")},
        FieldCase{"list of values", QVariantList{1, QStringLiteral("a"), true}, R::Optional,
                  pairs({"f[]=1", "f[]=a", "f[]=1"}), pairs({"f=1", "f=a", "f=1"}),
                  QStringLiteral(R"({"f":[1,"a",true]})")},
        FieldCase{"empty list", QStringList(), R::Optional, none, none, QStringLiteral(R"({"f":[]})")},
        dropped("empty list, only when non-empty", QStringList(), R::NonEmpty),
        dropped("no list", std::optional<QStringList>(), R::Optional),
        FieldCase{"list, required", QStringList{QStringLiteral("x")}, R::Required, pairs({"f[]=x"}), pairs({"f=x"}),
                  QStringLiteral(R"({"f":["x"]})")},
        same("nested object", QVariantMap{{QStringLiteral("text"), QStringLiteral("hi")}, {QStringLiteral("n"), 2}},
             R::Optional, {"f[n]=2", "f[text]=hi"}, R"({"f":{"n":2,"text":"hi"}})"),
        dropped("empty object, only when non-empty", QVariantMap(), R::NonEmpty),
        FieldCase{"JSON array", QJsonValue(QJsonArray{1, QStringLiteral("a"), true, 2.5}), R::Optional,
                  pairs({"f[]=1", "f[]=a", "f[]=1", "f[]=2.5"}), pairs({"f=1", "f=a", "f=1", "f=2.5"}),
                  QStringLiteral(R"({"f":[1,"a",true,2.5]})")},
        same("JSON object", QJsonValue(QJsonObject{{QStringLiteral("k"), QStringLiteral("v")}}), R::Optional,
             {"f[k]=v"}, R"({"f":{"k":"v"}})"),
        same("JSON text", QJsonValue(QStringLiteral("x")), R::Optional, {"f=x"}, R"({"f":"x"})"),
        same("JSON number", QJsonValue(7), R::Optional, {"f=7"}, R"({"f":7})"),
        dropped("JSON null", QJsonValue(), R::Optional),
        FieldCase{"JSON null, always", QJsonValue(), R::Always, emptyText, emptyText, emptyJson},
    };
}

// Runs the call until its outcome, in an event loop that ends with it: the table has many rows.
CallOutcome run(const std::shared_ptr<RestService> &service)
{
    // The callbacks hold references to these locals, so the function stays in the loop until one
    // of them has run or the time is up.
    CallOutcome outcome;
    QEventLoop loop;
    // Upper limit of ten seconds. If it ends the loop, the outcome holds no success and the
    // caller's comparison fails instead of hanging. The loop is the timer's context, so a timer
    // still pending when the function returns does nothing.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    SessionCalls::shared()->call(
        service, SessionCalls::shared(), {},
        [&](const QVariant &result) {
            // Recorded before the loop is told to quit, so the outcome is complete when exec()
            // returns.
            outcome.responseSuccess()(result);
            loop.quit();
        },
        [&](const Error &error) {
            outcome.responseFailure()(error);
            loop.quit();
        });
    // Relies on the outcome arriving after call() has returned: a quit() made before exec() has no
    // effect, and the loop would then run until the timer fires.
    loop.exec();
    return outcome;
}

// "key=value" for each pair, leaving out the two that every request carries.
QStringList ownPairs(const SandboxFields &fields)
{
    QStringList result;
    for (const auto &[key, value] : fields.pairs) {
        // Matches on the key alone and keeps order and duplicates, so f=x followed by f=y z
        // remains two entries in the order received.
        if (key != u"clientApp" && key != u"appVersion")
            result.append(key + u'=' + value);
    }
    return result;
}

class TestRequestFields : public SandboxTestCase
{
    Q_OBJECT

protected:
    // Registers every method used by placements() with a successful reply, so a row can demand
    // exactly one success even when its field is dropped.
    void initCase() override
    {
        for (const QByteArray method : {"GET", "POST", "PUT", "DELETE"}) {
            m_sandbox->server().addRoute(method, fieldsPath, [](const SandboxRequest &) {
                return SandboxResponse::envelope(QStringLiteral("ok"), QString());
            });
        }
    }

private Q_SLOTS:
    void fieldRules_data()
    {
        QTest::addColumn<RestService::Descriptor>("descriptor");
        QTest::addColumn<bool>("body");
        QTest::addColumn<FieldValue>("value");
        // The rule travels as a plain int and is cast back to FieldRule in the test.
        QTest::addColumn<int>("rule");
        QTest::addColumn<QStringList>("received");
        for (const FieldCase &field : fieldCases()) {
            for (const Placement &placement : placements()) {
                QStringList received = field.pathQuery;
                // The encoder is tested first because the JSON body row also has body set and
                // would otherwise get the form pairs. For the text list, the JSON body expects one
                // string, {"f":["x","y z"]}; the form body and GET query expect the f[] pairs; the
                // other path queries keep the plain f pairs.
                if (placement.descriptor.encoder == RestService::Json)
                    received = QStringList{field.json};
                else if (placement.body || placement.descriptor.method == RestService::GET)
                    received = field.form;
                QTest::addRow("%s, %s", field.name, placement.name)
                    << placement.descriptor << placement.body << field.value << int(field.rule) << received;
            }
        }
    }
    void fieldRules()
    {
        QFETCH(RestService::Descriptor, descriptor);
        QFETCH(bool, body);
        QFETCH(FieldValue, value);
        QFETCH(int, rule);
        QFETCH(QStringList, received);
        auto service = std::make_shared<FieldService>(descriptor);
        if (body)
            service->setBodyField(QStringLiteral("f"), value, RestService::FieldRule(rule));
        else
            service->setQueryField(QStringLiteral("f"), value, RestService::FieldRule(rule));
        QCOMPARE(run(service).successes(), 1);

        // Valid only after run() has returned; the last request on this path is then the one this
        // row sent.
        const SandboxRequest request = m_sandbox->last(fieldsPath);
        // Follows the same split as the data function. The JSON body is wrapped in a one-item list
        // so that it fits the common column type, and is compared whole, without leaving out any
        // keys.
        if (!body)
            QCOMPARE(ownPairs(request.query), received);
        else if (descriptor.encoder == RestService::Json)
            QCOMPARE(QStringList{QString::fromUtf8(request.body)}, received);
        else
            QCOMPARE(ownPairs(request.form), received);
    }

    void missingRequiredValueFailsBeforeSending_data()
    {
        QTest::addColumn<MakeRequest>("make");
        QTest::addColumn<QString>("missing");
        const auto missing = [](qint32 method, RestService::Encoder encoder, bool body, const FieldValue &value) {
            // Captures by value, because the request is built only when the row runs, long after
            // the arguments here are gone.
            return MakeRequest([=] {
                auto service = std::make_shared<FieldService>(
                    RestService::Descriptor{.method = method, .path = fieldsPath, .encoder = encoder});
                if (body)
                    service->setBodyField(QStringLiteral("ids"), value, RestService::Required);
                else
                    service->setQueryField(QStringLiteral("ids"), value, RestService::Required);
                return std::static_pointer_cast<RestService>(service);
            });
        };
        using R = RestService;
        // Null text fails under Required, whereas empty text is sent, as the fieldCases() table
        // shows.
        QTest::newRow("null text in a form body") << missing(R::POST, R::Form, true, QString()) << "ids";
        QTest::newRow("no list in a JSON body")
            << missing(R::PUT, R::Json, true, std::optional<QVariantList>()) << "ids";
        QTest::newRow("no number in a GET query") << missing(R::GET, R::Form, false, std::optional<qint64>()) << "ids";
        QTest::newRow("null text in a POST path query") << missing(R::POST, R::Json, false, QString()) << "ids";
        // An empty list counts as missing here, just like an absent one, although the same list
        // under Optional goes into a JSON body as [].
        QTest::newRow("empty id list in a DELETE query") << missing(R::DELETE, R::Json, false, QStringList()) << "ids";
        QTest::newRow("no id list in a DELETE query")
            << missing(R::DELETE, R::Json, false, std::optional<QStringList>()) << "ids";
        QTest::newRow("upload without a picture") << MakeRequest([] {
            return std::make_shared<FieldService>(RestService::Descriptor{
                .method = RestService::POST,
                .path = fieldsPath,
                .upload = FilePart{QStringLiteral("image"), QStringLiteral("file.png"), "image/png", {}}});
        }) << "image";
        // Setting a null image is the same as setting none. The error names the upload part, here
        // file, as no field is involved.
        QTest::newRow("upload of a null picture") << MakeRequest([] {
            auto service = std::make_shared<FieldService>(RestService::Descriptor{
                .method = RestService::PUT,
                .path = fieldsPath,
                .upload = FilePart{QStringLiteral("file"), QStringLiteral("file.png"), "multipart/form-data", {}}});
            service->setUploadImage(QImage());
            return std::static_pointer_cast<RestService>(service);
        }) << "file";
    }
    void missingRequiredValueFailsBeforeSending()
    {
        QFETCH(MakeRequest, make);
        QFETCH(QString, missing);
        const std::shared_ptr<RestService> service = make();
        RecordingScreen screen;
        CallOutcome outcome;
        outcome.start(service, &screen);
        // The failure must not arrive inside start(), even though it is known without any network
        // traffic.
        QCOMPARE(outcome.calls(), 0); // later, as every outcome

        QVERIFY(outcome.wait());
        QCOMPARE(outcome.failures(), 1);
        // Together with the line above, this rules out a second outcome or a success next to the
        // failure.
        QCOMPARE(outcome.calls(), 1);
        QCOMPARE(outcome.error().domain(), RestService::errorDomain);
        QCOMPARE(outcome.error().code(), qint64(RestService::MissingRequiredValue));
        QVERIFY(ErrorCodes::missingRequiredValue.matches(outcome.error()));
        QVERIFY(outcome.error().localizedDescription().contains(missing));
        // The failure also reaches the screen given to start(), once and with the same code.
        QCOMPARE(screen.errors.size(), 1);
        QCOMPARE(screen.errors.first().code(), qint64(RestService::MissingRequiredValue));
        // Proves that nothing was sent. The journal has to be empty when the row starts, although
        // fieldRules() has sent requests earlier in the run.
        QVERIFY(m_sandbox->server().journal().isEmpty());
    }

    // Two null fields and one filled one: the single failure must name email and subject, so
    // checking cannot stop at the first gap.
    void everyMissingValueIsNamedInOneError()
    {
        auto service = std::make_shared<FieldService>(
            RestService::Descriptor{.method = RestService::POST, .path = fieldsPath, .encoder = RestService::Json});
        service->setBodyField(QStringLiteral("email"), QString(), RestService::Required);
        service->setBodyField(QStringLiteral("subject"), QString(), RestService::Required);
        service->setBodyField(QStringLiteral("text"), QStringLiteral("Olá"), RestService::Required);
        CallOutcome outcome;
        outcome.start(service);
        QVERIFY(outcome.wait());
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.calls(), 1);
        const QString description = outcome.error().localizedDescription();
        QVERIFY2(description.contains(QStringLiteral("email")) && description.contains(QStringLiteral("subject")),
                 qPrintable(description));
        // The filled field must not be blamed. This searches the whole description, so an error
        // wording that happened to contain "text" would fail here too.
        QVERIFY(!description.contains(QStringLiteral("text")));
        QVERIFY(m_sandbox->server().journal().isEmpty());
    }
};

// Stands inside the namespace so that the class name resolves. The moc include after it is needed
// because a Q_OBJECT class is defined in a source file.
NORVIK_TEST_MAIN(TestRequestFields)
} // namespace TestRequestFieldsScope
#include "TestRequestFields.moc"
