/*
 * Walks UTF-16 text one code point at a time to count it, to turn a limit in characters into a
 * length in units, and to judge what a field may hold. Counting, cutting and judging share one
 * pair test, so they agree on where a character starts. No state is kept between calls.
 */
#include "platform/CharacterCount.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace {

// Whether the character at the unit takes two units.
bool startsSurrogatePair(QStringView text, qsizetype at)
{
    return at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate();
}

// Not text at all: a code point that Unicode keeps out of interchange.
bool isNoncharacter(char32_t c)
{
    // The mask drops the plane and the last bit, so the last two code points of each plane match:
    // 0x1fffe and 0x1ffff both give 0xfffe.
    return (c >= 0xfdd0 && c <= 0xfdef) || (c & 0xfffe) == 0xfffe;
}

bool isRefusedCharacter(char32_t c, bool multiLine)
{
    // Comes first because all three lie below 0x20 and the next test would refuse them.
    if (multiLine && (c == u'\n' || c == u'\r' || c == u'\t'))
        return false;
    if (c < 0x20 || (c >= 0x7f && c <= 0x9f) || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069)
        || isNoncharacter(c) || QChar::isSurrogate(c))
        return true;
    return !multiLine && (c == 0x2028 || c == 0x2029 || (c >= 0x200b && c <= 0x200f) || c == 0x061c || c == 0xfeff);
}

} // namespace

qsizetype CharacterCount::of(QStringView text)
{
    qsizetype characters = 0;
    for (qsizetype units = 0; units < text.size(); ++characters)
        units += startsSurrogatePair(text, units) ? 2 : 1;
    return characters;
}

qsizetype CharacterCount::unitsOf(QStringView text, qsizetype characters)
{
    qsizetype units = 0;
    for (; characters > 0 && units < text.size(); --characters)
        units += startsSurrogatePair(text, units) ? 2 : 1;
    return units;
}

qsizetype CharacterCount::wholeUnitsOf(QStringView text, qsizetype characters)
{
    const qsizetype units = unitsOf(text, characters);
    if (units == 0 || units >= text.size())
        return units;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    graphemes.setPosition(units);
    if (graphemes.isAtBoundary())
        return units;
    // Steps back to the start of the grapheme that the limit splits: "e" with a combining accent
    // and a limit of 1 gives 0 units, not a bare "e".
    return std::max<qsizetype>(0, graphemes.toPreviousBoundary());
}

bool CharacterCount::isTakenEdit(QStringView before, QStringView after, bool multiLine)
{
    // The part of the text after the edit that differs from before, widened to whole code points.
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    // Two emoji can share their high surrogate and differ in the low one; stepping back keeps the
    // pair whole for isTaken.
    if (prefix > 0 && after[prefix - 1].isHighSurrogate())
        --prefix;
    qsizetype suffix = 0;
    // The bound keeps the suffix off the prefix: from "aa" to "aaa" the prefix takes 2 and the
    // suffix 0, leaving one "a" to judge.
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    if (suffix > 0 && after[after.size() - suffix].isLowSurrogate())
        --suffix;
    return isTaken(after.sliced(prefix, after.size() - prefix - suffix), multiLine);
}

CharacterCount::Excess CharacterCount::excessOf(QStringView text, qsizetype caret, qsizetype limit)
{
    const qsizetype excess = of(text) - limit;
    if (excess <= 0)
        return {};
    const qsizetype before = of(text.left(caret));
    if (before < excess) {
        const qsizetype kept = wholeUnitsOf(text, limit);
        return {kept, text.size() - kept};
    }
    // With "abcdefg", caret 4 and limit 5, the excess is 2, so units 2 and 3 ("cd") go. The cut
    // may take more than the excess to end on a grapheme.
    const qsizetype start = wholeUnitsOf(text, before - excess);
    return {start, caret - start};
}

bool CharacterCount::isTaken(QStringView text, bool multiLine)
{
    for (qsizetype at = 0; at < text.size(); ++at) {
        char32_t c = text[at].unicode();
        // Pairs are joined first, so a surrogate that reaches isRefusedCharacter stands alone.
        if (startsSurrogatePair(text, at)) {
            c = QChar::surrogateToUcs4(text[at], text[at + 1]);
            ++at;
        }
        if (isRefusedCharacter(c, multiLine))
            return false;
    }
    return true;
}
