#pragma once

class SessionCalls;

// Adds the payment screens to the screen factory's table.
void registerPaymentsScreens(SessionCalls &calls);
