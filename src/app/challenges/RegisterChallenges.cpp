/*
 * Gives the challenge factory one maker per type number; each call of a maker builds a new screen
 * without a parent. It has to run before a challenge screen is looked up.
 */
#include "app/challenges/RegisterChallenges.h"

#include "app/challenges/AuthKeyViewController.h"
#include "app/challenges/ChallengeStoryboard.h"
#include "app/challenges/MatrixViewController.h"
#include "app/challenges/OkChallengeViewController.h"
#include "app/challenges/SMSViewController.h"

void registerChallengeScreens()
{
    ChallengeStoryboard::registerScreen(1, [] { return new OkChallengeViewController; });
    ChallengeStoryboard::registerScreen(2, [] { return new SMSViewController; });
    ChallengeStoryboard::registerScreen(3, [] { return new MatrixViewController; });
    ChallengeStoryboard::registerScreen(5, [] { return new AuthKeyViewController; });
}
