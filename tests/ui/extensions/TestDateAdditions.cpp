/*
 * Checks reading a date from text with a pattern, and writing it back. Each row gives a text, a
 * pattern and the expected date, where an invalid date means that the reading must fail.
 */
#include "support/TestRegistry.h"
#include "ui/extensions/DateAdditions.h"

#include <QtTest>

namespace TestDateAdditionsScope {

using namespace DateAdditions;

class TestDateAdditions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readingWithAPattern_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QDateTime>("date");
        const QDateTime day(QDate(2016, 3, 14), QTime(9, 30));
        QTest::newRow("matches") << "14-03-2016 09:30"
                                 << "dd-MM-yyyy HH:mm" << day;
        // The separators differ, slashes against dashes, so the text must be refused, not read
        // loosely.
        QTest::newRow("does not match") << "14/03/2016"
                                        << "dd-MM-yyyy" << QDateTime();
        QTest::newRow("no text") << QString() << "dd-MM-yyyy" << QDateTime();
        QTest::newRow("no pattern") << "14-03-2016" << QString() << QDateTime();
    }

    void readingWithAPattern()
    {
        QFETCH(QString, text);
        QFETCH(QString, format);
        QFETCH(QDateTime, date);
        const QDateTime read = fromStringWithFormat(text, format);
        // Validity is compared first, so a failure row ends here and never formats an invalid
        // date.
        QCOMPARE(read.isValid(), date.isValid());
        if (date.isValid()) {
            QCOMPARE(read, date);
            // The round trip: writing with the same pattern must give back the very text that was
            // read.
            QCOMPARE(toStringWithFormat(read, format), text);
        }
    }
};

NORVIK_TEST_APPLESS_MAIN(TestDateAdditions)
} // namespace TestDateAdditionsScope
#include "TestDateAdditions.moc"
