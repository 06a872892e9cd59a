#pragma once

class SessionCalls;

// The accounts screens in the screen factory.
void registerAccountsScreens(SessionCalls &calls);
