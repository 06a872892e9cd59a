#pragma once

#include <QString>
#include <memory>

class ChallengeViewController;

// How the client library finds the screen that answers a challenge. The app implements it and installs it
// once at start-up; the identifiers are "challenge-type" followed by the challenge's type number.
class ChallengeScreenFactory
{
public:
    virtual ~ChallengeScreenFactory();

    // A new screen for the identifier, or null when there is none.
    virtual ChallengeViewController *instantiateViewController(const QString &identifier) = 0;

    // Null until one is installed.
    static ChallengeScreenFactory *installed();
    static void install(std::unique_ptr<ChallengeScreenFactory> factory);
};
