#pragma once

// Adds the payment screens to the screen factory's table.
void registerPaymentsScreens();
