#pragma once

// The shell's screens in the screen factory: the reveal container and an empty side menu.
void registerShellScreens();
