#pragma once

class NVSessionManager;

// Gives the screen factory the side menu.
void registerMenuScreens(NVSessionManager &app);
