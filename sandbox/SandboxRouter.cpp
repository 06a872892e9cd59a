#include "sandbox/SandboxRouter.h"

#include "sandbox/SandboxRequest.h"

#include <optional>

namespace {

bool isPlaceholder(const QString &segment)
{
    return segment.size() > 2 && segment.startsWith(u'{') && segment.endsWith(u'}');
}

// The placeholders captured when the segments fit the pattern.
std::optional<QHash<QString, QString>> capture(const QStringList &pattern, const QStringList &segments)
{
    if (pattern.size() != segments.size())
        return std::nullopt;
    QHash<QString, QString> args;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (isPlaceholder(pattern[i]))
            args.insert(pattern[i].mid(1, pattern[i].size() - 2), segments[i]);
        else if (pattern[i] != segments[i])
            return std::nullopt;
    }
    return args;
}

} // namespace

void SandboxRouter::add(const QByteArray &method, const QString &pattern, SandboxHandler handler)
{
    m_routes.append({method.toUpper(), pattern, pattern.split(u'/'), std::move(handler)});
}

const SandboxRouter::Route *SandboxRouter::match(SandboxRequest &request) const
{
    const Route *best = nullptr;
    QHash<QString, QString> bestArgs;
    for (const Route &route : m_routes) {
        if (route.method != request.method)
            continue;
        const auto args = capture(route.segments, request.segments);
        if (args && (!best || args->size() < bestArgs.size())) {
            best = &route;
            bestArgs = *args;
        }
    }
    request.args = bestArgs;
    return best;
}
