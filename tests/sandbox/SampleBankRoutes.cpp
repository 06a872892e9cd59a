/*
 * Registers sample routes that put a sandbox bank behind a server: account lookup, debit, receipt,
 * access group choice, two kinds of paging and a refusal. Every handler passes through the bank's
 * session check, which supplies the session and the envelope options used to build the answer. The
 * small functions at the top turn data and pages into envelopes, so the paging routes share one
 * way of answering a page that does not exist.
 */
#include "SampleBankRoutes.h"

#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxPaging.h"
#include "sandbox/SandboxPdf.h"
#include "sandbox/SandboxServer.h"

namespace {

// Builds the same list on each call, I1, I2 and so on up to itemCount, so ids and order stay the
// same between page requests.
QJsonArray items()
{
    QJsonArray items;
    for (int i = 1; i <= SampleBankRoutes::itemCount; ++i)
        items.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("I%1").arg(i)}});
    return items;
}

QJsonObject pageJson(const SandboxPage &page)
{
    QJsonObject data{{QStringLiteral("items"), page.items}, {QStringLiteral("hasMore"), page.hasMore}};
    // The key is left out when there is no next cursor, instead of being sent empty.
    if (!page.nextCursor.isEmpty())
        data.insert(QStringLiteral("cursor"), page.nextCursor);
    return data;
}

SandboxResponse ok(const QJsonValue &data, const SandboxEnvelopeOptions &options)
{
    return SandboxResponse::envelope(QStringLiteral("ok"), QString(), data, options);
}

// An empty optional stands for a page that cannot be given and becomes an invalid-request answer;
// a page without items is still an ok one.
SandboxResponse paged(const std::optional<SandboxPage> &page, const SandboxEnvelopeOptions &options)
{
    if (!page)
        return SandboxResponse::invalidRequest(QStringLiteral("A página pedida não existe."), options);
    return ok(pageJson(*page), options);
}

} // namespace

// The bank is shared, so it lives at least as long as this object.
SampleBankRoutes::SampleBankRoutes(std::shared_ptr<SandboxBank> bank) : m_bank(std::move(bank)) {}

// The handlers capture this, so the object must outlive any request the server may still pass to
// them.
void SampleBankRoutes::registerRoutes(SandboxServer &server)
{
    server.addRoute("GET", QStringLiteral("samples/accounts/{accountId}"), [this](const SandboxRequest &request) {
        return m_bank->sessions().authenticated(
            request, [&](const SandboxSession &session, const SandboxEnvelopeOptions &options) {
                // The lookup takes the session as well as the id; a null result is answered as not
                // found.
                const SandboxAccount *account = m_bank->account(session, request.args.value(u"accountId"_qs));
                return account ? ok(account->toJson(), options) : SandboxResponse::notFound(options);
            });
    });
    server.addRoute("POST", QStringLiteral("samples/debit"), [this](const SandboxRequest &request) {
        return m_bank->sessions().authenticated(
            request, [&](const SandboxSession &session, const SandboxEnvelopeOptions &) {
                // The values are matched to the fields of SandboxDebit by position, so their order
                // must follow its declaration. Only the account and the amount come from the
                // request; the rest is fixed.
                const SandboxDebit debit{request.field(u"accountId"_qs),
                                         Decimal::fromString(request.field(u"amount"_qs)),
                                         QStringLiteral("TRANSFER"),
                                         QStringLiteral("TRANSFERS"),
                                         QStringLiteral("Transferência de teste"),
                                         QStringLiteral("Ana Cossa"),
                                         SandboxMove::Transfer,
                                         {}};
                // The bank carries out the debit and calls this function to word the answer. The
                // options come from that call, which is why the outer handler leaves its own
                // unnamed.
                return m_bank->debit(request, session, debit,
                                     [](const SandboxOperation &operation, const SandboxEnvelopeOptions &options) {
                                         const QJsonObject payment{
                                             {QStringLiteral("operationId"), operation.id},
                                             {QStringLiteral("amount"), SandboxLedger::amountText(operation.amount)},
                                         };
                                         return ok(QJsonObject{{QStringLiteral("payment"), payment}}, options);
                                     });
            });
    });
    server.addRoute("GET", QStringLiteral("samples/operations/{operationId}/receipt"),
                    [this](const SandboxRequest &request) {
                        return m_bank->sessions().authenticated(
                            request, [&](const SandboxSession &session, const SandboxEnvelopeOptions &options) {
                                const QString id = request.args.value(u"operationId"_qs);
                                // Searches only the operations of the session's access group, so
                                // an id from outside it ends in the not-found answer below.
                                for (const SandboxOperation &operation : m_bank->accessGroup(session)->operations) {
                                    if (operation.id == id)
                                        return SandboxResponse::pdf(SandboxPdf::receipt(operation));
                                }
                                return SandboxResponse::notFound(options);
                            });
                    });
    server.addRoute("POST", QStringLiteral("samples/accessGroup"), [this](const SandboxRequest &request) {
        return m_bank->sessions().authenticated(
            request, [&](const SandboxSession &session, const SandboxEnvelopeOptions &options) {
                // The empty braces make a null JSON value: success carries no data.
                return m_bank->selectAccessGroup(session, request.field(u"groupId"_qs))
                    ? ok({}, options)
                    : SandboxResponse::notFound(options);
            });
    });
    server.addRoute("GET", QStringLiteral("samples/items"), [this](const SandboxRequest &request) {
        return m_bank->sessions().authenticated(
            request, [&](const SandboxSession &, const SandboxEnvelopeOptions &options) {
                // The full list is passed in and the paging helper cuts out the page the request
                // asks for.
                return paged(SandboxPaging::byPageNumber(items(), request), options);
            });
    });
    server.addRoute("GET", QStringLiteral("samples/items/cursor"), [this](const SandboxRequest &request) {
        return m_bank->sessions().authenticated(
            request, [&](const SandboxSession &, const SandboxEnvelopeOptions &options) {
                // The result is optional: without a usable size, byCursor is not called and
                // paged() gets nullopt, which it answers as an invalid request.
                const auto size = SandboxPaging::queryNumber(request, u"pageSize"_qs, SandboxPaging::defaultPageSize);
                // Tells the cursor paging which field identifies an item, here the id such as I3.
                const auto idOf = [](const QJsonValue &item) { return item[QLatin1String("id")].toString(); };
                return paged(size ? SandboxPaging::byCursor(items(), request.query.value(u"cursor"_qs), *size, idOf)
                                  : std::nullopt,
                             options);
            });
    });
    server.addRoute("POST", QStringLiteral("samples/refusal"), [this](const SandboxRequest &request) {
        return m_bank->sessions().authenticated(
            request, [&](const SandboxSession &, const SandboxEnvelopeOptions &options) {
                // The business code is taken from the request, so the caller chooses which refusal
                // it gets; the status is 400 each time.
                return SandboxResponse::businessError(400, request.field(u"code"_qs),
                                                      QStringLiteral("Operação recusada."), options);
            });
    });
}
