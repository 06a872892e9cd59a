/*
 * Checks a JSON reader that turns numbers and booleans into decimal text, so that amounts are not
 * passed on as binary floating point. Most tests send bytes through NumberFreeResponseSerializer
 * by way of one helper and compare the resulting QJsonValue and Error; the kernel comparison calls
 * NumberFreeJson::read directly. The tests fix the rounding rules, the limits on depth, digits,
 * growth and number of values, agreement with Qt's own parser on texts, and that reading stops at
 * the end of the given bytes.
 */
#include "client/core/NumberFreeJson.h"
#include "client/core/NumberFreeKernel.h"
#include "client/core/NumberFreeResponseSerializer.h"
#include "platform/Error.h"
#include "platform/http/HttpResponse.h"
#include "support/TestRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTest>
#include <sys/mman.h>
#include <unistd.h>

namespace TestNumberFreeResponseSerializerScope {

// The text member holds 2.5 and 1e3 between quotes: digits inside a string must stay as they are,
// while the same forms outside are rewritten.
const char wholeReplyJson[] = "{\"a\": 1, \"b\": 2.5, \"c\": true, \"text\": \"2.5 \\\"q\\\" 1e3\", \"list\": [1.0, "
                              "-0.125, null], \"nested\": {\"n\": 100000}}";
const char jsonErrorBody[] = "{\"code\":\"x\",\"n\":7}";
const char truncatedJson[] = "{\"a\": [1, 2";
const char trailingGarbageJson[] = "{\"a\": 1} x";
const char leadingZeroJson[] = "{\"a\": 01}";
// Ten bytes of number that would need a billion digits if written out, so it has to be refused
// before any expansion.
const char hugeExponentJson[] = "{\"a\": 1e999999999}";
// Ends with a comma so that copies can be strung together; the users then overwrite or cut the
// last one. The id has 20 digits, more than a double can hold exactly, and the balance has six
// decimals, so it must be rounded to 1234.56789.
const char accountElementJson[] =
    "{\"id\": 12345678901234567890, \"balance\": 1234.567891, \"ok\": true, \"name\": \"conta\"},";

class TestNumberFreeResponseSerializer : public QObject
{
    Q_OBJECT

    static HttpResponse response(int status, const QByteArray &contentType)
    {
        HttpResponse r;
        r.statusCode = status;
        r.setContentType(contentType);
        return r;
    }

