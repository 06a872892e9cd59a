#pragma once

// The bank's limits on free text, in characters as it counts them (code points, an emoji one: CharacterCount): it
// refuses a longer value of these fields.
namespace TextLimits {

inline constexpr int name = 70;
inline constexpr int description = 140;
inline constexpr int subject = 100;
inline constexpr int message = 4000;
// Any other text: the common length of the bank's text columns.
inline constexpr int otherText = 255;

} // namespace TextLimits
