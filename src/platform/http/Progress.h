#pragma once

#include <QtGlobal>
#include <functional>

// How far a transfer has come.
struct Progress
{
    qint64 completedUnitCount = 0;
    qint64 totalUnitCount = -1; // -1 while unknown

    double fractionCompleted() const
    {
        return totalUnitCount > 0 ? double(completedUnitCount) / double(totalUnitCount) : 0.0;
    }
};

using ProgressBlock = std::function<void(const Progress &)>;
