/*
 * Drives the app's request layer against an in-process sandbox server and checks both ends of a
 * call: the request as the server journals it, and the result, error or session change the app
 * gets back. The routes are registered once and look up their answer through handlers that a test
 * assigns before it calls, so one path can serve many replies. Calls go through the shared session
 * object, whose seconds handler, the degraded-mode notification and the recording screen write
 * into one event list; tests compare that list to prove what happened and in which order. Event
 * list, screen and network monitor are renewed before each test.
 */
#include "client/core/ServerCode.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "support/CallOutcome.h"
#include "support/RecordingScreen.h"
#include "support/SandboxTestCase.h"
#include "support/TestRegistry.h"

#include "client/core/Reachability.h"
#include "client/core/Service.h"
#include "client/models/session/SessionWrapper.h"
#include "client/requests/payments/PerformPaymentService.h"
#include "platform/NotificationCenter.h"
#include "platform/http/HttpResponseSerializer.h"
#include "platform/http/UrlError.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxFault.h"
#include "support/DemoCustomers.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QScopeGuard>
#include <QTest>

namespace TestRestServiceScope {

const QString base = QStringLiteral("/internet-banking/api/internet/");
// Expected request targets are built from this same macro, so a change of the version needs no
// edit in the tests.
const QString version = QStringLiteral(NORVIK_VERSION);

// Smallest model a reply can be parsed into: one field, enough to tell which JSON object the
// parser was handed, for example "outer" or "inner" in the payment tests.
class ItemWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override { name = text(object, QStringLiteral("name")); }
    QString name;
};

// A request whose every trait the test chooses; its path is "wire/items" unless given. The base's other arguments
// follow the descriptor.
template <class Base = Service, class... Others>
std::shared_ptr<Base> wire(RestService::Descriptor descriptor, const Others &...others)
{
    // "wire/items" matches the route "wire/{id}" with id "items", so a request that leaves its
    // path out is answered with success and needs no reply set up.
    if (descriptor.path.isEmpty())
        descriptor.path = QStringLiteral("wire/items");
    // The extra arguments are passed on after the descriptor, which lets the same helper build
    // PerformPaymentService with its Payment.
    return std::make_shared<Base>(std::move(descriptor), others...);
}

// Sends the object as the whole body, so a test writes code, message and data itself; the
// "wire/{id}" route uses the ready-made envelope instead.
SandboxResponse reply(const QJsonObject &object, int status = 200)
{
    return SandboxResponse::json(object, status);
}

// A refusal the bank answered.
const QByteArray refusal = R"({"code": "insufficient_funds", "message": "Saldo insuficiente."})";

// Each slot sets the handlers it needs, makes its call and then reads the journal, the outcome or
// the events. A test that uses the "reply" or "challenged" path must assign m_reply or
// m_challenged first, because calling an empty std::function throws.
class TestRestService : public SandboxTestCase
{
    Q_OBJECT

    std::function<SandboxResponse()> m_reply;
    // Unlike m_reply it receives the request, because a challenge is issued for the request that
    // provoked it.
    std::function<SandboxResponse(const SandboxRequest &)> m_challenged;
    // Rebuilt for every test and given the address of m_events, so what the screen is told lands
    // in the same list as the session's events.
    std::unique_ptr<RecordingScreen> m_screen;
    // Order matters here: "expired", "degraded", "failure" and "told" are appended as they happen,
    // and the failure test compares the whole sequence.
    QStringList m_events;
    // Serves only as the identity under which the notification observer is registered.
    QObject m_observer;

    // Gives the newest journalled request, or an empty one when nothing arrived, so a comparison
    // fails with a readable difference instead of last() being called on an empty list.
    SandboxRequest lastRequest() const
    {
        const QList<SandboxRequest> journal = m_sandbox->server().journal();
        return journal.isEmpty() ? SandboxRequest() : journal.last();
    }

protected:
    // Runs once for the whole class. The route lambdas capture this and read the handler members
    // only when a request comes in, which is why a test can still change the answer after the
    // routes exist.
    void initCase() override
    {
        SandboxServer &server = m_sandbox->server();
        for (const QByteArray method : {"GET", "POST", "PUT", "DELETE"}) {
            // Echoes the path's last segment as the name; the route takes exactly one segment
            // after "wire", so an identifier that split in two would not match it.
            server.addRoute(method, QStringLiteral("wire/{id}"), [](const SandboxRequest &request) {
                return SandboxResponse::envelope(
                    QStringLiteral("ok"), QString(),
                    QJsonObject{{QStringLiteral("name"), request.args.value(QStringLiteral("id"))}});
            });
            server.addRoute(method, QStringLiteral("reply"), [this](const SandboxRequest &) { return m_reply(); });
        }
        server.addRoute("POST", QStringLiteral("challenged"),
                        [this](const SandboxRequest &request) { return m_challenged(request); });
        // The session's end as the app hears it: its seconds below 1.
        SessionCalls::shared()->installSecondsHandler([this](qint64 seconds) {
            // The handler hears other values too, such as the 120 seconds a reply may announce;
            // only zero or less counts as the end.
            if (seconds < 1)
                m_events.append(QStringLiteral("expired"));
        });
        NotificationCenter::defaultCenter()->addObserver(
            &m_observer, SessionWrapper::inDegradedModeNotification,
            [this](const NotificationCenter::Notification &) { m_events.append(QStringLiteral("degraded")); });
    }
    void initTest() override
    {
        // Events of the previous test must go before this one starts, since several tests compare
        // the complete list and not just its tail.
        m_events.clear();
        m_screen = std::make_unique<RecordingScreen>(&m_events);
        // Takes away the monitor that the no-network test installs; a leftover that says
        // "unreachable" would turn a later connection failure into a different error.
        Reachability::setMonitor({});
    }

