#pragma once

#include "client/core/CallKey.h"
#include "client/core/ChallengeScreens.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

// The challenges of calls made without screens: the last one shown is kept, and the test answers it as its screen
// would, the answer's outcome becoming the interrupted call's.
class ChallengeAnswerer : public ChallengeScreens
{
public:
    std::optional<Error> show(QObject *context, const std::shared_ptr<ChallengeWrapper> &challenge,
                              const std::shared_ptr<RestService> &interrupted, const CallKey &key,
                              const Quillon::Success &success, const Quillon::Failure &failure) override;

    // The last challenge shown; null before one.
    std::shared_ptr<ChallengeWrapper> challenge() const;
    // Sends the answer to the last challenge shown.
    void answer(const QString &text);

private:
    struct Shown
    {
        QPointer<QObject> context;
        std::shared_ptr<ChallengeWrapper> challenge;
        std::shared_ptr<RestService> interrupted;
        CallKey key;
        Quillon::Success success;
        Quillon::Failure failure;
    };
    std::optional<Shown> m_shown;
};
