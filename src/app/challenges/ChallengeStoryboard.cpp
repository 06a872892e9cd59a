/*
 * Keeps one table, shared by the whole program, from challenge type to the function that makes its
 * screen. Registration builds the same text key that the presenter looks up, so type 4 is found
 * under "challenge-type4".
 */
#include "app/challenges/ChallengeStoryboard.h"

#include "app/challenges/ChallengeViewController.h"
#include "client/session/SessionCalls.h"

void ChallengeStoryboard::install()
{
    SessionCalls *calls = SessionCalls::shared();
    if (!dynamic_cast<ChallengeStoryboard *>(calls->challengePresenter()))
        calls->installChallengePresenter(std::make_unique<ChallengeStoryboard>());
}

void ChallengeStoryboard::registerScreen(qint64 typeId, Constructor constructor)
{
    constructors().insert(identifier(typeId), std::move(constructor));
}

QString ChallengeStoryboard::identifier(qint64 typeId)
{
    return QStringLiteral("challenge-type%1").arg(typeId);
}

ChallengeViewController *ChallengeStoryboard::instantiateViewController(const QString &identifier)
{
    // An unknown identifier gives an empty function, which tests false.
    const Constructor make = constructors().value(identifier);
    return make ? make() : nullptr;
}

QHash<QString, ChallengeStoryboard::Constructor> &ChallengeStoryboard::constructors()
{
    // Built on first use, so registration does not depend on static initialisation order.
    static QHash<QString, Constructor> constructors;
    return constructors;
}
