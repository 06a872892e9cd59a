#pragma once

class SessionCalls;

// The home screen in the screen factory, which is also what the factory gives for an identifier without a
// screen.
void registerHomeScreens(SessionCalls &calls);
