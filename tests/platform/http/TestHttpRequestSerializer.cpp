/*
 * Checks the percent-encoding of text for a query string, both as a returned value and appended to
 * an existing buffer. One table feeds both forms, so they cannot drift apart on these samples.
 */
#include "platform/http/HttpRequestSerializer.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace TestHttpRequestSerializerScope {

class TestHttpRequestSerializer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void percentEncode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("empty") << QString() << QByteArray();
        QTest::newRow("unreserved") << QStringLiteral("Az09-._~") << QByteArray("Az09-._~");
        QTest::newRow("slash and question mark kept") << QStringLiteral("a/b?c") << QByteArray("a/b?c");
        // A space becomes %20 and a real plus sign %2B, so neither can be taken for the other when
        // the query is decoded.
        QTest::newRow("query syntax") << QStringLiteral("a b&c=d+e#f%g") << QByteArray("a%20b%26c%3Dd%2Be%23f%25g");
        QTest::newRow("two-byte letter") << QStringLiteral("é") << QByteArray("%C3%A9");
        QTest::newRow("four-byte symbol") << QString::fromUtf8("\xF0\x9F\x92\xB6") << QByteArray("%F0%9F%92%B6");
        QTest::newRow("control and high ASCII") << QStringLiteral("\n\x7F") << QByteArray("%0A%7F");
        QTest::newRow("letters around a two-byte letter")
            << QStringLiteral("ação b") << QByteArray("a%C3%A7%C3%A3o%20b");
        // The symbol is a surrogate pair in the QString, encoded as one four-byte UTF-8 sequence.
        // The text after it shows that encoding resumes at the right unit, with the slash kept and
        // the space encoded.
        QTest::newRow("ASCII after a four-byte symbol")
            << QString::fromUtf8("\xF0\x9F\x92\xB6/a b") << QByteArray("%F0%9F%92%B6/a%20b");
    }

    void percentEncode()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, encoded);
        QCOMPARE(HttpRequestSerializer::percentEncode(text), encoded);
        // Appending leaves what was there and encodes the same.
        QByteArray query = "k=";
        HttpRequestSerializer::appendPercentEncoded(query, text);
        QCOMPARE(query, "k=" + encoded);
    }
};

NORVIK_TEST_APPLESS_MAIN(TestHttpRequestSerializer)
} // namespace TestHttpRequestSerializerScope
#include "TestHttpRequestSerializer.moc"
