#pragma once

// The login screens in the screen factory: the login screen and the PIN screen of the quick login.
void registerLoginScreens();
