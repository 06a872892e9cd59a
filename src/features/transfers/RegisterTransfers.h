#pragma once

class SessionCalls;

// Registers the transfer screens in the screen factory and hands the form-cell factory the makers of the
// transfer form's destination and periodicity rows.
void registerTransfersScreens(SessionCalls &calls);
