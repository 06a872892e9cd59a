#pragma once

#include "app/challenges/ChallengePresenter.h"

#include <QHash>

#include <functional>

// The app's challenge screens for the client library, by "challenge-type<n>". The challenge screens register
// themselves; a type without a screen answers null, and the call that met it fails with a clear error.
class ChallengeStoryboard : public ChallengePresenter
{
public:
    using Constructor = std::function<ChallengeViewController *()>;

    // Installs the presenter on the entry, once however often it is called.
    static void install();
    // Gives the challenge type its screen, replacing any earlier one.
    static void registerScreen(qint64 typeId, Constructor constructor);
    static QString identifier(qint64 typeId);

    ChallengeViewController *instantiateViewController(const QString &identifier) override;

private:
    static QHash<QString, Constructor> &constructors();
};
