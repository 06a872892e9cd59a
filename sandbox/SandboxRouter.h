#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

struct SandboxRequest;
struct SandboxResponse;

using SandboxHandler = std::function<SandboxResponse(const SandboxRequest &)>;
// Answers a request, once, on the bank's thread.
using SandboxReply = std::function<void(SandboxResponse)>;
// A route that answers later, once work it waits for elsewhere is done (a password's digest).
using SandboxDeferredHandler = std::function<void(const SandboxRequest &, const SandboxReply &)>;
// Whose share of the picture readers a request's pictures take (the customer of its session), checked before any
// of them is read; empty when the request may have none read (it has no session), and its route answers it so.
using SandboxPictureOwner = std::function<QString(const SandboxRequest &)>;

// Finds the route of a request. A pattern is a path relative to the base path whose "{name}" segments
// each match one segment and capture it.
class SandboxRouter
{
public:
    struct Route
    {
        QByteArray method;
        QString pattern;
        QStringList segments;
        SandboxDeferredHandler handler; // a SandboxHandler answers at once
        // Set for a route that reads the pictures its requests' parts declare: they are read, off the bank's
        // thread, only for a request with an owner, before the handler runs; only those in the formats it
        // accepts ("png", "jpeg").
        SandboxPictureOwner pictureOwner;
        QByteArrayList pictureFormats;
    };

    // The names of the pattern's placeholders in path order: "accounts/{id}/movements/{movementId}" gives
    // "id", "movementId".
    static QStringList placeholders(const QString &pattern);

    void add(const QByteArray &method, const QString &pattern, SandboxHandler handler,
             SandboxPictureOwner pictureOwner = {}, QByteArrayList pictureFormats = {});
    void addDeferred(const QByteArray &method, const QString &pattern, SandboxDeferredHandler handler);

    // The route for the request's method and segments, preferring the one with the fewest placeholders
    // (then the first added); its placeholders go into request.args, and a placeholder's text that breaks the
    // rules of the body's texts (SandboxTextLimits) into request.bodyError, which refuses the request. Null when
    // no route fits.
    const Route *match(SandboxRequest &request) const;
    const QList<Route> &routes() const { return m_routes; }

private:
    QList<Route> m_routes;
};
