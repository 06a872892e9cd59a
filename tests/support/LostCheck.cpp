/*
 * Sets a 500 fault for GETs of a path, and for a single failure replaces it with an empty fault
 * once a matching request has been reported.
 */
#include "support/LostCheck.h"

#include "sandbox/SandboxServer.h"
#include "support/AppFixture.h"

#include <memory>

void LostCheck::failNextRead(AppFixture &app, const QString &path)
{
    failEveryRead(app, path);
    SandboxServer &server = app.server();
    // Shared with the lambda because connect() returns the connection after the lambda is built,
    // and the lambda needs it to disconnect itself.
    auto received = std::make_shared<QMetaObject::Connection>();
    *received = QObject::connect(&server, &SandboxServer::requestReceived, &server,
                                 [&server, path, received](const SandboxRequest &request) {
                                     if (request.method != "GET" || request.path != path)
                                         return;
                                     server.setFault("GET", path, {});
                                     QObject::disconnect(*received);
                                 });
}

void LostCheck::failEveryRead(AppFixture &app, const QString &path)
{
    app.server().setFault("GET", path, {.status = 500});
}
