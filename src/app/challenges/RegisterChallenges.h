#pragma once

// The challenge screens in the challenge-screen factory, by type: 1 a confirmation, 2 an SMS code, 3 the matrix
// card, 5 the authentication key. Type 4 needs no screen.
void registerChallengeScreens();
