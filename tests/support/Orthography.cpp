/*
 * Pairs a readable row name with a regular expression for each word family, anchored at a word
 * start so that a stem inside a longer word does not match.
 */
#include "support/Orthography.h"

QList<std::pair<const char *, QString>> Orthography::reformedSpellings()
{
    // "atual" also ends at a word boundary, so it finds "atual" and "atuais" but not "atualizar".
    return {
        {"ativ-", QStringLiteral("\\b[Aa]tiv")},
        {"efetu-", QStringLiteral("\\b[Ee]fetu")},
        {"atual", QStringLiteral("\\b[Aa]tua(l|is)\\b")},
        {"seleç-, seleci-", QStringLiteral("\\b[Ss]ele(ç|ci)")},
        {"direç-, dire-to", QStringLiteral("\\b[Dd]ire(ç|to)")},
        {"exat-, ótim-", QStringLiteral("\\b([Ee]xat|[ÓóOo]tim)")},
        {"extrat-", QStringLiteral("\\b[Ee]xtrat")},
        {"corret-", QStringLiteral("\\b[Cc]orret")},
        {"fatur-", QStringLiteral("\\b[Ff]atur")},
    };
}
