#pragma once

class SessionCalls;

// The shared screens in the screen factory: the request result screen.
void registerSharedScreens(SessionCalls &calls);
