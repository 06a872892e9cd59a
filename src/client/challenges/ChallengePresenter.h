#pragma once

#include <QString>
#include <functional>
#include <optional>

class ChallengeViewController;
class Error;
class QObject;

// Shows the screen that answers a reply's second-factor challenge over the call's context. The app implements the
// screens' factory and installs its presenter once on the entry (SessionCalls); the request pipeline knows a call's
// context only as a QObject, and hands it here.
class ChallengePresenter
{
public:
    virtual ~ChallengePresenter();

    // A new screen for the identifier ("challenge-type" followed by the challenge's type number), or null when there
    // is none.
    virtual ChallengeViewController *instantiateViewController(const QString &identifier) = 0;

    // A new screen for the type, handed the challenge and the call by prepare, then pushed on the context's
    // navigation controller or presented over the context. The error that ends the call when it cannot be shown:
    // the context is not a screen, or no screen answers the type.
    std::optional<Error> present(QObject *context, qint64 typeId,
                                 const std::function<void(ChallengeViewController &screen)> &prepare);
    // The error of a challenge that no screen answers.
    static Error noScreen(qint64 typeId);
};
