#pragma once

#include <QStringView>

// Characters as the customer reads them and the bank counts them in its limits on free text: code points. A
// QString counts UTF-16 units, two for a character beyond the first 65,536 (most emoji), so "👍👍👍" is six units
// and three characters. Every counter and limit of typed text counts with it.
namespace CharacterCount {

// The characters of the text; half of a pair standing alone counts as one.
qsizetype of(QStringView text);
// The units that the text's first `characters` characters take: never half of one.
qsizetype unitsOf(QStringView text, qsizetype characters);

} // namespace CharacterCount
