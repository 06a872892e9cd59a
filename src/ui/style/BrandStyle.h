#pragma once

// The brand's look for the whole application: the palette's brand roles and the one style sheet
// (resources/style/norvik.qss, its @names filled from BrandPalette). Set once at start-up, before any window.
//
// The platform's views cannot reach BrandPalette; they take the brand from these roles instead:
//   QPalette::Highlight        the brand green: navigation bars, alert buttons, picker rows and lines, the
//                              date picker's month bar, day letters and chosen day, selections, focus frames
//   QPalette::HighlightedText  white, on the brand green: bar titles and items, the chosen day
// Colours that no role names (the pickers' light background, their toolbar) come from the style sheet.
namespace BrandStyle {

void apply();

} // namespace BrandStyle
