#pragma once

#include "sandbox/SandboxLimits.h"

#include <QtGlobal>

// The bounds of request bodies as they arrive (SandboxLimits): the bank's own unless a test of the rules that bind
// them sets them lower, so that it meets the same rules with a fraction of the bytes. The executable keeps the bank's.
struct SandboxBodyLimits
{
    // Any body, by its announced length or once a chunked one passes it.
    qint64 maxBodyBytes = SandboxLimits::maxBodyBytes;
    // The uploads' room, and the least a client may hold of it however many others send at once.
    qint64 uploadsBudgetBytes = SandboxLimits::bodyBudgetBytes;
    qint64 uploadShareFloorBytes = SandboxLimits::uploadShareFloorBytes;
    // The small bodies' room (a small body is one of at most SandboxLimits::smallBodyBytes, whatever is set).
    qint64 smallBodiesBudgetBytes = SandboxLimits::smallBodiesBudgetBytes;
};
