#pragma once

#include <QString>

// The lists' search: the typed text is found literally (never as a pattern), ignoring case and diacritics.
namespace TextSearch {

// The text without its diacritics (decomposed, combining marks dropped), case-folded.
QString folded(const QString &text);
// Whether the text holds the query; an empty query matches every text.
bool matches(const QString &text, const QString &query);

} // namespace TextSearch
