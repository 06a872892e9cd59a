/*
 * Checks the conversion of capitals to sentence case and the test for a null or empty text. The
 * two sentence functions share one table, because they differ only in what follows the first
 * sentence.
 */
#include "support/TestRegistry.h"
#include "ui/extensions/StringAdditions.h"

#include <QtTest>

namespace TestStringAdditionsScope {

using namespace StringAdditions;

class TestStringAdditions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sentences_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("single");
        QTest::addColumn<QString>("multiple");
        QTest::newRow("all capitals") << "TRANSFERÊNCIA"
                                      << "Transferência"
                                      << "Transferência";
        // The single form raises only the first letter of the whole text, so "saldo" stays small;
        // the multiple form starts again after the full stop. Accented letters must be lowered
        // too.
        QTest::newRow("two sentences") << "CONTA À ORDEM. SALDO DISPONÍVEL!"
                                       << "Conta à ordem. saldo disponível!"
                                       << "Conta à ordem. Saldo disponível!";
        // There is no first letter to raise here, and the empty text must come back empty.
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }

    void sentences()
    {
        QFETCH(QString, text);
        QFETCH(QString, single);
        QFETCH(QString, multiple);
        QCOMPARE(sentenceSingle(text), single);
        QCOMPARE(sentenceMultiple(text), multiple);
    }

    void nullOrEmpty_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("answer");
        QTest::newRow("null") << QString() << true;
        // Qt tells an empty string from a null one, so both have a row.
        QTest::newRow("empty") << QStringLiteral("") << true;
        // Blanks count as content: the text is not trimmed first.
        QTest::newRow("a blank") << " " << false;
        QTest::newRow("text") << "MZN" << false;
    }

    void nullOrEmpty()
    {
        QFETCH(QString, text);
        QFETCH(bool, answer);
        QCOMPARE(isNullOrEmpty(text), answer);
    }
};

NORVIK_TEST_APPLESS_MAIN(TestStringAdditions)
} // namespace TestStringAdditionsScope
#include "TestStringAdditions.moc"
