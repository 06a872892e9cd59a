#pragma once

// Gives the screen factory the side menu.
void registerMenuScreens();
