#include "platform/CharacterCount.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace {

// Whether the character at the unit takes two units.
bool startsSurrogatePair(QStringView text, qsizetype at)
{
    return at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate();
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
    return std::max<qsizetype>(0, graphemes.toPreviousBoundary());
}
