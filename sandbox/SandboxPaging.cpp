/*
 * Cuts one page out of a list, by page number or by cursor, and gives null for a request out of
 * bounds. byPageNumber() reads the query and leaves the bounds to byNumber(), while byCursor()
 * leaves both the bounds and the search to cursorRange(). Both ways end in slice(), which copies
 * the items and tells whether more follow.
 */
#include "sandbox/SandboxPaging.h"

#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxRequest.h"

namespace {

SandboxPage slice(const QJsonArray &items, qsizetype start, int pageSize)
{
    SandboxPage page;
    // With 45 items, a start of 40 and a size of 20, the end is 45 and nothing more follows.
    const qsizetype end = qMin(items.size(), start + pageSize);
    for (qsizetype i = start; i < end; ++i)
        page.items.append(items.at(i));
    page.hasMore = end < items.size();
    return page;
}

} // namespace

std::optional<int> SandboxPaging::queryNumber(const SandboxRequest &request, const QString &key, int fallback)
{
    if (!request.query.contains(key))
        return fallback;
    bool valid = false;
    const int value = request.query.value(key).toInt(&valid);
    return valid ? std::optional(value) : std::nullopt;
}

std::optional<SandboxPage> SandboxPaging::byPageNumber(const QJsonArray &items, const SandboxRequest &request)
{
    const auto page = queryNumber(request, QStringLiteral("pageNumber"), 1);
    const auto size = queryNumber(request, QStringLiteral("pageSize"), defaultPageSize);
    return page && size ? byNumber(items, *page, *size) : std::nullopt;
}

std::optional<SandboxPage> SandboxPaging::byNumber(const QJsonArray &items, int page, int pageSize)
{
    if (page < 1 || pageSize < 1 || pageSize > SandboxLimits::maxPageSize)
        return std::nullopt;
    // The product is taken in qsizetype, as a large page number could overflow an int. The start
    // is held to the list's size, which makes a page past the end empty.
    return slice(items, qMin(items.size(), qsizetype(page - 1) * pageSize), pageSize);
}

std::optional<SandboxPage> SandboxPaging::byCursor(const QJsonArray &items, const QString &cursor, int pageSize,
                                                   const std::function<QString(const QJsonValue &item)> &cursorOf)
{
    const std::optional<SandboxRange> range =
        cursorRange(items.size(), cursor, pageSize, [&](qsizetype position) { return cursorOf(items.at(position)); });
    if (!range)
        return std::nullopt;
    SandboxPage page = slice(items, range->first, pageSize);
    // More items can only follow a page that has some, since sizes below 1 were refused, so last()
    // has an item to give.
    if (page.hasMore)
        page.nextCursor = cursorOf(page.items.last());
    return page;
}

std::optional<SandboxRange> SandboxPaging::cursorRange(qsizetype count, const QString &cursor, int pageSize,
                                                       const std::function<QString(qsizetype position)> &cursorAt)
{
    if (pageSize < 1 || pageSize > SandboxLimits::maxPageSize)
        return std::nullopt;
    qsizetype start = 0;
    if (!cursor.isEmpty()) {
        while (start < count && cursorAt(start) != cursor)
            ++start;
        if (start == count)
            return std::nullopt;
        // The page starts after the cursor's item. The last item's cursor therefore gives an empty
        // page, not a refusal.
        ++start;
    }
    return SandboxRange{start, qMin(count, start + pageSize)};
}
