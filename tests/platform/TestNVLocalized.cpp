#include "platform/NVLocalized.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestNVLocalized : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lookup_data();
    void lookup();
};

void TestNVLocalized::lookup_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");

    QTest::newRow("upper-case key") << "YESTERDAY"
                                    << "Ontem";
    QTest::newRow("dotted key") << "TRANSFER.OTHERWISE" << u"Até indicação em contrário"_s;
    QTest::newRow("missing key shows itself") << "NO.SUCH.KEY"
                                              << "NO.SUCH.KEY";
    QTest::newRow("keys are case sensitive") << "yesterday"
                                             << "yesterday";
    QTest::newRow("empty key") << ""
                               << "";
}

void TestNVLocalized::lookup()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QCOMPARE(NVLocalized(key), text);
    QCOMPARE(NVLocalized(key.toUtf8().constData()), text);
}

QTEST_GUILESS_MAIN(TestNVLocalized)
#include "TestNVLocalized.moc"
