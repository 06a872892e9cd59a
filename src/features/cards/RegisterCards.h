#pragma once

class SessionCalls;

// Adds the card screens to the screen factory's table.
void registerCardsScreens(SessionCalls &calls);
