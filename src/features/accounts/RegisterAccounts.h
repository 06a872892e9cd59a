#pragma once

// The accounts screens in the screen factory.
void registerAccountsScreens();
