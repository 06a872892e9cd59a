/*
 * Runs TextSearch::matches over a table of texts, queries and expected answers. The body runs once
 * per row, so a new case needs a row and no new code.
 */
#include "support/TestRegistry.h"
#include "ui/extensions/TextSearch.h"

#include <QTest>

namespace TestTextSearchScope {

class TestTextSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void matchesLiterallyWithoutCaseOrDiacritics_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("matches");
        QTest::newRow("plain query, accented text") << "Cobrança em duplicado"
                                                    << "cobranca" << true;
        QTest::newRow("accented query, plain text") << "Cobranca"
                                                    << "COBRANÇA" << true;
        // The query starts in the middle of "Domiciliação", so a match isn't tied to the start of
        // a word.
        QTest::newRow("inside a word") << "Domiciliação do salário"
                                       << "liaç" << true;
        // An empty query counts as found, while the empty text of the next row holds no "a" and
        // fails.
        QTest::newRow("empty query") << "Limite"
                                     << "" << true;
        QTest::newRow("empty text") << ""
                                    << "a" << false;
        // As a pattern ".*" would match any text; false shows that the two characters themselves
        // are looked for.
        QTest::newRow("pattern is literal") << "Limite do cartão"
                                            << ".*" << false;
        QTest::newRow("pattern characters found as such") << "Taxa [2024] .*"
                                                          << "[2024] .*" << true;
        // A lone "[" is an invalid regular expression, but as plain text it is just a character
        // that "Limite" lacks.
        QTest::newRow("unbalanced bracket") << "Limite"
                                            << "[" << false;
        QTest::newRow("not there") << "Limite do cartão"
                                   << "saldo" << false;
    }

    void matchesLiterallyWithoutCaseOrDiacritics()
    {
        QFETCH(QString, text);
        QFETCH(QString, query);
        QFETCH(bool, matches);
        QCOMPARE(TextSearch::matches(text, query), matches);
    }
};

NORVIK_TEST_MAIN(TestTextSearch)
} // namespace TestTextSearchScope
#include "TestTextSearch.moc"
