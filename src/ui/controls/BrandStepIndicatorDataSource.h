#pragma once

#include "ui/controls/NVStepIndicatorViewDataSource.h"

// The brand's step indicator: green bar, the selected step 250 points wide in a green gradient, yellow texts.
// Screens answer their steps and texts.
class BrandStepIndicatorDataSource : public NVStepIndicatorViewDataSource
{
public:
    std::optional<double> selectedItemWidthForStepIndicator(const NVStepIndicatorView *) override { return 250; }
    std::optional<QColor> textColorForStepIndicator(const NVStepIndicatorView *) override;
    std::optional<QColor> unselectedColorForStepIndicator(const NVStepIndicatorView *) override;
    std::optional<QColor> selectedColorForStepIndicator(const NVStepIndicatorView *) override;
    std::optional<QColor> selectedColorGradientEndForStepIndicator(const NVStepIndicatorView *) override;
};
