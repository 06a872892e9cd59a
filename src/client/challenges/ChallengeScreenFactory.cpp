/*
 * Owns the process's one challenge screen factory in a function-local static; installing another
 * destroys the one before, ending the life of pointers from installed().
 */
#include "client/challenges/ChallengeScreenFactory.h"

namespace {

std::unique_ptr<ChallengeScreenFactory> &factory()
{
    static std::unique_ptr<ChallengeScreenFactory> factory;
    return factory;
}

} // namespace

ChallengeScreenFactory::~ChallengeScreenFactory() = default;

ChallengeScreenFactory *ChallengeScreenFactory::installed()
{
    return factory().get();
}

void ChallengeScreenFactory::install(std::unique_ptr<ChallengeScreenFactory> replacement)
{
    factory() = std::move(replacement);
}
