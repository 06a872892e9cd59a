/*
 * Serves an account's movements in pages and the detail of a single movement, reading the bank's
 * data without changing it. For a page, the query's filters first reduce the account's movements
 * to a list of positions, the cursor then selects a range of that list, and only that range
 * becomes JSON. The last row of a page supplies the cursor fields for the next call, so the text
 * that movementCursor builds must agree with what the rows carry. Unreadable filters and unknown
 * cursors are refused, not ignored.
 */
#include "sandbox/MovementRoutes.h"

#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxPaging.h"
#include "sandbox/SandboxServer.h"
#include "sandbox/SandboxSessionRoute.h"

#include <QJsonArray>

namespace {

// A date filter; null when present and unreadable.
std::optional<QDateTime> movementDateFilter(const SandboxRequest &request, const QString &key)
{
    // An invalid date stands for "no filter", which keeps it apart from null, the sign of an
    // unreadable one.
    if (!request.query.contains(key))
        return QDateTime();
    QDateTime date = QDateTime::fromString(request.query.value(key), QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"));
    if (!date.isValid())
        return std::nullopt;
    // The quoted 'Z' is matched as a plain letter, so the parsed date counts as local time. This
    // relabels it as UTC without moving the clock: 10:00 stays 10:00. Without it the limits would
    // shift by the machine's UTC offset.
    date.setTimeSpec(Qt::UTC);
    return date;
}

// An amount filter; null when present and unreadable.
std::optional<Decimal> amountFilter(const SandboxRequest &request, const QString &key)
{
    // NaN plays the part that the invalid date plays above: no filter was given.
    if (!request.query.contains(key))
        return Decimal::nan();
    const Decimal amount = Decimal::exactFromString(request.query.value(key));
    return amount.isNaN() ? std::nullopt : std::optional(amount);
}

// The positions of the movements that the filters keep; null when a filter cannot be read.
std::optional<QList<qsizetype>> filteredMovements(const SandboxAccount &account, const SandboxRequest &request)
{
    // The optional tells whether a filter could be read; the value inside tells whether there was
    // one. That is why the code tests !begin first and begin->isValid() later.
    const auto begin = movementDateFilter(request, QStringLiteral("beginDate"));
    const auto end = movementDateFilter(request, QStringLiteral("endDate"));
    const auto minimum = amountFilter(request, QStringLiteral("minValue"));
    const auto maximum = amountFilter(request, QStringLiteral("maxValue"));
    const auto direction = SandboxPaging::queryNumber(request, QStringLiteral("movementTransferType"), 0);
    if (!begin || !end || !minimum || !maximum || !direction || *direction < 0 || *direction > 2)
        return std::nullopt;
    QList<qsizetype> rows;
    for (qsizetype i = 0; i < account.movements.size(); ++i) {
        const SandboxMovement &movement = account.movements.at(i);
        // The amount limits apply to the size without its sign. A movement of -250 passes a
        // minimum of 100 and a maximum of 300.
        const Decimal size = movement.amount.abs();
        // All limits are inclusive. Direction 1 keeps only negative amounts, 2 only positive ones
        // and 0 both, so a movement of zero appears only under 0.
        if ((begin->isValid() && movement.date < *begin) || (end->isValid() && movement.date > *end)
            || (!minimum->isNaN() && size < *minimum) || (!maximum->isNaN() && size > *maximum)
            || (*direction == 1 && !movement.amount.isNegative())
            || (*direction == 2 && (movement.amount.isNegative() || movement.amount.isZero())))
            continue;
        rows.append(i);
    }
    return rows;
}

// The cursor a page's last row gives the next page's call: its "releaseDatePosition" and "orderNumberPosition".
QString movementCursor(const SandboxAccount &account, qsizetype index)
{
    // Must have the same form as the cursor that movements joins from the query, date then '|'
    // then order number, or no later page would be found.
    return SandboxLedger::dateText(account.movements.at(index).date) + u'|' + account.orderNumber(index);
}

// The detail document of a movement: one group of typed lines.
QJsonObject movementDetailDocument(const SandboxAccount &account, qsizetype index)
{
    const SandboxMovement &movement = account.movements.at(index);
    const QJsonObject row = account.movementJson(index);
    // The value's key depends on the line type: 0 uses lineValue, 2 lineDecimal, 4 lineDate and 6
    // lineNumber. A new line has to keep the pair together.
    const auto line = [](int type, const QString &label, const QString &key, const QString &value) {
        return QJsonObject{{QStringLiteral("lineType"), type}, {QStringLiteral("lineLabel"), label}, {key, value}};
    };
    // An amount line also carries the account's currency, which the plain helper has no place for.
    const auto money = [&](const QString &label, const Decimal &value) {
        QJsonObject object = line(2, label, QStringLiteral("lineDecimal"), SandboxLedger::amountText(value));
        object.insert(QStringLiteral("lineCurrency"), account.currency);
        return object;
    };
    const QJsonArray lines{
        line(0, QStringLiteral("Descrição"), QStringLiteral("lineValue"), movement.description),
        money(QStringLiteral("Montante"), movement.amount),
        line(4, QStringLiteral("Data"), QStringLiteral("lineDate"), SandboxLedger::dateText(movement.date)),
        line(6, QStringLiteral("Número de ordem"), QStringLiteral("lineNumber"),
             row[u"orderNumberPosition"].toString()),
        money(QStringLiteral("Saldo após o movimento"), movement.balance),
        line(0, QStringLiteral("Tipo"), QStringLiteral("lineValue"), row[u"type"].toString()),
    };
    const QJsonObject header{{QStringLiteral("id"), QStringLiteral("1")},
                             {QStringLiteral("label"), QStringLiteral("Movimento")},
                             {QStringLiteral("shouldDisplay"), true},
                             {QStringLiteral("default"), true}};
    return {{QStringLiteral("lineGroups"),
             QJsonArray{QJsonObject{{QStringLiteral("lineGroup"), header}, {QStringLiteral("lines"), lines}}}}};
}

} // namespace

MovementRoutes::MovementRoutes(std::shared_ptr<SandboxBank> bank) : m_bank(std::move(bank)) {}

void MovementRoutes::registerRoutes(SandboxServer &server)
{
    server.addRoute("GET", QStringLiteral("accounts/{accountId}/movements"),
                    SandboxSessionRoute::make(m_bank, std::bind_front(&MovementRoutes::movements, this)));

    server.addRoute("GET", QStringLiteral("accounts/{accountId}/movements/{movementId}/generic"),
                    SandboxSessionRoute::make(m_bank, std::bind_front(&MovementRoutes::movement, this)));
}

// The cursor is looked up among the filtered rows, so a client has to repeat the same filters on
// each page; a row that they leave out cannot serve as a cursor.
SandboxResponse MovementRoutes::movements(const SandboxRequest &request, const SandboxSession &session,
                                          const SandboxEnvelopeOptions &options)
{
    const SandboxAccount *account = m_bank->account(session, request.args.value(QStringLiteral("accountId")));
    if (!account)
        return SandboxResponse::notFound(options);
    const std::optional<QList<qsizetype>> rows = filteredMovements(*account, request);
    if (!rows)
        return SandboxResponse::invalidRequest(QStringLiteral("Filtro inválido."), options);
    const QString release = request.query.value(QStringLiteral("releaseDatePosition"));
    const QString order = request.query.value(QStringLiteral("orderNumberPosition"));
    // With both parts empty the cursor is empty and means the first page. If only one is given,
    // the joined text still contains the '|' and is looked up like any other.
    const QString cursor = release.isEmpty() && order.isEmpty() ? QString() : release + u'|' + order;
    const std::optional<SandboxRange> range =
        SandboxPaging::cursorRange(rows->size(), cursor, pageSize,
                                   [&](qsizetype position) { return movementCursor(*account, rows->at(position)); });
    if (!range)
        return SandboxResponse::invalidRequest(QStringLiteral("Posição desconhecida."), options);
    QJsonArray items;
    for (qsizetype position = range->first; position < range->end; ++position)
        items.append(account->movementJson(rows->at(position)));
    // range->end is one past the last row given: an end of 20 among 45 rows means more follow, an
    // end of 45 means none.
    QJsonObject data{{QStringLiteral("movements"), items}, {QStringLiteral("hasMore"), range->end < rows->size()}};
    // An empty page has no last row, so it carries no cursor fields.
    if (!items.isEmpty()) {
        const QJsonValue last = items.last();
        data.insert(QStringLiteral("releaseDatePosition"), last[u"releaseDatePosition"]);
        data.insert(QStringLiteral("orderNumberPosition"), last[u"orderNumberPosition"]);
    }
    return SandboxResponse::envelope(QStringLiteral("ok"), QString(), data, options);
}

SandboxResponse MovementRoutes::movement(const SandboxRequest &request, const SandboxSession &session,
                                         const SandboxEnvelopeOptions &options)
{
    const SandboxAccount *account = m_bank->account(session, request.args.value(QStringLiteral("accountId")));
    if (!account)
        return SandboxResponse::notFound(options);
    const QString movementId = request.args.value(QStringLiteral("movementId"));
    for (qsizetype i = 0; i < account->movements.size(); ++i) {
        if (account->movements.at(i).id != movementId)
            continue;
        const QString release = request.query.value(QStringLiteral("releaseDatePosition"));
        // The date is checked only when the call sends it. A date that differs from the movement's
        // ends the search and answers 404, as an unknown identifier does.
        if (request.query.contains(QStringLiteral("releaseDatePosition"))
            && release != SandboxLedger::dateText(account->movements.at(i).date))
            break;
        return SandboxResponse::envelope(QStringLiteral("ok"), QString(), movementDetailDocument(*account, i), options);
    }
    return SandboxResponse::notFound(options);
}
