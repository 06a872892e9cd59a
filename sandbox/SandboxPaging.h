#pragma once

#include <QJsonArray>
#include <QString>

#include <functional>
#include <optional>

// One page of a list.
struct SandboxPage
{
    QJsonArray items;
    bool hasMore = false;
    QString nextCursor; // by cursor: what the next page's call sends; empty on the last page
};

// The positions [first, end) of one page among a list's items.
struct SandboxRange
{
    qsizetype first = 0;
    qsizetype end = 0;
};

struct SandboxRequest;

// The two ways the bank's lists are paged. Both give null for a request out of bounds, which a route answers
// with 400 "invalid_request".
namespace SandboxPaging {

constexpr int defaultPageSize = 20;

// A whole-number query field; fallback when it is absent, null when it is not a whole number.
std::optional<int> queryNumber(const SandboxRequest &request, const QString &key, int fallback);
// By the query's "pageNumber" (from 1; absent: the first page) and "pageSize" (absent: defaultPageSize).
std::optional<SandboxPage> byPageNumber(const QJsonArray &items, const SandboxRequest &request);

// Page number counted from 1 and page size from 1 to SandboxLimits::maxPageSize. A page past the end is empty.
std::optional<SandboxPage> byNumber(const QJsonArray &items, int page, int pageSize);
// The items after the one whose cursor (cursorOf) is the one given; an empty cursor starts at the first
// item. An unknown cursor is refused.
std::optional<SandboxPage> byCursor(const QJsonArray &items, const QString &cursor, int pageSize,
                                    const std::function<QString(const QJsonValue &item)> &cursorOf);
// The same page's positions among count items, each one's cursor told by its position: a list long enough that
// writing every item out to page it would cost more than the page.
std::optional<SandboxRange> cursorRange(qsizetype count, const QString &cursor, int pageSize,
                                        const std::function<QString(qsizetype position)> &cursorAt);

} // namespace SandboxPaging
