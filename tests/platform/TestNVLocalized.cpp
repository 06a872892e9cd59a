/*
 * Checks the Portuguese interface texts: the lookup by key, the text that goes with a count, and
 * the spelling of the whole string table. The first two compare with texts quoted in their rows,
 * so rewording such a string means changing its row too. The spelling test reads the table from
 * the resources and tries each pattern on every value.
 */
#include "platform/NVLocalized.h"
#include "platform/NVLocalizedCount.h"
#include "support/Orthography.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

namespace TestNVLocalizedScope {

using namespace Qt::StringLiterals;

class TestNVLocalized : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lookup_data();
    void lookup();
    void counts_data();
    void counts();
    void oneOrthography_data();
    void oneOrthography();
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
    // The overload for a C string must find the same text; the key is passed to it as UTF-8.
    QCOMPARE(NVLocalized(key.toUtf8().constData()), text);
}

void TestNVLocalized::counts_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");

    QTest::newRow("one is singular") << 1 << u"1 operação seleccionada"_s;
    QTest::newRow("two") << 2 << u"2 operações seleccionadas"_s;
    // Zero takes the plural, so only 1 may choose the singular.
    QTest::newRow("none") << 0 << u"0 operações seleccionadas"_s;
}

void TestNVLocalized::counts()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(NVLocalizedCount("Aprovals.Selected.Title", count), text);
}

void TestNVLocalized::oneOrthography_data()
{
    QTest::addColumn<QString>("pattern");

    for (const auto &[name, pattern] : Orthography::reformedSpellings())
        QTest::newRow(name) << pattern;
    // Needs a visible character and a space before the word, so "Pagamento" may still open a text.
    QTest::newRow("capital mid-sentence") << u"\\S\\s+Pagamento"_s;
}

void TestNVLocalized::oneOrthography()
{
    QFETCH(QString, pattern);
    QFile file(u":/strings/pt.json"_s);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject table = QJsonDocument::fromJson(file.readAll()).object();
    // Broken JSON also yields an empty object, and the loop below would then pass without checking
    // anything.
    QVERIFY(!table.isEmpty());
    // The option makes \w and \b treat accented letters as letters, which Portuguese words need.
    const QRegularExpression reformed(pattern, QRegularExpression::UseUnicodePropertiesOption);
    for (auto it = table.begin(); it != table.end(); ++it)
        QVERIFY2(!reformed.match(it.value().toString()).hasMatch(), qPrintable(it.key()));
}

NORVIK_TEST_GUILESS_MAIN(TestNVLocalized)
} // namespace TestNVLocalizedScope
#include "TestNVLocalized.moc"
