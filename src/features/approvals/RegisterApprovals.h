#pragma once

// Adds the approvals screen to the screen factory's table.
void registerApprovalsScreens();
