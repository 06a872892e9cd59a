#pragma once

class NVSessionManager;

// The login screens in the screen factory: the login screen, the PIN screen of the quick login, the first
// login, the offer of a PIN and its definition.
void registerLoginScreens(NVSessionManager &app);