    // The handler captures this while SessionCalls is shared and not owned here, so it is removed
    // before the test object goes away.
    void cleanupCase() override { SessionCalls::shared()->installSecondsHandler(nullptr); }

private Q_SLOTS:
    void requestWithoutFieldsStillSaysWhichAppSends()
    {
        // Both appVersion and clientApp come from the request layer, as nothing was inserted into
        // the query here.
        const auto outcome = callThrough(wire({.method = RestService::GET}));
        QCOMPARE(outcome.successes(), 1);
        QCOMPARE(lastRequest().target, (base + "wire/items?appVersion=" + version + "&clientApp=iOS").toUtf8());
    }

    // Qt Test pairs this function with the slot of the same name without "_data" and runs that
    // slot once per row, so the two names must change together.
    void queryGoesWhereTheMethodPutsIt_data()
    {
        QTest::addColumn<qint32>("method");
        QTest::addColumn<QString>("target");
        // "%5B%5D" is the encoded "[]". A GET repeats the key with brackets for each array
        // element, giving ids[]=x and ids[]=y.
        QTest::newRow("GET sorted, arrays bracketed")
            << qint32(RestService::GET)
            << "wire/items?a=1&appVersion=" + version + "&clientApp=iOS&ids%5B%5D=x&ids%5B%5D=y";
        // On a POST or PUT the query fields still go into the URL and not into the body, and an
        // array repeats its plain key: ids=x&ids=y.
        QTest::newRow("POST on the path, no brackets")
            << qint32(RestService::POST) << "wire/items?a=1&appVersion=" + version + "&clientApp=iOS&ids=x&ids=y";
        QTest::newRow("PUT on the path") << qint32(RestService::PUT)
                                         << "wire/items?a=1&appVersion=" + version + "&clientApp=iOS&ids=x&ids=y";
    }
    void queryGoesWhereTheMethodPutsIt()
    {
        QFETCH(qint32, method);
        QFETCH(QString, target);
        auto service = wire({.method = method});
        // Inserted as an integer and expected as the text "1". The added appVersion and clientApp
        // take their sorted place between "a" and "ids".
        service->queryParameters().insert(QStringLiteral("a"), 1);
        service->queryParameters().insert(QStringLiteral("ids"), QStringList{QStringLiteral("x"), QStringLiteral("y")});
        QCOMPARE(callThrough(service).successes(), 1);
        QCOMPARE(lastRequest().target, (base + target).toUtf8());
    }

