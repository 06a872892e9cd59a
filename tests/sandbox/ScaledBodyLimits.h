#pragma once

#include "sandbox/SandboxBodyLimits.h"

// The bank's rules for bodies at a sixteenth of its bytes, for the tests that meet them through TLS: the largest
// body 1 MB, the uploads' budget four of them, as the bank's, a client's floor share one document of 256 kB and the
// form around it, and the small bodies' room a quarter of the bank's.
inline constexpr SandboxBodyLimits scaledBodyLimits{.maxBodyBytes = 1024 * 1024,
                                                    .uploadsBudgetBytes = 4 * 1024 * 1024,
                                                    .uploadShareFloorBytes = 256 * 1024 + SandboxLimits::smallBodyBytes,
                                                    .smallBodiesBudgetBytes = 4 * 1024 * 1024};
