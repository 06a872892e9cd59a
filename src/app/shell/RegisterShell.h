#pragma once

// The shell's screens in the screen factory: the reveal container, an empty side menu and an empty front
// screen, which stands in for home (the factory's fallback) until home registers itself.
void registerShellScreens();