    // The values are chosen to break a naive encoder: one contains a field separator, one a space,
    // one is a list, one a map, and one holds characters that may stay as they are.
    void formBodyIsSortedAndEncoded()
    {
        auto service = wire({.method = RestService::POST});
        QVariantMap &body = service->bodyParameters();
        body.insert(QStringLiteral("b"), QStringLiteral("x y"));
        body.insert(QStringLiteral("a"), QStringLiteral("1&c=2"));
        body.insert(QStringLiteral("list"), QVariantList{1, 2});
        body.insert(QStringLiteral("map"), QVariantMap{{QStringLiteral("k"), QStringLiteral("v")}});
        body.insert(QStringLiteral("path"), QStringLiteral("a/b?c"));
        QCOMPARE(callThrough(service).successes(), 1);
        const SandboxRequest request = lastRequest();
        // Keys come out sorted. The "&" and "=" inside a value become %26 and %3D, a space becomes
        // %20 and not "+", a list repeats "list[]", a map entry becomes "map[k]", and "/" and "?"
        // stay unencoded.
        QCOMPARE(request.body, QByteArray("a=1%26c%3D2&b=x%20y&list%5B%5D=1&list%5B%5D=2&map%5Bk%5D=v&path=a/b?c"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        // Decoding on the server must give back the original text; had the "&" gone out bare, "a"
        // would end after the 1 and a separate field "c" would appear.
        QCOMPARE(request.form.value(QStringLiteral("a")), QStringLiteral("1&c=2"));
        // Five keys make six pairs, because the two-element list is sent as two pairs: a, b,
        // list[] twice, map[k] and path.
        QCOMPARE(request.form.pairs.size(), 6);
    }

    void jsonBodyIsTheFieldsAsJson_data()
    {
        QTest::addColumn<qint32>("method");
        QTest::newRow("POST") << qint32(RestService::POST);
        QTest::newRow("PUT") << qint32(RestService::PUT);
    }
    void jsonBodyIsTheFieldsAsJson()
    {
        QFETCH(qint32, method);
        auto service = wire({.method = method, .encoder = RestService::Json});
        // One number, one string and one boolean, to show that types survive: 5 and true stay bare
        // while the amount "10.50" stays a quoted string and keeps its trailing zero.
        service->bodyParameters().insert(QStringLiteral("n"), 5);
        service->bodyParameters().insert(QStringLiteral("amount"), QStringLiteral("10.50"));
        service->bodyParameters().insert(QStringLiteral("flag"), true);
        QCOMPARE(callThrough(service).successes(), 1);
        const SandboxRequest request = lastRequest();
        QCOMPARE(request.body, QByteArray("{\"amount\":\"10.50\",\"flag\":true,\"n\":5}"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        // The body fields must not leak into the URL; it carries the two fields sent with every
        // request here and nothing else.
        QCOMPARE(request.target, (base + "wire/items?appVersion=" + version + "&clientApp=iOS").toUtf8());
    }

    // A DELETE has no body of its own in this layer, so fields put into bodyParameters are moved
    // to the URL.
    void deleteCarriesItsBodyFieldsInTheQuery()
    {
        auto service = wire({.method = RestService::DELETE});
        service->queryParameters().insert(QStringLiteral("a"), 1);
        service->bodyParameters().insert(QStringLiteral("b"), QStringLiteral("x y"));
        QCOMPARE(callThrough(service).successes(), 1);
        const SandboxRequest request = lastRequest();
        QCOMPARE(request.method, QByteArray("DELETE"));
        // The body fields follow the finished query instead of being sorted into it: "b" stands
        // after "clientApp", although it would sort before it.
        QCOMPARE(request.target, (base + "wire/items?a=1&appVersion=" + version + "&clientApp=iOS&b=x%20y").toUtf8());
        QVERIFY(request.body.isEmpty());
    }

    void specialCharactersStayInsideTheirValue_data()
    {
        QTest::addColumn<qint32>("method");
        QTest::newRow("GET") << qint32(RestService::GET);
        QTest::newRow("POST") << qint32(RestService::POST);
    }
    void specialCharactersStayInsideTheirValue()
    {
        QFETCH(qint32, method);
        auto service = wire({.method = method});
        service->queryParameters().insert(QStringLiteral("q"), QStringLiteral("x&y=z w+1#f"));
        QCOMPARE(callThrough(service).successes(), 1);
        const SandboxFields query = lastRequest().query;
        // Exactly q, appVersion and clientApp. A bare "&" in the value would add a fourth pair,
        // and a bare "#" would cut off what follows it as a fragment.
        QCOMPARE(query.pairs.size(), 3);
        QCOMPARE(query.value(QStringLiteral("q")), QStringLiteral("x&y=z w+1#f"));
    }

    void identifiersAreOnePathSegment_data()
    {
        // The three columns follow one identifier: as the app holds it, as it stands in the URL,
        // and as the server sees it after decoding once.
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("segment");
        QTest::addColumn<QString>("received");
        QTest::newRow("slash, question, hash") << "a/b?c#d"
                                               << "a%2Fb%3Fc%23d"
                                               << "a/b?c#d";
        // A lone dot means "this directory" in a URL, and %2E counts as the same dot, so the
        // percent sign is encoded as well. The server decodes %252E once and receives the text
        // "%2E", not ".".
        QTest::newRow("dot") << "."
                             << "%252E"
                             << "%2E";
        // Two dots would climb out of the parent path if left as they are, so both are doubly
        // encoded like the single one.
        QTest::newRow("dot dot") << ".."
                                 << "%252E%252E"
                                 << "%2E%2E";
        // Dots are special only when they make up the whole segment, so these pass unchanged.
        QTest::newRow("dots inside") << "x..y"
                                     << "x..y"
                                     << "x..y";
        // Encoded byte by byte from UTF-8: "ç" is C3 A7 and "ã" is C3 A3, two escapes for each
        // letter.
        QTest::newRow("accents") << "ação"
                                 << "a%C3%A7%C3%A3o"
                                 << "ação";
    }
    void identifiersAreOnePathSegment()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, segment);
        QFETCH(QString, received);
        QCOMPARE(RestService::pathSegment(identifier), segment);
        const auto outcome =
            callThrough(wire({.method = RestService::GET, .path = "wire/" + RestService::pathSegment(identifier)}));
        QCOMPARE(outcome.successes(), 1);
        const SandboxRequest request = lastRequest();
        // Exactly two segments show that a slash in the identifier did not open a third one.
        QCOMPARE(request.segments, (QStringList{QStringLiteral("wire"), received}));
        // Looks at the undecoded target as well, because the decoded segments alone would not show
        // how the identifier was written on the wire. The "?" marks where the path ends.
        QVERIFY(request.target.startsWith((base + "wire/" + segment + "?").toUtf8()));
    }

    void pathPatternTakesEachIdentifierAsOneSegment()
    {
        // The pattern's own slashes remain separators; only the identifier is encoded.
        QCOMPARE(RestService::path(u"accounts/%1/generic", QStringLiteral("a/b?c")),
                 QStringLiteral("accounts/a%2Fb%3Fc/generic"));
        // An identifier that looks like a placeholder must not be filled by the next argument.
        // "%2" becomes "%252" and stays so, and ".." goes to the real second place as
        // "%252E%252E".
        QCOMPARE(RestService::path(u"pay/%1/%2", QStringLiteral("%2"), QStringLiteral("..")),
                 QStringLiteral("pay/%252/%252E%252E"));
        // The same property over a real request: "x/%1#" holds a slash, a placeholder and a
        // fragment mark, and arrives whole as the second segment.
        const auto outcome = callThrough(
            wire({.method = RestService::GET, .path = RestService::path(u"wire/%1", QStringLiteral("x/%1#"))}));
        QCOMPARE(outcome.successes(), 1);
        QCOMPARE(lastRequest().segments, (QStringList{QStringLiteral("wire"), QStringLiteral("x/%1#")}));
    }

    void tokenGoesOnlyWithAuthenticatedCalls_data()
    {
        QTest::addColumn<bool>("authenticated");
        QTest::addColumn<QString>("sessionToken");
        QTest::addColumn<QString>("sent");
        // A null QString in these rows means "no session" in the second column and "no token sent"
        // in the third.
        QTest::newRow("authenticated with a session") << true << "session-token"
                                                      << "session-token";
        QTest::newRow("authenticated without a session") << true << QString() << QString();
        QTest::newRow("open call with a session") << false << "session-token" << QString();
    }
    void tokenGoesOnlyWithAuthenticatedCalls()
    {
        QFETCH(bool, authenticated);
        QFETCH(QString, sessionToken);
        QFETCH(QString, sent);
        // With a null token no session is begun, so the authenticated call goes out without one
        // and must still succeed.
        if (!sessionToken.isNull()) {
            auto session = std::make_shared<SessionWrapper>();
            session->token = sessionToken;
            SessionCalls::shared()->begin(session);
        }
        auto service = wire({.method = RestService::POST, .token = authenticated});
        QCOMPARE(callThrough(service).successes(), 1);
        const SandboxFields query = lastRequest().query;
        // Presence is checked apart from the value, since an empty "token=" would also read as an
        // empty string.
        QCOMPARE(query.contains(QStringLiteral("token")), !sent.isNull());
        QCOMPARE(query.value(QStringLiteral("token")), sent.isNull() ? QString() : sent);
    }

    // The error arises before anything is sent, yet it takes the ordinary path: one callback and
    // one error on the screen.
    void unsupportedMethodFailsWithoutSending()
    {
        // 7 is none of the supported method values, so no request can be built from it.
        const auto outcome = callThrough(wire({.method = 7}), m_screen.get());
        QCOMPARE(outcome.calls(), 1);
        QCOMPARE(outcome.error().domain(), RestService::errorDomain);
        QCOMPARE(outcome.error().code(), qint64(RestService::UnsupportedRequestType));
        QCOMPARE(m_screen->errors.size(), 1);
        // Holds only if the journal starts empty for this test; one entry would mean the request
        // had left the app.
        QVERIFY(m_sandbox->server().journal().isEmpty());
    }

    void messageLevels_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("level");
        QTest::newRow("INFO") << "INFO" << 0;
        QTest::newRow("WARNING") << "WARNING" << 1;
        QTest::newRow("ERROR") << "ERROR" << 2;
        // Matching is case-sensitive, and unknown text falls back to level 0 just as null does.
        QTest::newRow("lower case") << "warning" << 0;
        QTest::newRow("null") << QString() << 0;
    }
    void messageLevels()
    {
        QFETCH(QString, text);
        QFETCH(int, level);
        QCOMPARE(int(BaseWrapper::messageLevelForString(text)), level);
    }

    void serverMessageComesWithTheResultAndItsLevel()
    {
        // The code, message and level lie beside "data", not in it. The key path picks the object
        // to parse, and the wrapper still has to receive the three outer values.
        m_reply = [] {
            return reply({{"code", "done"},
                          {"message", "Guardado."},
                          {"errorLevel", "WARNING"},
                          {"data", QJsonObject{{"name", "one"}}}});
        };
        auto service = wire({.method = RestService::GET,
                             .path = QStringLiteral("reply"),
                             .keyPath = QStringLiteral("data"),
                             .model = modelClass<ItemWrapper>()});
        const CallOutcome outcome = callThrough(service, m_screen.get());
        QCOMPARE(outcome.successes(), 1);
        const auto item = outcome.model<ItemWrapper>();
        QVERIFY(item);
        QCOMPARE(item->name, QStringLiteral("one"));
        QCOMPARE(item->responseCode(), QStringLiteral("done"));
        QCOMPARE(item->responseMessage(), QStringLiteral("Guardado."));
        QCOMPARE(item->responseMessageLevel(), BaseWrapper::MessageLevel::Warning);
        // A message in a successful reply is handed over with the model only; the screen is not
        // told about it.
        QVERIFY(m_events.isEmpty());
    }

    void payloadParsing_data()
    {
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<QString>("kind");
        QTest::newRow("one model, with the reply's code") << QJsonValue(QJsonObject{{"name", "a"}}) << "model";
        // Three elements of which one is null: the null is skipped, so two models are expected and
        // not three.
        QTest::newRow("list, without codes")
            << QJsonValue(QJsonArray{QJsonObject{{"name", "a"}}, QJsonValue(), QJsonObject{{"name", "b"}}}) << "list";
        // A default QJsonValue is JSON null, and the call still succeeds, with an invalid QVariant
        // as its result.
        QTest::newRow("missing") << QJsonValue() << "nothing";
    }
    void payloadParsing()
    {
        QFETCH(QJsonValue, data);
        QFETCH(QString, kind);
        // Captures a copy, because the handler is kept in a member that outlives this function's
        // locals.
        m_reply = [data] { return reply({{"code", "ok"}, {"message", "m"}, {"data", data}}); };
        auto service = wire({.method = RestService::GET,
                             .path = QStringLiteral("reply"),
                             .keyPath = QStringLiteral("data"),
                             .model = modelClass<ItemWrapper>()});
        const auto outcome = callThrough(service);
        QCOMPARE(outcome.successes(), 1);
        if (kind == u"model") {
            QCOMPARE(outcome.model<ItemWrapper>()->responseCode(), QStringLiteral("ok"));
        } else if (kind == u"list") {
            const WrapperList list = outcome.result().value<WrapperList>();
            QCOMPARE(list.size(), 2);
            // The reply's code is given to a single model only; the elements of a list have none,
            // although the envelope carried "ok".
            QVERIFY(list.first()->responseCode().isNull());
        } else {
            QVERIFY(!outcome.result().isValid());
        }
    }

    void replyWithoutParserIsReturnedAsDecoded_data()
    {
        QTest::addColumn<int>("padding");
        QTest::newRow("small, decoded at once") << 10;
        // 64 * 1024 is 65536 characters of text, against 10 in the other row; both sizes must give
        // the same decoded result.
        QTest::newRow("large, decoded off the main thread") << 64 * 1024;
    }
    void replyWithoutParserIsReturnedAsDecoded()
    {
        QFETCH(int, padding);
        const QString text(padding, u'x');
        m_reply = [text] { return reply({{"code", "ok"}, {"data", QJsonObject{{"amount", 1234.5}, {"text", text}}}}); };
        const auto outcome = callThrough(wire({.method = RestService::GET, .path = QStringLiteral("reply")}));
        const QJsonValue decoded = outcome.result().value<QJsonValue>();
        // The number 1234.5 is read back as the string "1234.50", with two decimals; callers
        // without a model must expect amounts as text.
        QCOMPARE(decoded[QLatin1String("data")][QLatin1String("amount")], QJsonValue("1234.50"));
        QCOMPARE(decoded[QLatin1String("data")][QLatin1String("text")].toString().size(), padding);
    }

    void replyDecoderFollowsTheDescriptor()
    {
        // Only the bytes count here: the document is returned as received and never opened as a
        // PDF.
        const QByteArray document("%PDF-1.4 ...");
        m_reply = [document] { return SandboxResponse::pdf(document); };
        const auto bytes = callThrough(
            wire({.method = RestService::GET, .path = QStringLiteral("reply"), .decoder = RestService::Document}));
        QCOMPARE(bytes.result().toByteArray(), document);

        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QByteArray png;
        QBuffer buffer(&png);
        // QImage::save needs a device already open for writing; the encoded picture then lies in
        // the byte array behind the buffer.
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        m_reply = [png] { return SandboxResponse::image(png); };
        const auto image = callThrough(
            wire({.method = RestService::GET, .path = QStringLiteral("reply"), .decoder = RestService::Image}));
        // An uneven size, 3 by 2, would reveal swapped sides as well as a failed decoding, which
        // gives an empty size.
        QCOMPARE(image.result().value<QImage>().size(), QSize(3, 2));
    }

    void paymentIsParsedFromDataPayment_data()
    {
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        // The model is parsed from data.payment when that is an object, and then it carries no
        // response code; in the other rows "data" itself is parsed and keeps the reply's code.
        QTest::newRow("payment object") << QJsonObject{{"name", "outer"}, {"payment", QJsonObject{{"name", "inner"}}}}
                                        << "inner" << QString();
        // A "payment" of another type counts as absent, so the parser falls back to "data" instead
        // of failing.
        QTest::newRow("payment not an object") << QJsonObject{{"name", "outer"}, {"payment", "x"}} << "outer"
                                               << "signed_operation_created";
        QTest::newRow("no payment") << QJsonObject{{"name", "outer"}} << "outer"
                                    << "signed_operation_created";
    }
    void paymentIsParsedFromDataPayment()
    {
        QFETCH(QJsonObject, data);
        QFETCH(QString, name);
        QFETCH(QString, code);
        m_reply = [data] { return reply({{"code", "signed_operation_created"}, {"data", data}}); };
        auto service = wire<PerformPaymentService>({.method = RestService::POST,
                                                    .path = QStringLiteral("reply"),
                                                    .keyPath = QStringLiteral("data"),
                                                    .model = modelClass<ItemWrapper>()},
                                                   PerformPaymentService::Payment());
        const auto item = callThrough(service).model<ItemWrapper>();
        QVERIFY(item);
        QCOMPARE(item->name, name);
        QCOMPARE(item->responseCode(), code);
    }

    // A challenge of the type the app answers at once, whose right answer gives the continuation's reply.
    SandboxResponse challenge(const SandboxRequest &request, SandboxHandler continuation)
    {
        // The customer is dereferenced without a check, so the demo customer must exist in the
        // sandbox bank. The continuation runs only after the right answer and supplies the reply
        // the payment finally gets.
        SandboxBank &bank = m_sandbox->bank();
        return bank.challenges().issue(4, *bank.customer(DemoCustomers::maria), request, std::move(continuation));
    }

    // Posts to the "challenged" route, so m_challenged has to be set before the returned request
    // is called.
    std::shared_ptr<PerformPaymentService> challengedPayment()
    {
        return wire<PerformPaymentService>({.method = RestService::POST,
                                            .path = QStringLiteral("challenged"),
                                            .keyPath = QStringLiteral("data"),
                                            .model = modelClass<ItemWrapper>()},
                                           PerformPaymentService::Payment());
    }

    // Lists the paths in order of arrival. An answer to a challenge is a request of its own and
    // shows up as "challenge", which makes the number of rounds visible.
    QStringList journalPaths() const
    {
        QStringList paths;
        for (const SandboxRequest &request : m_sandbox->server().journal())
            paths.append(request.path);
        return paths;
    }

    void answeredPaymentIsParsedFromDataPayment()
    {
        // The first reply is the challenge; the payment's real reply comes from the continuation,
        // as the answer to the second request.
        m_challenged = [this](const SandboxRequest &request) {
            return challenge(request, [](const SandboxRequest &) {
                return reply({{"code", "ok"},
                              {"data", QJsonObject{{"name", "outer"}, {"payment", QJsonObject{{"name", "inner"}}}}}});
            });
        };
        const auto outcome = callThrough(challengedPayment());
        QCOMPARE(outcome.successes(), 1);
        QCOMPARE(journalPaths(), (QStringList{QStringLiteral("challenged"), QStringLiteral("challenge")}));
        const auto item = outcome.model<ItemWrapper>();
        QVERIFY(item);
        QCOMPARE(item->name, QStringLiteral("inner"));
        // The answer's reply goes through the same payment parsing as a direct one: the inner
        // object is used, so the code "ok" is not on the model.
        QVERIFY(item->responseCode().isNull());
    }

    void challengeInTheAnswerIsAnsweredToo()
    {
        // The continuation of the first challenge issues another for the answering request, so the
        // final reply comes only in the third exchange.
        m_challenged = [this](const SandboxRequest &request) {
            return challenge(request, [this](const SandboxRequest &first) {
                return challenge(first, [](const SandboxRequest &) {
                    return reply({{"code", "done"}, {"data", QJsonObject{{"name", "second"}}}});
                });
            });
        };
        const auto outcome = callThrough(challengedPayment());
        // The caller hears nothing of the rounds in between: three requests, one callback.
        QCOMPARE(outcome.calls(), 1);
        QCOMPARE(outcome.successes(), 1);
        QCOMPARE(journalPaths(),
                 (QStringList{QStringLiteral("challenged"), QStringLiteral("challenge"), QStringLiteral("challenge")}));
        QCOMPARE(outcome.model<ItemWrapper>()->name, QStringLiteral("second"));
        // Without a "payment" object the model comes from "data", so the last reply's code is
        // present here, unlike in the test before.
        QCOMPARE(outcome.model<ItemWrapper>()->responseCode(), QStringLiteral("done"));
    }

    void nullChallengeIsNone()
    {
        m_reply = [] {
            return reply({{"code", "ok"}, {"challenge", QJsonValue::Null}, {"data", QJsonObject{{"name", "n"}}}});
        };
        const auto outcome = callThrough(wire({.method = RestService::GET,
                                               .path = QStringLiteral("reply"),
                                               .keyPath = QStringLiteral("data"),
                                               .model = modelClass<ItemWrapper>()}));
        QCOMPARE(outcome.successes(), 1);
        QCOMPARE(outcome.model<ItemWrapper>()->name, QStringLiteral("n"));
        // A null "challenge" must not start an answer; a second path in the journal would show
        // that it did.
        QCOMPARE(journalPaths(), QStringList{QStringLiteral("reply")});
    }

    void challengeInAFailedReplyIsNotHandedOver()
    {
        m_challenged = [](const SandboxRequest &) {
            SandboxEnvelopeOptions options;
            // The challenge has the type that is otherwise answered at once, so only the 401
            // status can keep it from being answered.
            options.challenge = QJsonObject{{"id", "c-401"}, {"typeId", 4}, {"message", "Confirme."}};
            return SandboxResponse::failure(401, QStringLiteral("expired_token"), QStringLiteral("Expirou."), options);
        };
        const auto outcome = callThrough(challengedPayment(), m_screen.get());
        QCOMPARE(outcome.failures(), 1);
        // The status decides the error's code, while the bank's own "expired_token" remains
        // readable from the same error.
        QCOMPARE(outcome.error().code(), qint64(HttpResponseSerializer::BadStatus));
        QCOMPARE(outcome.serverCode(), QStringLiteral("expired_token"));
        QCOMPARE(journalPaths(), QStringList{QStringLiteral("challenged")});
        // Comparing the whole list also proves that the code "expired_token" alone does not end
        // the session: no "expired" appears, as the reply announced no seconds.
        QCOMPARE(m_events, QStringList{QStringLiteral("told")});
    }

    void sessionClockFollowsEveryReply_data()
    {
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<bool>("degraded");
        QTest::newRow("seconds") << QJsonObject{{"remainingSecondsForSessionExpire", 120}} << qint64(120) << false;
        QTest::newRow("seconds and degraded")
            << QJsonObject{{"remainingSecondsForSessionExpire", 90}, {"inDegradedMode", true}} << qint64(90) << true;
        // The mode is taken over only together with the seconds: without them the session keeps
        // its 300 seconds, stays in normal mode and sends no notification.
        QTest::newRow("degraded without seconds") << QJsonObject{{"inDegradedMode", true}} << qint64(300) << false;
    }
    void sessionClockFollowsEveryReply()
    {
        QFETCH(QJsonObject, extra);
        QFETCH(qint64, seconds);
        QFETCH(bool, degraded);
        auto session = std::make_shared<SessionWrapper>();
        session->token = QStringLiteral("t");
        // A starting value unlike the 120 and 90 of the replies, so an untouched clock can be told
        // from an updated one.
        session->remainingSecondsForSessionExpire = 300;
        SessionCalls::shared()->begin(session);
        m_reply = [extra] {
            QJsonObject object = extra;
            object.insert("code", "ok");
            return reply(object);
        };
        QCOMPARE(
            callThrough(wire({.method = RestService::GET, .path = QStringLiteral("reply"), .token = true})).successes(),
            1);
        QCOMPARE(SessionCalls::shared()->session()->secondsLeft(), seconds);
        QCOMPARE(session->isInDegradedMode(), degraded);
        QCOMPARE(m_events.contains(QStringLiteral("degraded")), degraded);
    }

    // A reply speaks of the session its call was sent in: one that comes after that session ended and another
    // began reaches neither its caller nor the new session's seconds and mode.
    void aReplyOfAnEarlierSessionChangesTheNewOneNothing()
    {
        auto earlier = std::make_shared<SessionWrapper>();
        earlier->token = QStringLiteral("earlier");
        earlier->remainingSecondsForSessionExpire = 300;
        SessionCalls::shared()->begin(earlier);
        m_reply = [] {
            return reply({{"code", "ok"}, {"remainingSecondsForSessionExpire", 77}, {"inDegradedMode", true}});
        };
        // Stands for the owner of the call; the test later asks by its address whether the call is
        // still running.
        QObject caller;
        CallOutcome outcome;
        // Started without waiting, so that the second session can begin before the reply is
        // handled.
        outcome.start(wire({.method = RestService::GET, .path = QStringLiteral("reply"), .token = true}), &caller);
        auto later = std::make_shared<SessionWrapper>();
        later->token = QStringLiteral("later");
        later->remainingSecondsForSessionExpire = 600;
        SessionCalls::shared()->begin(later);
        // The token is fixed when the call starts: the request carries "earlier" although "later"
        // is the current session by now.
        QTRY_VERIFY(lastRequest().target.contains("token=earlier"));
        // The checks below say that something did not happen, so they mean something only once the
        // call has ended.
        QTRY_VERIFY(!SessionCalls::shared()->isRunning(&caller));
        QCOMPARE(outcome.successes() + outcome.failures(), 0);
        // The late reply announced 77 seconds; the new session must still have its own 600.
        QCOMPARE(SessionCalls::shared()->session()->secondsLeft(), qint64(600));
        QVERIFY(!later->isInDegradedMode());
        // The ended session is left alone too: the reply's degraded mode is dropped, not stored in
        // the object it belonged to.
        QVERIFY(!earlier->isInDegradedMode());
        QVERIFY(!m_events.contains(QStringLiteral("degraded")));
    }

    void failureSetsTheClockThenCallsBackThenTellsTheScreen()
    {
        auto session = std::make_shared<SessionWrapper>();
        session->token = QStringLiteral("t");
        session->remainingSecondsForSessionExpire = 300;
        SessionCalls::shared()->begin(session);
        m_reply = [] {
            SandboxEnvelopeOptions options;
            // Zero seconds is below the handler's limit of 1, so handling this reply records
            // "expired".
            options.remainingSecondsForSessionExpire = 0;
            return SandboxResponse::failure(401, QStringLiteral("expired_token"), QStringLiteral("Expirou."), options);
        };
        auto service = wire({.method = RestService::GET, .path = QStringLiteral("reply"), .token = true});
        CallOutcome outcome;
        // Called directly and not through outcome.start, so that the failure callback can note its
        // place in the event list before passing the error on to the outcome.
        SessionCalls::shared()->call(service, m_screen.get(), {}, outcome.responseSuccess(),
                                     [this, failure = outcome.responseFailure()](const Error &error) {
                                         m_events.append(QStringLiteral("failure"));
                                         failure(error);
                                     });
        QVERIFY(outcome.wait());
        // The order is a contract: the session has already ended when the callback runs, and the
        // screen is told last.
        QCOMPARE(m_events, (QStringList{QStringLiteral("expired"), QStringLiteral("failure"), QStringLiteral("told")}));
        QCOMPARE(ServerCode::forText(outcome.serverCode()), qint64(ServerCode::InvalidToken));
        // The session object is still there after its seconds ran out; it only stops being valid.
        QVERIFY(!SessionCalls::shared()->session()->isValid());
    }

    void aCallWithoutCallbacksStillHandlesTheEnvelope()
    {
        auto session = std::make_shared<SessionWrapper>();
        session->token = QStringLiteral("t");
        SessionCalls::shared()->begin(session);
        m_reply = [] { return reply({{"code", "ok"}, {"remainingSecondsForSessionExpire", 77}}); };
        auto service = wire({.method = RestService::GET, .path = QStringLiteral("reply"), .token = true});
        // Both callbacks are null, so the outcome cannot be waited for. The shared object serves
        // as the owner because it outlives the call.
        SessionCalls::shared()->call(service, SessionCalls::shared(), {}, nullptr, nullptr);
        // The session's clock is the only visible trace of the reply, hence the polling until it
        // shows 77.
        QTRY_COMPARE(SessionCalls::shared()->session()->secondsLeft(), 77);
    }

    void progressFollowsTheMethod_data()
    {
        QTest::addColumn<qint32>("method");
        QTest::addColumn<bool>("reported");
        QTest::newRow("GET: download") << qint32(RestService::GET) << true;
        QTest::newRow("POST: upload") << qint32(RestService::POST) << true;
        // A PUT sends the same large body as the POST and still reports nothing, so the silence
        // comes from the method and not from a small body.
        QTest::newRow("PUT: none") << qint32(RestService::PUT) << false;
        QTest::newRow("DELETE: none") << qint32(RestService::DELETE) << false;
    }
    void progressFollowsTheMethod()
    {
        QFETCH(qint32, method);
        QFETCH(bool, reported);
        auto service = wire({.method = method});
        // Large enough for an upload to report progress, in fields of a length the bank takes ("p000=xx...&...").
        if (method == RestService::POST || method == RestService::PUT) { // a DELETE's fields go into the URL
            // The index is padded to three digits, p000 to p999, so all fields have the same
            // length: 5 bytes for "p000=" and 195 for the value. With 999 separators the body is
            // 1000 * 200 + 999 = 200999 bytes, the total expected below.
            for (int i = 0; i < 1000; ++i)
                service->bodyParameters().insert(QStringLiteral("p%1").arg(i, 3, 10, QLatin1Char('0')),
                                                 QString(195, u'x'));
        }
        // Filled by reference from the progress callback, so it has to live until the wait below
        // has seen the call finish.
        QList<Progress> reports;
        CallOutcome outcome;
        outcome.start(service, nullptr,
                      {.progress = [&reports](const Progress &progress) { reports.append(progress); }});
        QVERIFY(outcome.wait());
        QCOMPARE(outcome.successes(), 1);
        QCOMPARE(!reports.isEmpty(), reported);
        // The whole form body; the journal keeps only the first bytes of a body this long.
        if (method == RestService::POST)
            QCOMPARE(reports.last().totalUnitCount, qint64(1000 * (5 + 195) + 999));
    }

    void cancelledCallFailsWithCancelled()
    {
        SandboxFault slow;
        // Long enough that the reply cannot overtake the cancellation.
        slow.delayMs = 5000;
        m_sandbox->server().setFault("GET", QStringLiteral("wire/{id}"), slow);
        auto service = wire({.method = RestService::GET});
        CallOutcome outcome;
        outcome.start(service);
        // The task exists as soon as the call has started, which cancelRequest needs in order to
        // have something to stop.
        QVERIFY(service->currentTask());
        // Cancels only after the server has read the request, so this covers a call already under
        // way and not one still waiting to be sent.
        QTRY_COMPARE(m_sandbox->server().journal().size(), 1);
        service->cancelRequest();
        QVERIFY(outcome.wait());
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.error().domain(), UrlError::domain);
        QCOMPARE(outcome.error().code(), qint64(UrlError::Cancelled));
    }

