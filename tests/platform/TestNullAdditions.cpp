/*
 * Checks how JSON values of loose types are read as integers, doubles, booleans and strings. Each
 * row of the table gives one value with the result expected from every accessor, and accessors()
 * runs once per row.
 */
#include "platform/NullAdditions.h"
#include "support/TestRegistry.h"

#include <QJsonObject>
#include <QTest>

namespace TestNullAdditionsScope {

class TestNullAdditions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void accessors_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<qint64>("integer");
        QTest::addColumn<qint32>("int32");
        QTest::addColumn<double>("number");
        QTest::addColumn<bool>("truth");
        QTest::addColumn<QString>("text");
        // A null string, not just an empty one: accessors() checks the difference.
        const QString none;
        // Each literal must have exactly its column's type: 0LL for qint64, 0 for qint32, 0.0 for
        // double.
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << 0LL << 0 << 0.0 << false << none;
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << 0LL << 0 << 0.0 << false << none;
        QTest::newRow("object") << QJsonValue(QJsonObject()) << 0LL << 0 << 0.0 << false << none;
        QTest::newRow("integer text") << QJsonValue("42") << 42LL << 42 << 42.0 << true << "42";
        // Leading space and trailing letters do not stop the number, and the integers drop the
        // fraction towards zero: -12, not -13. The text comes back untouched.
        QTest::newRow("decimal text") << QJsonValue(" -12.75xyz") << -12LL << -12 << -12.75 << true << " -12.75xyz";
        QTest::newRow("zero") << QJsonValue("0") << 0LL << 0 << 0.0 << false << "0";
        QTest::newRow("zeros then digit") << QJsonValue("007") << 7LL << 7 << 7.0 << true << "007";
        QTest::newRow("yes word") << QJsonValue("yes") << 0LL << 0 << 0.0 << true << "yes";
        QTest::newRow("true word") << QJsonValue("true") << 0LL << 0 << 0.0 << true << "true";
        QTest::newRow("no word") << QJsonValue("no") << 0LL << 0 << 0.0 << false << "no";
        // The value fits 64 bits but not 32, so only the 32-bit result stops at its limit.
        QTest::newRow("beyond 32 bits") << QJsonValue("9876543210") << 9876543210LL << 2147483647 << 9876543210.0
                                        << true << "9876543210";
        QTest::newRow("beyond 64 bits") << QJsonValue("-99999999999999999999") << std::numeric_limits<qint64>::min()
                                        << std::numeric_limits<qint32>::min() << -1e20 << true
                                        << "-99999999999999999999";
        // Integers are read from the leading digits, not from the double: 1 against 1500.
        QTest::newRow("exponent") << QJsonValue("1.5e3") << 1LL << 1 << 1500.0 << true << "1.5e3";
    }
    void accessors()
    {
        QFETCH(QJsonValue, value);
        QFETCH(qint64, integer);
        QFETCH(qint32, int32);
        QFETCH(double, number);
        QFETCH(bool, truth);
        QFETCH(QString, text);
        QCOMPARE(NullAdditions::integerValue(value), integer);
        QCOMPARE(NullAdditions::intValue(value), int32);
        QCOMPARE(NullAdditions::doubleValue(value), number);
        QCOMPARE(NullAdditions::boolValue(value), truth);
        QCOMPARE(NullAdditions::stringValue(value), text);
        // Comparing a null QString with an empty one finds them equal, so the line above cannot
        // tell them apart.
        QCOMPARE(NullAdditions::stringValue(value).isNull(), text.isNull());
    }
};

NORVIK_TEST_GUILESS_MAIN(TestNullAdditions)
} // namespace TestNullAdditionsScope
#include "TestNullAdditions.moc"
