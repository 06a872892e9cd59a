#pragma once

#include <QColor>
#include <QString>

#include <optional>

class NVStepIndicatorView;

// Where a step indicator gets its steps, the width of the selected one, its colours and its texts. Only the
// number of steps must be answered; an operation left as it is answers nothing, and the indicator then uses
// its own value.
class NVStepIndicatorViewDataSource
{
public:
    virtual ~NVStepIndicatorViewDataSource() = default;

    virtual qint64 numberOfStepsForStepIndicator(const NVStepIndicatorView *indicator) = 0;
    virtual std::optional<double> selectedItemWidthForStepIndicator(const NVStepIndicatorView *)
    {
        return std::nullopt;
    }
    // May read the indicator's selected index to give the selected step a longer text.
    virtual std::optional<QString> textForStepAtIndex(const NVStepIndicatorView *, qint64 index)
    {
        Q_UNUSED(index);
        return std::nullopt;
    }
    // An invalid colour is an answer of no colour.
    virtual std::optional<QColor> textColorForStepIndicator(const NVStepIndicatorView *) { return std::nullopt; }
    virtual std::optional<QColor> unselectedColorForStepIndicator(const NVStepIndicatorView *) { return std::nullopt; }
    virtual std::optional<QColor> selectedColorForStepIndicator(const NVStepIndicatorView *) { return std::nullopt; }
    virtual std::optional<QColor> selectedColorGradientEndForStepIndicator(const NVStepIndicatorView *)
    {
        return std::nullopt;
    }
};
