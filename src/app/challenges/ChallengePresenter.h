#pragma once

#include "client/core/ChallengeScreens.h"

#include <QString>

class ChallengeViewController;

// Shows the screen that answers a reply's second-factor challenge over the call's context. The app implements the
// screens' factory and installs its presenter once on the entry (SessionCalls); the request pipeline knows a call's
// context only as a QObject, and hands it here.
class ChallengePresenter : public ChallengeScreens
{
public:
    ~ChallengePresenter() override;

    // A new screen for the identifier ("challenge-type" followed by the challenge's type number), or null when there
    // is none.
    virtual ChallengeViewController *instantiateViewController(const QString &identifier) = 0;

    // A new screen for the challenge's type, pushed on the context's navigation controller or presented over the
    // context.
    std::optional<Error> show(QObject *context, const std::shared_ptr<ChallengeWrapper> &challenge,
                              const std::shared_ptr<RestService> &interrupted, const CallKey &key,
                              const Quillon::Success &success, const Quillon::Failure &failure) override;
};
