/*
 * Registers a GET route with a fixed pong and an echo route that hands the request's body fields
 * back, so a test can see what arrived.
 */
#include "support/PingRoutes.h"

#include "sandbox/SandboxServer.h"

void PingRoutes::registerRoutes(SandboxServer &server)
{
    server.addRoute("GET", QStringLiteral("ping"), [](const SandboxRequest &) {
        return SandboxResponse::envelope(QStringLiteral("ok"), QString(),
                                         QJsonObject{{QStringLiteral("pong"), QStringLiteral("1")}});
    });
    // Answers with the body's fields, whether sent as a form or as JSON.
    for (const QByteArray &method : {QByteArray("POST"), QByteArray("PUT"), QByteArray("DELETE")}) {
        // The handlers capture nothing, so they keep working whether or not this object still
        // exists.
        server.addRoute(method, QStringLiteral("echo"), [](const SandboxRequest &request) {
            return SandboxResponse::envelope(QStringLiteral("ok"), QString(), request.bodyFields());
        });
    }
}
