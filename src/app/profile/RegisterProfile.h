#pragma once

class NVSessionManager;

// Gives the screen factory the profile and onboarding screens.
void registerProfileScreens(NVSessionManager &app);
