#pragma once

// Adds the card screens to the screen factory's table.
void registerCardsScreens();