    void anUnansweredCallThatMovesMoneyHasAnUnknownOutcome_data()
    {
        QTest::addColumn<bool>("unsafeToRepeat");
        QTest::addColumn<SandboxFault>("fault");
        QTest::addColumn<qint64>("code");
        // The reply is held for 1500 ms while the call waits only 300, so the app gives up
        // although the server has the request.
        const SandboxFault held{.delayMs = 1500};
        const SandboxFault dropped{.dropReply = true};
        const SandboxFault refused{.status = 422, .contentType = "application/json", .body = refusal};
        QTest::newRow("moves money, held past the deadline") << true << held << qint64(RestService::OutcomeUnknown);
        QTest::newRow("moves money, dropped once read") << true << dropped << qint64(RestService::OutcomeUnknown);
        // A refusal is an answer: the bank said no, so the outcome is known and the ordinary
        // status error stays, even for a call that moves money.
        QTest::newRow("moves money, refused") << true << refused << qint64(HttpResponseSerializer::BadStatus);
        // The same faults without money at stake keep their plain transport errors, as nothing is
        // in doubt that the user must check.
        QTest::newRow("moves nothing, held") << false << held << qint64(UrlError::TimedOut);
        QTest::newRow("moves nothing, dropped") << false << dropped << qint64(UrlError::NetworkConnectionLost);
    }
    void anUnansweredCallThatMovesMoneyHasAnUnknownOutcome()
    {
        QFETCH(bool, unsafeToRepeat);
        QFETCH(SandboxFault, fault);
        QFETCH(qint64, code);
        m_sandbox->server().setFault("POST", QStringLiteral("wire/{id}"), fault);
        // The two flags are set as opposites, so a row describes a request either as unsafe to
        // repeat or as harmless to repeat.
        auto request = wire({.method = RestService::POST,
                             .encoder = RestService::Json,
                             .unsafeToRepeat = unsafeToRepeat,
                             .repeatHarmless = !unsafeToRepeat});
        // The call gives up well before the held reply comes.
        request->setTimeout(300);

        const auto outcome = callThrough(request, m_screen.get());
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.error().code(), code);
        // One entry means the call was not sent a second time, which for a payment could move the
        // money twice.
        QCOMPARE(m_sandbox->server().journal().size(), 1);
        const bool unknown = code == RestService::OutcomeUnknown;
        QVERIFY(m_events.contains(QStringLiteral("told")));
        // The unknown outcome wraps the transport error instead of replacing it, so the cause can
        // still be read.
        if (unknown)
            QCOMPARE(outcome.error().underlyingError()->domain(), UrlError::domain);
    }

    void noNetworkTurnsAConnectionFailureInto503_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<qint64>("code");
        QTest::addColumn<bool>("screenTold");
        QTest::newRow("unreachable, connection lost")
            << false << true << RestService::errorDomain << qint64(RestService::NotReachable) << true;
        QTest::newRow("reachable, connection lost")
            << true << true << UrlError::domain << qint64(UrlError::NetworkConnectionLost) << true;
        // The monitor is consulted only for a failed connection: a call that got its answer
        // succeeds even while the monitor says there is no network, and its error stays empty with
        // code 0.
        QTest::newRow("unreachable, but answered") << false << false << QString() << qint64(0) << false;
    }
    void noNetworkTurnsAConnectionFailureInto503()
    {
        QFETCH(bool, reachable);
        QFETCH(bool, dropped);
        QFETCH(QString, domain);
        QFETCH(qint64, code);
        QFETCH(bool, screenTold);
        // Set for this row only; initTest removes it before the next one.
        Reachability::setMonitor([reachable] { return reachable; });
        SandboxFault fault;
        // False in the last row, which makes the fault an empty one and lets the route answer
        // normally.
        fault.dropConnection = dropped;
        m_sandbox->server().setFault("GET", QStringLiteral("wire/{id}"), fault);
        const auto outcome = callThrough(wire({.method = RestService::GET}), m_screen.get());
        QCOMPARE(outcome.calls(), 1);
        QCOMPARE(outcome.failures(), dropped ? 1 : 0);
        QCOMPARE(outcome.error().domain(), domain);
        QCOMPARE(outcome.error().code(), code);
        // The "no network" error keeps the lost connection underneath it, so both the message for
        // the user and the technical cause are available.
        if (code == RestService::NotReachable) {
            QCOMPARE(outcome.error().localizedDescription(), QStringLiteral("Not Reachable"));
            QCOMPARE(outcome.error().underlyingError()->code(), qint64(UrlError::NetworkConnectionLost));
        }
        QCOMPARE(m_events.contains(QStringLiteral("told")), screenTold);
    }
};

// The class is declared with Q_OBJECT in a source file, so its generated .moc has to be included
// after the declaration, as the last line does.
NORVIK_TEST_MAIN(TestRestService)
} // namespace TestRestServiceScope
#include "TestRestService.moc"
