#pragma once

#include "ui/controls/BrandStepIndicatorDataSource.h"
#include "ui/controls/ZELStepperViewDataSource.h"

// The approvals steps' texts: the selected step's name in the step indicator ("1. Dados", "2. Resumo",
// "3. Confirmação"; the other steps show only their number), and the titles of the steps.
class SigningStepsDataSource : public BrandStepIndicatorDataSource, public ZELStepperViewDataSource
{
public:
    qint64 numberOfStepsForStepIndicator(const NVStepIndicatorView *) override { return 3; }
    std::optional<QString> textForStepAtIndex(const NVStepIndicatorView *indicator, qint64 index) override;
    std::optional<QString> titleForStepperViewStep(qint64 step) override;
};
