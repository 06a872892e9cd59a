#include "sandbox/SandboxPaging.h"

namespace {

SandboxPage slice(const QJsonArray &items, qsizetype start, int pageSize)
{
    SandboxPage page;
    const qsizetype end = qMin(items.size(), start + pageSize);
    for (qsizetype i = start; i < end; ++i)
        page.items.append(items.at(i));
    page.hasMore = end < items.size();
    return page;
}

} // namespace

std::optional<SandboxPage> SandboxPaging::byNumber(const QJsonArray &items, int page, int pageSize)
{
    if (page < 1 || pageSize < 1 || pageSize > maxPageSize)
        return std::nullopt;
    return slice(items, qMin(items.size(), qsizetype(page - 1) * pageSize), pageSize);
}

std::optional<SandboxPage> SandboxPaging::byCursor(const QJsonArray &items, const QString &cursor, int pageSize,
                                                   const std::function<QString(const QJsonValue &item)> &cursorOf)
{
    if (pageSize < 1 || pageSize > maxPageSize)
        return std::nullopt;
    qsizetype start = 0;
    if (!cursor.isEmpty()) {
        while (start < items.size() && cursorOf(items.at(start)) != cursor)
            ++start;
        if (start == items.size())
            return std::nullopt;
        ++start;
    }
    SandboxPage page = slice(items, start, pageSize);
    if (page.hasMore)
        page.nextCursor = cursorOf(page.items.last());
    return page;
}
