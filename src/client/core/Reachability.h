#pragma once

#include <functional>

// Whether the network can be reached, as the platform's network information says when a call starts. It is
// advisory: an unknown state, or a platform without a backend, counts as reachable.
namespace Reachability {

bool isReachable();

// Puts another monitor in place of the platform's (tests); an empty one restores it.
void setMonitor(std::function<bool()> monitor);

} // namespace Reachability
