/*
 * Finds the route for a request by comparing path segments one by one. Both kinds of handler are
 * stored in the deferred form, so whoever runs a route needs only one way to call it. match writes
 * its captures, and a possible refusal, into the request; its caller therefore has to look at
 * bodyError as well as at the returned route.
 */
#include "sandbox/SandboxRouter.h"

#include "sandbox/SandboxRequest.h"
#include "sandbox/SandboxResponse.h"
#include "sandbox/SandboxTextLimits.h"

#include <optional>

namespace {

// The name of a "{name}" segment; empty for a literal one.
QString placeholderName(const QString &segment)
{
    // A name needs at least one character, so "{}" counts as literal text; "{id}" has size 4 and
    // gives the 2 characters from position 1, "id".
    const bool placeholder = segment.size() > 2 && segment.startsWith(u'{') && segment.endsWith(u'}');
    return placeholder ? segment.mid(1, segment.size() - 2) : QString();
}

// The placeholders captured when the segments fit the pattern.
std::optional<QHash<QString, QString>> capture(const QStringList &pattern, const QStringList &segments)
{
    // Empty segments count too: "accounts/" splits into two and does not fit the pattern
    // "accounts".
    if (pattern.size() != segments.size())
        return std::nullopt;
    QHash<QString, QString> args;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // A placeholder takes whatever stands in its place, even an empty segment; a literal must
        // be equal, case included.
        if (const QString name = placeholderName(pattern[i]); !name.isEmpty())
            args.insert(name, segments[i]);
        else if (pattern[i] != segments[i])
            return std::nullopt;
    }
    return args;
}

} // namespace

QStringList SandboxRouter::placeholders(const QString &pattern)
{
    QStringList names;
    for (const QString &segment : pattern.split(u'/')) {
        if (const QString name = placeholderName(segment); !name.isEmpty())
            names.append(name);
    }
    return names;
}

void SandboxRouter::add(const QByteArray &method, const QString &pattern, SandboxHandler handler,
                        SandboxPictureOwner pictureOwner, QByteArrayList pictureFormats)
{
    SandboxDeferredHandler atOnce = [handler = std::move(handler)](const SandboxRequest &request,
                                                                   const SandboxReply &reply) {
        reply(handler(request));
    };
    // The method is put in upper case here because match compares it exactly.
    m_routes.append({method.toUpper(), pattern, pattern.split(u'/'), std::move(atOnce), std::move(pictureOwner),
                     std::move(pictureFormats)});
}

void SandboxRouter::addDeferred(const QByteArray &method, const QString &pattern, SandboxDeferredHandler handler)
{
    m_routes.append({method.toUpper(), pattern, pattern.split(u'/'), std::move(handler), {}, {}});
}

const SandboxRouter::Route *SandboxRouter::match(SandboxRequest &request) const
{
    const Route *best = nullptr;
    QHash<QString, QString> bestArgs;
    for (const Route &route : m_routes) {
        if (route.method != request.method)
            continue;
        const auto args = capture(route.segments, request.segments);
        // The strict comparison keeps the earlier route on a tie. For "accounts/list", the pattern
        // "accounts/list" with 0 captures beats "accounts/{id}" with 1, whichever was added first.
        if (args && (!best || args->size() < bestArgs.size())) {
            best = &route;
            bestArgs = *args;
        }
    }
    request.args = bestArgs;
    // What a route keeps of its path's segments obeys the rules of the body's texts.
    if (request.bodyError.isEmpty())
        request.bodyError = SandboxTextLimits::problem(request.args);
    // This points into m_routes, so it holds only until another route is added.
    return best;
}
