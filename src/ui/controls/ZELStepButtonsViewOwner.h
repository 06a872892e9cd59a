#pragma once

#include <QtGlobal>

// The screen whose step a step-buttons bar drives: 0 the first step, 1 the review, 2 the result. The screen may
// refuse a step, or reach it later (after a call to the bank); the bar reads the step again after each request.
class ZELStepButtonsViewOwner
{
public:
    virtual ~ZELStepButtonsViewOwner() = default;

    virtual qint64 currentStep() const = 0;
    virtual void setCurrentStep(qint64 step) = 0;
    // The next setCurrentStep starts a new operation from scratch.
    virtual void setShouldResetItems(bool reset) = 0;
};
