/*
 * Supplies the step indicator with a name for the selected step and a number for the others, and
 * the stepper with a title per step.
 */
#include "features/approvals/cells/SigningStepsDataSource.h"

#include "platform/NVLocalized.h"
#include "ui/controls/NVStepIndicatorView.h"

std::optional<QString> SigningStepsDataSource::textForStepAtIndex(const NVStepIndicatorView *indicator, qint64 index)
{
    static const char *const keys[] = {"Aprovals.Step.Data", "Aprovals.Step.Review", "Aprovals.Step.Confirm"};
    // The range check keeps the index inside keys; an unselected index 1 gives "2".
    if (index == indicator->selectedItemIndex() && index >= 0 && index <= 2)
        return NVLocalized(keys[index]);
    return QString::number(index + 1);
}

std::optional<QString> SigningStepsDataSource::titleForStepperViewStep(qint64 step)
{
    // Steps 0 and 1 share a title; outside 0 to 3 there is none.
    switch (step) {
    case 0:
    case 1:
        return NVLocalized("Aprovals.Info.Title");
    case 2:
        return NVLocalized("Aprovals.Confirm.Title");
    case 3:
        return NVLocalized("Aprovals.Result.Title");
    default:
        return std::nullopt;
    }
}
