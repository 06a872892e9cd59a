#pragma once

#include "sandbox/SandboxRouter.h"
#include "sandbox/SandboxSessions.h"

#include <functional>

class SandboxBank;

// A route that answers only within a session: the handler gets the session and its reply options, and a
// request without a live session gets the sessions' 401 instead.
namespace SandboxSessionRoute {

using Handler =
    std::function<SandboxResponse(const SandboxRequest &, const SandboxSession &, const SandboxEnvelopeOptions &)>;

using DeferredHandler = std::function<void(const SandboxRequest &, const SandboxSession &,
                                           const SandboxEnvelopeOptions &, const SandboxReply &)>;

SandboxHandler make(const std::shared_ptr<SandboxBank> &bank, Handler handler);
// The same for a handler that answers later, through the reply it is given.
SandboxDeferredHandler makeDeferred(const std::shared_ptr<SandboxBank> &bank, DeferredHandler handler);
// For a route that reads pictures: they take the share of the customer whose live session the request is in, and
// a request without one has none read.
SandboxPictureOwner pictureOwner(const std::shared_ptr<SandboxBank> &bank);

} // namespace SandboxSessionRoute
