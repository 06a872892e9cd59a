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
// The units of the longest start of the text that holds at most `characters` characters and ends between two
// characters as the customer reads them (graphemes): a letter keeps its accents, an emoji its skin tone and the
// people it joins, a flag both its letters.
qsizetype wholeUnitsOf(QStringView text, qsizetype characters);

// Whether the bank takes every character of the text in a field of one line (or of several lines: a message's
// text). It refuses control characters, direction overrides, noncharacters and lone surrogates anywhere; on one
// line also line breaks of any kind, zero-width and directional marks (the joiner of an emoji family among them)
// and the byte-order mark, which would make the text read other than it is stored.
bool isTaken(QStringView text, bool multiLine = false);
// Whether the bank takes what an edit put in, the text before it and after: the characters that differ, whole. What
// was there before is not judged again, so a text the bank gave keeps what it holds while the customer edits it.
bool isTakenEdit(QStringView before, QStringView after, bool multiLine = false);

// Units of a text to cut.
struct Excess
{
    qsizetype start = 0;
    qsizetype length = 0;
};
// What goes beyond the limit: what was just put in, before the caret, or where fewer characters than that come
// before the caret (a text set whole), its end. Either is cut between two characters as read; none when it fits.
Excess excessOf(QStringView text, qsizetype caret, qsizetype limit);

} // namespace CharacterCount
