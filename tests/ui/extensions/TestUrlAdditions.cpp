/*
 * Adds query text to URLs and compares the encoded results. Fields given as key and value have
 * their delimiters percent-encoded, while a ready-made query string keeps its "&" and "=". In both
 * cases the joining character depends on whether the URL already has a query.
 */
#include "support/TestRegistry.h"
#include "ui/extensions/UrlAdditions.h"

#include <QUrlQuery>
#include <QtTest>

namespace TestUrlAdditionsScope {

using namespace UrlAdditions;

class TestUrlAdditions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneFieldGoesAfterQuestionMarkOrAmpersand_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no query yet") << "https://bank.example/a"
                                      << "conta" << QVariant("12 34") << "https://bank.example/a?conta=12%2034";
        QTest::newRow("a query already") << "https://bank.example/a?x=1"
                                         << "conta" << QVariant("1") << "https://bank.example/a?x=1&conta=1";
        QTest::newRow("a number") << "https://bank.example/a"
                                  << "n" << QVariant(42) << "https://bank.example/a?n=42";
        // Left as they are, "&" and "=" would turn this one value into a second field,
        // "admin=true", and "#" would start a fragment. A plain "+" is often read as a blank,
        // hence %2B.
        QTest::newRow("delimiters in key and value")
            << "https://bank.example/a?x=1"
            << "a&b=c" << QVariant("1&admin=true#+") << "https://bank.example/a?x=1&a%26b%3Dc=1%26admin%3Dtrue%23%2B";
    }

    void oneFieldGoesAfterQuestionMarkOrAmpersand()
    {
        QFETCH(QString, url);
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        const QUrl result = urlByAppendingQueryStringKey(QUrl(url), key, value);
        QCOMPARE(QString::fromLatin1(result.toEncoded()), expected);
        // Nothing added or changed but the one field.
        const QUrlQuery query(result);
        // The URL's own x=1 plus the new field makes two, otherwise one. A delimiter left
        // unencoded in a key or value would change this count.
        QCOMPARE(query.queryItems().size(), QUrl(url).hasQuery() ? 2 : 1);
        // The key is looked up in percent-encoded form, because a raw "a&b=c" holds delimiters.
        // The value is fully decoded, so it can be compared with what went in; the number 42
        // compares as "42".
        QCOMPARE(query.queryItemValue(QString::fromLatin1(QUrl::toPercentEncoding(key)), QUrl::FullyDecoded),
                 value.toString());
    }

    void severalFieldsAndNoneAtAll()
    {
        const QUrl url(QStringLiteral("https://bank.example/a"));
        // QVariantMap iterates in key order, so "a" comes out before "b" although "b" is listed
        // first.
        QCOMPARE(urlByAppendingQueryStringKey(url, QVariantMap{{"b", "2"}, {"a", "1"}}).toEncoded(),
                 QByteArray("https://bank.example/a?a=1&b=2"));
        // With no fields the URL must come back equal, without a trailing "?".
        QCOMPARE(urlByAppendingQueryStringKey(url, QVariantMap{}), url);
    }

    void aReadyQueryKeepsItsDelimiters_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected");
        // The blank still becomes %20; just the delimiters are left alone.
        QTest::newRow("no query yet") << "https://bank.example/a"
                                      << "x=1&y=a b"
                                      << "https://bank.example/a?x=1&y=a%20b";
        QTest::newRow("a query already") << "https://bank.example/a?x=1"
                                         << "y=2"
                                         << "https://bank.example/a?x=1&y=2";
        // An empty query must not leave a bare "?" at the end.
        QTest::newRow("empty") << "https://bank.example/a"
                               << ""
                               << "https://bank.example/a";
    }

    void aReadyQueryKeepsItsDelimiters()
    {
        QFETCH(QString, url);
        QFETCH(QString, query);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromLatin1(urlByAppendingQueryString(QUrl(url), query).toEncoded()), expected);
    }
};

NORVIK_TEST_APPLESS_MAIN(TestUrlAdditions)
} // namespace TestUrlAdditionsScope
#include "TestUrlAdditions.moc"
