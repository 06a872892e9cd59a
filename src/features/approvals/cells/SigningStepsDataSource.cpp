#include "features/approvals/cells/SigningStepsDataSource.h"

#include "platform/NVLocalized.h"
#include "ui/controls/NVStepIndicatorView.h"

std::optional<QString> SigningStepsDataSource::textForStepAtIndex(const NVStepIndicatorView *indicator, qint64 index)
{
    if (index != indicator->selectedItemIndex())
        return QString::number(index + 1);
    switch (index) {
    case 0:
        return QStringLiteral("1. Dados");
    case 1:
        return QStringLiteral("2. Resumo");
    case 2:
        return QStringLiteral("3. Confirmação");
    default:
        return QString::number(index + 1);
    }
}

std::optional<QString> SigningStepsDataSource::titleForStepperViewStep(qint64 step)
{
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
