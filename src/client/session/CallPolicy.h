#pragma once

#include "client/core/OutcomeResolution.h"
#include "platform/http/Progress.h"

#include <QByteArray>
#include <QString>
#include <functional>

class Error;

// What a call declares besides its callbacks: whether a newer load supersedes it, and how its failure is told.
struct CallPolicy
{
    // How the customer hears of a failed call. Whatever it says, a session-ending code is told by the session's
    // end alone, and a cancelled call or a challenge the customer closed or mis-answered (its screen said so) is
    // told by nobody.
    struct Telling
    {
        enum Way {
            Base,            // the context's telling (the screen base: the empty state, else the failure alert)
            Own,             // the call's own text in the failure alert ("Erro", the text, "OK")
            SessionCodesOnly // nothing: a call the customer never asked for
        };
        Way way = Base;
        // Own: the text for the failure; an empty one leaves the failure to the context's telling.
        std::function<QString(const Error &error)> text = {};
        // Own: what the alert's OK does, while the context and its session are still there.
        std::function<void()> afterOk = {};
        // Whether what failed still shows when the failure comes (the movements of a card the customer has since
        // left do not); none: always. A failure of what no longer shows is told by nobody.
        std::function<bool()> stillShown = {};
        // Whether the context resolves this failure itself by asking the bank again (an unknown outcome of a
        // change that is safe to send once more): told by nobody now; the new call's outcome is told.
        std::function<bool(const Error &error)> resolvedByScreen = {};

        // Whether nobody tells this failure: the way says nothing, what failed no longer shows, the screen resolves
        // it, or it is a cancelled call, a repeat the customer declined or a challenge's outcome (its screen said so).
        bool declines(const Error &error) const;
    };

    // The kind of a load: the next call of the same kind and context supersedes it, and the superseded one's
    // reply, success or failure, reaches neither its callbacks nor the telling. Empty: nothing supersedes it.
    QByteArray kind = {};
    Telling telling = {};
    ProgressBlock progress = {};
    // After an unknown outcome of a request that declares its resolution, the answer of the check and what the
    // check loaded (nothing when it failed); heard before the context tells the answer, and again after each
    // check the customer asks for.
    std::function<void(OutcomeResolution::Answer answer, const QVariant &loaded)> resolved = {};
};
