#pragma once

// Gives the screen factory the profile and onboarding screens.
void registerProfileScreens();
