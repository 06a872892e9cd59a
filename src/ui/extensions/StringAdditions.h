#pragma once

#include <QString>

namespace StringAdditions {

// A null or empty text.
bool isNullOrEmpty(const QString &text);
// The first character in capitals, the rest in small letters.
QString sentenceSingle(const QString &text);
// Each sentence, as the language's sentence boundaries find them, in its sentenceSingle form.
QString sentenceMultiple(const QString &text);

} // namespace StringAdditions