    // Gives Undefined when the serializer returned no object, which keeps that case apart from a
    // JSON null, a valid value. A caller that does not care about the error may leave it out.
    static QJsonValue decode(const QByteArray &body, Error *error = nullptr, int status = 200,
                             const QByteArray &contentType = "application/json")
    {
        Error ignored;
        const QVariant object = NumberFreeResponseSerializer().responseObject(response(status, contentType), body,
                                                                              error ? error : &ignored);
        return object.isValid() ? object.value<QJsonValue>() : QJsonValue(QJsonValue::Undefined);
    }

private Q_SLOTS:
    void numbersBecomeText_data()
    {
        QTest::addColumn<QByteArray>("literal");
        QTest::addColumn<QString>("text");
        QTest::newRow("integer") << QByteArray("3") << "3";
        QTest::newRow("negative integer") << QByteArray("-12") << "-12";
        // A value that is whole loses its decimals, however it was written: 1.0 gives "1", while
        // 2.5 below gives "2.50".
        QTest::newRow("integral with fraction") << QByteArray("1.0") << "1";
        QTest::newRow("exponent") << QByteArray("1e2") << "100";
        QTest::newRow("signed exponent") << QByteArray("1E+2") << "100";
        // The exponent is applied before deciding whether the value is whole: 12.500e1 is 125.00,
        // so it prints as "125".
        QTest::newRow("fraction moved by exponent") << QByteArray("12.500e1") << "125";
        // The sign of a zero is dropped, in the whole form as well as the fractional one.
        QTest::newRow("negative zero") << QByteArray("-0") << "0";
        QTest::newRow("negative zero fraction") << QByteArray("-0.0") << "0";
        QTest::newRow("25 digits") << QByteArray("1234567890123456789012345") << "1234567890123456789012345";
        QTest::newRow("big exponent") << QByteArray("7e30") << "7000000000000000000000000000000";
        // A one and 63 zeros make 64 digits, the longest whole number accepted; 1e64 is among the
        // bad input further down.
        QTest::newRow("64 digits") << QByteArray("1e63") << QString(u'1' + QString(63, u'0'));
        QTest::newRow("two decimals at least") << QByteArray("2.5") << "2.50";
        QTest::newRow("three decimals") << QByteArray("0.125") << "0.125";
        QTest::newRow("five decimals") << QByteArray("1234.56789") << "1234.56789";
        QTest::newRow("rounded to five") << QByteArray("1.234567") << "1.23457";
        QTest::newRow("negative half") << QByteArray("-0.5") << "-0.50";
        // Rounds to 0.30000 at five decimals, then trailing zeros go until two decimals are left.
        QTest::newRow("binary noise") << QByteArray("0.30000000000000004") << "0.30";
        // Rounded to five decimals nothing remains, yet the result is "0.00" and not "0", because
        // the value written was not whole.
        QTest::newRow("tiny") << QByteArray("0.000001") << "0.00";
        QTest::newRow("tiny exponent") << QByteArray("1e-7") << "0.00";
        // The sign is judged after rounding, so there is no "-0.00".
        QTest::newRow("tiny negative") << QByteArray("-0.000001") << "0.00";
        // The sixth decimal is exactly 5 and the fifth goes up. The negative row below moves away
        // from zero too, from -2.000005 to -2.00001.
        QTest::newRow("tie away from zero") << QByteArray("0.000005") << "0.00001";
        QTest::newRow("negative tie away from zero") << QByteArray("-2.000005") << "-2.00001";
        // Rounding up the last of the five nines carries through all decimals into the whole part,
        // which gains a digit: 9.99999|5 becomes 10.00000, then "10.00".
        QTest::newRow("carry into whole") << QByteArray("9.999995") << "10.00";
        QTest::newRow("carry through the decimals") << QByteArray("0.0999995") << "0.10";
        QTest::newRow("carry past whole digits") << QByteArray("199.999996") << "200.00";
        // No double holds 1.000015 exactly. The expected text follows the decimal digits as
        // written, where the tie goes up to 1.00002.
        QTest::newRow("exact tie on binary-unfriendly") << QByteArray("1.000015") << "1.00002";
        QTest::newRow("negative exponent fraction") << QByteArray("-1.5e-3") << "-0.0015";
        QTest::newRow("true") << QByteArray("true") << "1";
        QTest::newRow("false") << QByteArray("false") << "0";
    }
    void numbersBecomeText()
    {
        QFETCH(QByteArray, literal);
        QFETCH(QString, text);
        // The literal is followed by a blank in the object and directly by a bracket in the list,
        // so both ways of ending a number are covered.
        const QJsonValue value = decode("{\"v\": " + literal + " , \"list\": [" + literal + "]}");
        QCOMPARE(value[QLatin1String("v")], QJsonValue(text));
        QCOMPARE(value[QLatin1String("list")][0], QJsonValue(text));
        QCOMPARE(decode(literal), QJsonValue(text)); // a bare value at the top level too
    }

    void wholeReply()
    {
        const QJsonValue value = decode(wholeReplyJson);
        const QJsonObject expected{{"a", "1"},
                                   {"b", "2.50"},
                                   {"c", "1"},
                                   {"text", "2.5 \"q\" 1e3"},
                                   {"list", QJsonArray{"1", "-0.125", QJsonValue::Null}},
                                   {"nested", QJsonObject{{"n", "100000"}}}};
        QCOMPARE(value, QJsonValue(expected));
    }

