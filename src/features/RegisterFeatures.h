#pragma once

class SessionCalls;

// Puts every feature's screens into the screen factory. Called once, before the app starts.
void registerFeatureScreens(SessionCalls &calls);
