#pragma once

#include <QColor>
#include <QHash>
#include <QString>

// The brand's colours, written here and nowhere else: screens, cells and controls use these names, and the
// style sheet names them as @name (see BrandStyle).
namespace BrandPalette {

// Bars, titles, buttons, values and accents.
QColor brandGreen();
// Light backgrounds of cells, pickers and empty states; light text on green.
QColor lightBackground();
// Secondary accents, gradient ends, the toolbar over pickers.
QColor lightGreen();
// Pressed and highlighted states, borders on green.
QColor secondaryGreen();
// Counter badges and accents on green.
QColor badgeYellow();
// Names and counts in the signature cells of approvals.
QColor signatureText();
// Dates in the signature cells of approvals.
QColor signatureDateText();
// The grey disc under the signature chart of approvals.
QColor signatureChartBackground();
// Placeholders of picker-style fields.
QColor placeholderText();
// The movement icon of an amount of zero.
QColor zeroMovementGray();
// Captions of cells and small print: the platform's gray, half white.
QColor captionGray();
// The step header: the disc of the step number and the step's description.
QColor stepperSlate();
// The step header: "step n of 3".
QColor stepperGrey();
// Destructive actions: the clear button of a chosen beneficiary.
QColor destructiveRed();

// The texts of the step indicators (approvals, payments).
QColor stepText();
// Failed operations of approvals: the failed tab's badge and cards.
QColor failedRed();
// An approvals card that cannot be changed (review and result steps).
QColor lockedCard();
// An approvals card that can be selected.
QColor idleCard();
// The batch-file badge of an approvals card.
QColor batchBadge();
// The platform's grouped-table background: locked approvals cards, the totals list.
QColor groupedBackground();

// Every colour above under its name, as the style sheet writes it.
QHash<QString, QColor> namedColors();

} // namespace BrandPalette
