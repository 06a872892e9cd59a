#pragma once

#include <QString>

#include <optional>

// Gives a step header the description of a step. Left as it is, it answers nothing.
class ZELStepperViewDataSource
{
public:
    virtual ~ZELStepperViewDataSource() = default;

    // A null text is an answer of no title.
    virtual std::optional<QString> titleForStepperViewStep(qint64 step)
    {
        Q_UNUSED(step);
        return std::nullopt;
    }
};
