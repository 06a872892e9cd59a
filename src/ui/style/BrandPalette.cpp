/*
 * Holds each brand colour as a hex text behind a function of its own, and gathers them all in a
 * table by name. Code calls the functions, while BrandStyle fills the style sheet's @names from
 * the table, so both get the same value. Each call converts the text again, as nothing is kept
 * here.
 */
#include "ui/style/BrandPalette.h"

#include "ui/style/HexString.h"

namespace {

QColor hex(const char *text)
{
    return HexString::colorFromHexString(QString::fromLatin1(text));
}

} // namespace

namespace BrandPalette {

QColor brandGreen()
{
    return hex("#267228");
}

QColor lightBackground()
{
    return hex("#F2F9ED");
}

QColor lightGreen()
{
    return hex("#AED581");
}

QColor secondaryGreen()
{
    return hex("#4E9147");
}

QColor badgeYellow()
{
    return hex("#F8E71C");
}

QColor signatureText()
{
    return hex("#3D4D62");
}

QColor signatureDateText()
{
    return hex("#7B8594");
}

QColor signatureChartBackground()
{
    return hex("#E1E1E1");
}

QColor placeholderText()
{
    return hex("#798594");
}

QColor zeroMovementGray()
{
    return hex("#9A969B");
}

QColor captionGray()
{
    return hex("#808080");
}

// Differs from signatureText only in the last digit (#3D4D61 against #3D4D62); they are separate
// values, so changing one leaves the other as it was.
QColor stepperSlate()
{
    return hex("#3D4D61");
}

QColor stepperGrey()
{
    return hex("#788594");
}

QColor destructiveRed()
{
    return hex("#D0021B");
}

QColor stepText()
{
    return hex("#F7E53B");
}

QColor failedRed()
{
    return hex("#F54247");
}

QColor lockedCard()
{
    return hex("#C7DEF5");
}

QColor idleCard()
{
    return hex("#FAFAFA");
}

QColor batchBadge()
{
    return hex("#D1E6FC");
}

QColor groupedBackground()
{
    return hex("#EFEFF4");
}

// BrandStyle looks up the name after an "@" here, case included: "@brandGreen" becomes "#267228",
// and a name not in the table stays in the sheet as written. A new colour needs its entry here
// before the sheet can use it, and a renamed key needs the same change in the sheet.
QHash<QString, QColor> namedColors()
{
    return {
        {QStringLiteral("brandGreen"), brandGreen()},
        {QStringLiteral("lightBackground"), lightBackground()},
        {QStringLiteral("lightGreen"), lightGreen()},
        {QStringLiteral("secondaryGreen"), secondaryGreen()},
        {QStringLiteral("badgeYellow"), badgeYellow()},
        {QStringLiteral("signatureText"), signatureText()},
        {QStringLiteral("signatureDateText"), signatureDateText()},
        {QStringLiteral("signatureChartBackground"), signatureChartBackground()},
        {QStringLiteral("placeholderText"), placeholderText()},
        {QStringLiteral("zeroMovementGray"), zeroMovementGray()},
        {QStringLiteral("captionGray"), captionGray()},
        {QStringLiteral("stepperSlate"), stepperSlate()},
        {QStringLiteral("stepperGrey"), stepperGrey()},
        {QStringLiteral("destructiveRed"), destructiveRed()},
        {QStringLiteral("stepText"), stepText()},
        {QStringLiteral("failedRed"), failedRed()},
        {QStringLiteral("lockedCard"), lockedCard()},
        {QStringLiteral("idleCard"), idleCard()},
        {QStringLiteral("batchBadge"), batchBadge()},
        {QStringLiteral("groupedBackground"), groupedBackground()},
    };
}

} // namespace BrandPalette
