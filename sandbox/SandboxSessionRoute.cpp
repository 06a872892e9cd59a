/*
 * Wraps route handlers so that the bank's sessions check the request first, and the wrapped
 * handler runs only once a live session is found. The wrappers share ownership of the bank, so it
 * lives as long as they do.
 */
#include "sandbox/SandboxSessionRoute.h"

#include "sandbox/SandboxBank.h"

SandboxHandler SandboxSessionRoute::make(const std::shared_ptr<SandboxBank> &bank, Handler handler)
{
    return [bank, handler = std::move(handler)](const SandboxRequest &request) {
        return bank->sessions().authenticated(
            request, [&](const SandboxSession &session, const SandboxEnvelopeOptions &options) {
                return handler(request, session, options);
            });
    };
}

SandboxDeferredHandler SandboxSessionRoute::makeDeferred(const std::shared_ptr<SandboxBank> &bank,
                                                         DeferredHandler handler)
{
    return [bank, handler = std::move(handler)](const SandboxRequest &request, const SandboxReply &reply) {
        bool inSession = false;
        // authenticated() needs a response even though the handler replies by itself; the empty
        // one returned inside is discarded, and only a refusal is sent from here.
        SandboxResponse refused = bank->sessions().authenticated(
            request, [&](const SandboxSession &session, const SandboxEnvelopeOptions &options) {
                inSession = true;
                handler(request, session, options, reply);
                return SandboxResponse();
            });
        if (!inSession)
            reply(std::move(refused));
    };
}

SandboxPictureOwner SandboxSessionRoute::pictureOwner(const std::shared_ptr<SandboxBank> &bank)
{
    return [bank](const SandboxRequest &request) {
        // Looks the customer up without renewing the session.
        return bank->sessions().holder(request.query.value(QStringLiteral("token")));
    };
}
