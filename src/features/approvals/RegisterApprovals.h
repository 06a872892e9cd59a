#pragma once

class SessionCalls;

// Adds the approvals screen to the screen factory's table.
void registerApprovalsScreens(SessionCalls &calls);
