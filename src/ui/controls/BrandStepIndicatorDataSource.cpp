/*
 * Answers a step indicator's colour questions from the fixed brand palette, without looking at
 * which indicator asks.
 */
#include "ui/controls/BrandStepIndicatorDataSource.h"

#include "ui/style/BrandPalette.h"

std::optional<QColor> BrandStepIndicatorDataSource::textColorForStepIndicator(const NVStepIndicatorView *)
{
    return BrandPalette::stepText();
}

std::optional<QColor> BrandStepIndicatorDataSource::unselectedColorForStepIndicator(const NVStepIndicatorView *)
{
    return BrandPalette::brandGreen();
}

std::optional<QColor> BrandStepIndicatorDataSource::selectedColorForStepIndicator(const NVStepIndicatorView *)
{
    return BrandPalette::brandGreen();
}

// The selected step starts in the same green as the unselected ones, so this lighter end sets it
// apart.
std::optional<QColor>
BrandStepIndicatorDataSource::selectedColorGradientEndForStepIndicator(const NVStepIndicatorView *)
{
    return BrandPalette::lightGreen();
}