    void statusAndContentType_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("hasObject");
        QTest::addColumn<qint64>("errorCode"); // 0: no error
        QTest::addColumn<qint64>("underlyingCode");
        QTest::newRow("json") << 200 << QByteArray("application/json; charset=utf-8") << QByteArray("{}") << true << 0LL
                              << 0LL;
        QTest::newRow("text/json") << 200 << QByteArray("text/json") << QByteArray("[]") << true << 0LL << 0LL;
        // The body is valid JSON, but the declared type is not accepted, so no object comes back.
        QTest::newRow("json as html") << 200 << QByteArray("text/html") << QByteArray("{}") << false << -1016LL << 0LL;
        // With two faults the bad status is the outer error and the unaccepted type, the same
        // -1016 as in the row above, becomes its underlying error.
        QTest::newRow("html error page") << 500 << QByteArray("text/html") << QByteArray("<html></html>") << false
                                         << -1011LL << -1016LL;
        // A bad status does not discard the body: object and error come back together, which lets
        // a caller read the server's code from a failed call.
        QTest::newRow("json error body") << 400 << QByteArray("application/json") << QByteArray(jsonErrorBody) << true
                                         << -1011LL << 0LL;
        // Nothing to decode is not a failure: the result has no object and the error stays null. A
        // single blank, below, counts as empty too.
        QTest::newRow("empty body") << 200 << QByteArray("application/json") << QByteArray() << false << 0LL << 0LL;
        QTest::newRow("no type, no body") << 204 << QByteArray() << QByteArray() << false << 0LL << 0LL;
        QTest::newRow("one space") << 200 << QByteArray("application/json") << QByteArray(" ") << false << 0LL << 0LL;
    }
    void statusAndContentType()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(bool, hasObject);
        QFETCH(qint64, errorCode);
        QFETCH(qint64, underlyingCode);
        Error error;
        const QJsonValue value = decode(body, &error, status, contentType);
        QCOMPARE(!value.isUndefined(), hasObject);
        QCOMPARE(error.code(), errorCode);
        if (errorCode)
            QCOMPARE(error.domain(), HttpResponseSerializer::errorDomain);
        // A missing underlying error is read as 0, matching the rows that expect none.
        QCOMPARE(error.underlyingError() ? error.underlyingError()->code() : 0, underlyingCode);
        // Only the 400 row carries this member; its 7 must have become text, so error bodies are
        // converted like successful ones.
        if (status == 400)
            QCOMPARE(value[QLatin1String("n")], QJsonValue("7"));
    }

    void charsets()
    {
        Error error;
        // The hex escape ends at the letter o, which is not a hex digit. The byte 0xE3 is ã in
        // ISO-8859-1, but followed by o it is not valid UTF-8.
        const QByteArray latin1 = "{\"name\": \"Jo\xe3o\"}";
        QVariant object = NumberFreeResponseSerializer().responseObject(
            response(200, "application/json; charset=ISO-8859-1"), latin1, &error);
        QCOMPARE(object.value<QJsonValue>()[QLatin1String("name")], QJsonValue(QStringLiteral("Jo\u00e3o")));

        // Invalid UTF-8 without a charset: one warning line, then read byte by byte.
        QTest::ignoreMessage(QtWarningMsg, "\n WARNING: FIXTURE WITH ASCII ENCODING INSTEAD OF UTF 8\n");
        // The body is the same but the header names no charset, so the reader first finds the
        // bytes are not UTF-8 and then falls back, without reporting an error.
        object = NumberFreeResponseSerializer().responseObject(response(200, "application/json"), latin1, &error);
        QVERIFY(error.isNull());
        QCOMPARE(object.value<QJsonValue>()[QLatin1String("name")], QJsonValue(QStringLiteral("Jo\u00e3o")));
    }

    void badInput_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("not json") << QByteArray("abc");
        QTest::newRow("truncated") << QByteArray(truncatedJson);
        QTest::newRow("trailing garbage") << QByteArray(trailingGarbageJson);
        QTest::newRow("bad number") << QByteArray(leadingZeroJson);
        QTest::newRow("huge exponent") << QByteArray(hugeExponentJson);
        // Far beyond the permitted depth, where a reader that recursed once per level could
        // exhaust the stack.
        QTest::newRow("nested 100000 deep") << QByteArray(100000, '[') + QByteArray(100000, ']');
        QTest::newRow("nested 175000 deep") << QByteArray(175000, '[') + QByteArray(175000, ']');
        // One level more than deepestNestingDecodes accepts, so the two tests pin the limit at
        // 1024 from both sides.
        QTest::newRow("nested 1025 deep") << QByteArray(1025, '[') + QByteArray(1025, ']');
        QTest::newRow("objects nested 1025 deep") << QByteArray("{\"a\":").repeated(1025) + QByteArray(1025, '}');
        QTest::newRow("unclosed 175000 deep") << QByteArray(175000, '[');
        QTest::newRow("65 digits") << QByteArray("[1e64]");
        // 1.5e64 is 15 followed by 63 zeros, which makes 65 digits: the limit counts the digits
        // written out, not those in the literal.
        QTest::newRow("65 whole digits of a fraction") << QByteArray("[1.5e64]");
        // A reply is one value. The rows from here on make sure that a bare value at the top is
        // checked for anything left behind it.
        QTest::newRow("two numbers") << QByteArray("1,2");
        QTest::newRow("two booleans") << QByteArray("true,false");
        QTest::newRow("two strings") << QByteArray("\"a\" \"b\"");
        QTest::newRow("two arrays") << QByteArray("[1] [2]");
        // One byte order mark is skipped; a second one is not whitespace and cannot start a value.
        QTest::newRow("mark twice") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF{}");
        QTest::newRow("a bare null and a letter") << QByteArray("nulll");
    }
    void badInput()
    {
        QFETCH(QByteArray, body);
        Error error;
        QVERIFY(decode(body, &error).isUndefined());
        QCOMPARE(error.domain(), QStringLiteral("JsonErrorDomain"));
        QVERIFY(!error.localizedDescription().isEmpty());
    }

    // A value that is the whole reply may have blanks around it.
    void bareNullWithBlanks_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("after") << QByteArray("null ");
        QTest::newRow("around") << QByteArray("\n\tnull\r\n");
    }
    void bareNullWithBlanks()
    {
        QFETCH(QByteArray, body);
        Error error;
        // A null reply must give a real null value; Undefined from the helper would mean that
        // nothing was decoded.
        QCOMPARE(decode(body, &error), QJsonValue(QJsonValue::Null));
        QVERIFY2(error.isNull(), qPrintable(error.localizedDescription()));
    }

    void deepestNestingDecodes()
    {
        Error error;
        const QJsonValue value = decode(QByteArray(1024, '[') + "7" + QByteArray(1024, ']'), &error);
        QVERIFY2(error.isNull(), qPrintable(error.localizedDescription()));
        QJsonValue inner = value;
        // Takes off 1023 of the 1024 arrays, so what is left is the innermost one, holding the
        // converted 7.
        for (int level = 1; level < 1024; ++level)
            inner = inner.toArray().first();
        QCOMPARE(inner.toArray(), QJsonArray{"7"});
    }

    // Qt's JSON keeps escaped surrogates that pair with nothing as they are (a text cut inside a character) and
    // reads an unknown escape as its letter: the reply is still read so, in keys, texts and a text that is the
    // whole reply.
    void escapesQtReadsAreKept_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QJsonValue>("expected");
        // The two halves of a surrogate pair. Apart, each is an incomplete character that a
        // QString can still hold.
        const QString high(QChar(0xD83D));
        const QString low(QChar(0xDE00));
        QTest::newRow("high alone") << QByteArray(R"({"a": "x\ud83d"})") << QJsonValue(QJsonObject{{"a", "x" + high}});
        QTest::newRow("low alone") << QByteArray(R"({"a": "\ude00y"})") << QJsonValue(QJsonObject{{"a", low + "y"}});
        QTest::newRow("high before a letter")
            << QByteArray(R"({"a": "\ud83d\u0041"})") << QJsonValue(QJsonObject{{"a", high + "A"}});
        QTest::newRow("in a key") << QByteArray(R"({"k\ud83d": "1"})") << QJsonValue(QJsonObject{{"k" + high, "1"}});
        // A number stands beside the unpaired surrogate: reading such texts Qt's way must not stop
        // the 2 from becoming "2".
        QTest::newRow("in a list") << QByteArray(R"(["\ud83d", 2])") << QJsonValue(QJsonArray{high, "2"});
        QTest::newRow("the whole reply") << QByteArray(R"("\ude00")") << QJsonValue(low);
        QTest::newRow("unknown escape") << QByteArray(R"({"a": "\x\q"})") << QJsonValue(QJsonObject{{"a", "xq"}});
        QTest::newRow("unpaired beside an unknown escape")
            << QByteArray(R"({"a": "\ud83d\x"})") << QJsonValue(QJsonObject{{"a", high + "x"}});
        // The counterpart of the rows above: two halves that do belong together come out as one
        // character.
        QTest::newRow("a pair") << QByteArray(R"({"a": "\ud83d\ude00"})") << QJsonValue(QJsonObject{{"a", high + low}});
    }
    void escapesQtReadsAreKept()
    {
        QFETCH(QByteArray, body);
        QFETCH(QJsonValue, expected);
        Error error;
        QCOMPARE(decode(body, &error), expected);
        QVERIFY2(error.isNull(), qPrintable(error.localizedDescription()));
    }

    // Texts and keys hold what Qt's JSON reads from them, every escape JSON has, at any offset in the text.
    void textsReadAsQtReadsThem_data()
    {
        QTest::addColumn<QByteArray>("body");
        // In the raw literal the backslashes belong to the JSON. The list includes an escaped NUL,
        // so a text must be kept by its length and not end at the first zero.
        const QByteArray escapes = R"(\"\\\/\b\f\n\r\t\u0000\u001f\u00e9\u20AC\ue00e\uffff\ud83d\ude00)";
        QByteArray everyOffset = "{";
        // Puts 0 to 69 plain letters before the escapes, in keys and in values. Going past 64
        // means that a parser working in blocks of up to 64 bytes meets them at every distance
        // from the start of a text.
        for (int at = 0; at < 70; ++at)
            everyOffset += '"' + QByteArray(at, 'k') + escapes + "\": \"" + QByteArray(at, 'v') + escapes + "\",";
        // Replaces the comma after the last member, which would be invalid JSON.
        everyOffset.back() = '}';
        QTest::newRow("every escape at every offset") << everyOffset;
        QTest::newRow("escapes alone") << '[' + QByteArray(escapes).prepend('"').append('"') + ", \"\"]";
    }
    void textsReadAsQtReadsThem()
    {
        QFETCH(QByteArray, body);
        // Qt's parser supplies the expected value, so the bodies may hold only texts: Qt would
        // keep a number or boolean as such and the comparison would fail.
        const QJsonDocument qt = QJsonDocument::fromJson(body);
        QVERIFY(!qt.isNull());
        Error error;
        QCOMPARE(decode(body, &error), qt.isObject() ? QJsonValue(qt.object()) : QJsonValue(qt.array()));
        QVERIFY2(error.isNull(), qPrintable(error.localizedDescription()));
    }

    void byteOrderMarkIsSkipped_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QJsonValue>("expected");
        QTest::newRow("object") << QByteArray("\xEF\xBB\xBF{\"a\": 1}") << QJsonValue(QJsonObject{{"a", "1"}});
        // A blank after the mark and a bare number together: the mark has to be gone before the
        // reader looks for the start of the value.
        QTest::newRow("number") << QByteArray("\xEF\xBB\xBF 2.5") << QJsonValue("2.50");
    }
    void byteOrderMarkIsSkipped()
    {
        QFETCH(QByteArray, body);
        QFETCH(QJsonValue, expected);
        Error error;
        QCOMPARE(decode(body, &error), expected);
        QVERIFY2(error.isNull(), qPrintable(error.localizedDescription()));
    }

    // The text written out may grow to a few times the reply, counted as it is written: large numbers early in a
    // reply are not charged for what comes after them.
    void textGrowthIsBounded_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("read");
        // Seven bytes stand for 1024 digits each. About 150,000 of them would write out to more
        // than 150 MB from 1 MB of input.
        QByteArray largest = "[" + QByteArray("1e1023,").repeated(1024 * 1024 / 7);
        largest.back() = ']';
        // Each number is within the 64 digits allowed, so only the total can refuse this: 500 KB
        // of input would become at least 6.4 MB of text.
        QByteArray longest = "[" + QByteArray("1e63,").repeated(100000);
        longest.back() = ']';
        // 154 bytes that become 743.
        const QByteArray early = "[" + QByteArray("1e60,").repeated(10) + '"' + QByteArray(100, 'x') + "\"]";
        // Refused for the length of its numbers as well as for the total; the row below separates
        // the two reasons.
        QTest::newRow("1 MB of numbers beyond 64 digits") << largest << false;
        QTest::newRow("100,000 numbers of 64 digits") << longest << false;
        // Nearly five times its size and still accepted, though the large numbers come first and
        // growth is steepest at the start.
        QTest::newRow("ten of 61 digits before a text") << early << true;
    }
    void textGrowthIsBounded()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, read);
        Error error;
        const QJsonValue value = decode(body, &error);
        QCOMPARE(error.isNull(), read);
        if (!read) {
            QCOMPARE(error.domain(), NumberFreeJson::errorDomain);
            return;
        }
        const QJsonArray array = value.toArray();
        // Ten numbers and the text after them, so the reply was read to its end.
        QCOMPARE(array.size(), 11);
        QCOMPARE(array.first(), QJsonValue(u'1' + QString(60, u'0')));
        QCOMPARE(array.last(), QJsonValue(QString(100, u'x')));
    }

    // A reply within the size limit but holding millions of tiny values would make a tree many times its size:
    // it is refused before the tree is built (BenchReplyDecoder measures the peak memory of such a reply).
    void moreValuesThanABankReplyHoldsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("element");
        QTest::newRow("8 million ones") << QByteArray("1,");
        QTest::newRow("5.6 million empty texts") << QByteArray("\"\",");
        QTest::newRow("5.6 million empty objects") << QByteArray("{},");
        // Counts only the outer entries. Each brings two arrays and a number, so the nested values
        // add up to over eight million.
        QTest::newRow("2.8 million arrays in arrays") << QByteArray("[[1]],");
    }
    void moreValuesThanABankReplyHoldsAreRefused()
    {
        QFETCH(QByteArray, element);
        // Dividing by the element's size keeps all bodies at about 16 MB; what differs is the
        // number and kind of values in them.
        QByteArray body = "[" + element.repeated(16 * 1024 * 1024 / element.size());
        body.back() = ']';
        Error error;
        QVERIFY(decode(body, &error).isUndefined());
        QCOMPARE(error.domain(), NumberFreeJson::errorDomain);
        QCOMPARE(error.code(), NumberFreeJson::errorCode);
    }

    // The reader is built once per kernel of the parser: every kernel this CPU runs reads every text alike,
    // refusals included.
    void everyKernelReadsAlike_data()
    {
        QTest::addColumn<QByteArray>("json");
        QByteArray escapes = "[";
        // The letters before and after the escapes add up to 70, so the texts are equally long and
        // only the place of the escapes moves.
        for (int at = 0; at < 70; ++at)
            escapes += '"' + QByteArray(at, 'a') + "\\\"\\n\\u00e9" + QByteArray(70 - at, 'b') + "\",";
        escapes.back() = ']';
        // The copies end in a comma, which chopped(1) removes before the closing bracket is added.
        QTest::newRow("movements") << QByteArray(accountElementJson).repeated(40).prepend('[').chopped(1).append(']');
        QTest::newRow("escapes at every offset") << escapes;
        QTest::newRow("multibyte texts and keys")
            << QByteArray("{\"ação\": \"São Tomé €\", \"e\": \"\\ud83d\\ude00 ok\", \"\xF0\x9F\x98\x80\": [\"\"]}");
        // These escapes are accepted only because unpaired halves and unknown letters are read as
        // Qt reads them; all kernels must take that path alike.
        QTest::newRow("texts only Qt reads") << QByteArray(R"({"a": "x\ud83d", "k\ude00": "\q"})");
        QTest::newRow("numbers") << QByteArray(
            "[0, -0, 1e2, 2.5, 1.234567, -0.000005, 9.999995, 1e63, true, false, null]");
        QTest::newRow("deepest nesting") << QByteArray(1024, '[') + QByteArray(1024, ']');
        QTest::newRow("a bare text") << QByteArray("  \"abc\"  ");
        QTest::newRow("nested too deep") << QByteArray(1025, '[') + QByteArray(1025, ']');
        QTest::newRow("truncated") << QByteArray(truncatedJson);
        QTest::newRow("trailing garbage") << QByteArray(trailingGarbageJson);
        QTest::newRow("control character in a text") << QByteArray("[\"a\tb\"]");
        // 0xC3 opens a two-byte character, but the closing quote follows it.
        QTest::newRow("broken UTF-8") << QByteArray("[\"a\xC3\"]");
        QTest::newRow("65 digits") << QByteArray("[1e64]");
    }
    void everyKernelReadsAlike()
    {
        QFETCH(QByteArray, json);
        const auto &kernels = NumberFreeKernel::available();
        // The last kernel in the list must be the fallback, because its result is the reference
        // for the others below.
        QCOMPARE(kernels.back().name, "fallback");
        NumberFreeValue::Nodes expectedNodes;
        NumberFreeValue::Texts expectedTexts;
        Error expectedError;
        const bool expectedRead =
            NumberFreeJson::read(json, expectedNodes, expectedTexts, &expectedError, kernels.back());
        for (const NumberFreeKernel &kernel : kernels) {
            // Nodes and texts start with leftovers, so a read that appended instead of replacing
            // would differ from the reference, which began empty.
            NumberFreeValue::Nodes nodes{NumberFreeValue::Node{1, 2, 3, NumberFreeValue::Kind::Text}};
            const std::string_view leftOver = "left over";
            NumberFreeValue::Texts texts(leftOver.begin(), leftOver.end());
            Error error;
            QCOMPARE(NumberFreeJson::read(json, nodes, texts, &error, kernel), expectedRead);
            // Refusals must agree in description and user info too. The contents of nodes and
            // texts are compared only after a successful read, so their state after a refusal is
            // not fixed here.
            QCOMPARE(error.localizedDescription(), expectedError.localizedDescription());
            QCOMPARE(error.userInfo(), expectedError.userInfo());
            if (expectedRead) {
                QVERIFY2(nodes == expectedNodes, kernel.name);
                QVERIFY2(texts == expectedTexts, kernel.name);
            }
        }
    }

    void theWidestKernelIsChosen()
    {
        __builtin_cpu_init();
        // The instructions each of the parser's kernels needs.
        const bool pclmul = __builtin_cpu_supports("pclmul");
        // Tried from the widest down, and all features of a kernel must be present. A CPU with
        // avx2 but without bmi2 is expected to use westmere if it has pclmul and sse4.2, otherwise
        // fallback.
        const char *expected =
            pclmul && __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2")
            ? "haswell"
            : pclmul && __builtin_cpu_supports("sse4.2") ? "westmere"
                                                         : "fallback";
        QCOMPARE(NumberFreeKernel::fastest().name, expected);
    }

    void spaceFreedAtTheFrontIsNotPadding()
    {
        // The parser reads a fixed padding past the end: space freed at the front of the array is not there.
        const QByteArray json = "{\"a\": [1, 2, 3]}";
        const qsizetype front = 256;
        QByteArray bytes(front + json.size(), Qt::Uninitialized);
        std::fill_n(bytes.data(), front, ' ');
        std::copy(json.cbegin(), json.cend(), bytes.data() + front);
        // Qt can drop bytes at the front by moving the start forward instead of copying the rest,
        // which leaves 256 unused bytes before the text and none gained after it.
        bytes.remove(0, front);
        QCOMPARE(bytes, json);
        // Makes sure the situation really arose: capacity still counts the space in front, so
        // capacity minus size suggests room behind the text that need not exist.
        QVERIFY(bytes.capacity() - bytes.size() >= front);
        Error error;
        QCOMPARE(decode(bytes, &error), QJsonValue(QJsonObject{{"a", QJsonArray{"1", "2", "3"}}}));
    }

    void bytesEndingWhereMemoryEndsAreNotOverread_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("valid");
        QTest::newRow("object") << QByteArray("{\"a\": [1, 2, 3]}") << true;
        // A bare number has no closing character, so a reader is tempted to look one byte further
        // to find where it ends.
        QTest::newRow("number") << QByteArray("123") << true;
        QTest::newRow("true") << QByteArray("true") << true;
        QTest::newRow("string") << QByteArray("\"abc\"") << true;
        // The cut rows end inside a token, where a scan for the missing quote, letter or digit
        // would run into the protected page.
        QTest::newRow("open string") << QByteArray("\"abc") << false;
        QTest::newRow("cut literal") << QByteArray("tru") << false;
        QTest::newRow("cut number") << QByteArray("[1e") << false;
        QTest::newRow("cut object") << QByteArray("{\"a\":1") << false;
        QTest::newRow("cut key") << QByteArray("{\"a") << false;
    }
    void bytesEndingWhereMemoryEndsAreNotOverread()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, valid);
        // Bytes that end right before an unreadable page, with no slack the array knows of.
        const long page = sysconf(_SC_PAGESIZE);
        // Two pages: the bytes go at the end of the first, and the second is made unreadable.
        void *mapped = mmap(nullptr, size_t(2 * page), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        QVERIFY(mapped != MAP_FAILED);
        char *pages = static_cast<char *>(mapped);
        // Set up before the next check, because a failing QCOMPARE returns from the function and
        // the pages must be released then too.
        const auto unmap = qScopeGuard([pages, page] { munmap(pages, size_t(2 * page)); });
        QCOMPARE(mprotect(pages + page, size_t(page), PROT_NONE), 0);
        // Places the last byte of the text on the last byte of the first page, so reading one byte
        // more through this pointer ends the process.
        char *start = pages + page - json.size();
        std::copy(json.cbegin(), json.cend(), start);
        Error error;
        // fromRawData refers to the mapped bytes without copying them; a copy would sit in
        // ordinary memory and hide an overread. The mapping must therefore outlive the call, which
        // the guard ensures.
        QCOMPARE(decode(QByteArray::fromRawData(start, json.size()), &error).isUndefined(), !valid);
        QCOMPARE(error.isNull(), valid);
    }

    void largeReply()
    {
        // About 50 MB of accounts: decoded completely and exactly.
        QByteArray body = "[";
        const QByteArray element = accountElementJson;
        // An element is 82 bytes, so this makes about 639,000 accounts. With four members each
        // that is some 3.2 million values, which must still be accepted although the tiny-value
        // replies above are refused.
        const int count = 50 * 1024 * 1024 / element.size();
        // Room for the elements and the opening bracket, so the 50 MB are not copied repeatedly
        // while the loop appends.
        body.reserve(qsizetype(count) * element.size() + 2);
        for (int i = 0; i < count; ++i)
            body += element;
        body.back() = ']';
        Error error;
        const QJsonValue value = decode(body, &error);
        QVERIFY2(error.isNull(), qPrintable(error.localizedDescription()));
        const QJsonArray array = value.toArray();
        QCOMPARE(array.size(), count);
        // Looking at the last account shows that decoding stayed exact to the end; the id keeps
        // all 20 digits.
        QCOMPARE(array.last()[QLatin1String("id")], QJsonValue("12345678901234567890"));
        QCOMPARE(array.last()[QLatin1String("balance")], QJsonValue("1234.56789"));
        QCOMPARE(array.last()[QLatin1String("ok")], QJsonValue("1"));
    }
};

NORVIK_TEST_GUILESS_MAIN(TestNumberFreeResponseSerializer)
} // namespace TestNumberFreeResponseSerializerScope
#include "TestNumberFreeResponseSerializer.moc"
