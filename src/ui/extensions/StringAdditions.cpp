/*
 * Tests for empty text and sets capitals by sentence; the multiple form cuts the text at its
 * sentence boundaries and joins the pieces again unchanged in order.
 */
#include "ui/extensions/StringAdditions.h"

#include <QTextBoundaryFinder>

namespace StringAdditions {

bool isNullOrEmpty(const QString &text)
{
    return text.isEmpty();
}

QString sentenceSingle(const QString &text)
{
    return text.left(1).toUpper() + text.mid(1).toLower();
}

QString sentenceMultiple(const QString &text)
{
    QString result;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, text);
    qsizetype start = 0;
    // Spaces after a sentence belong to its piece, so the next piece starts at its own first
    // character: "hELLO! bYE" becomes "Hello! Bye".
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        result += sentenceSingle(text.mid(start, end - start));
        start = end;
    }
    return result;
}

} // namespace StringAdditions
