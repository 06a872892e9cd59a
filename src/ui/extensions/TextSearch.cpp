/*
 * Finds text by comparing folded forms of both the text and the query, so "CAFÉ" is found by
 * "cafe".
 */
#include "ui/extensions/TextSearch.h"

QString TextSearch::folded(const QString &text)
{
    // Splits "é" into "e" and a combining accent; without this the loop would find no separate
    // mark to drop.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString result;
    result.reserve(decomposed.size());
    for (const QChar character : decomposed) {
        if (character.category() != QChar::Mark_NonSpacing)
            result.append(character);
    }
    return result.toCaseFolded();
}

bool TextSearch::matches(const QString &text, const QString &query)
{
    return query.isEmpty() || folded(text).contains(folded(query));
}
