/*
 * Turns a customer's executed operations into named favourites and renames them. The list itself,
 * its size limit and its addresses are handled by the base class, which the constructor sets up
 * with a descriptor; add and edit reach the list through records(). A favourite stores a JSON view
 * of the operation made when it is added, so listing it needs no further search of the ledger.
 * Both methods finish all their checks before they change anything.
 */
#include "sandbox/FavoriteRoutes.h"

#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxLimits.h"

#include <QJsonArray>

namespace {

// The operation as a favourite shows it.
QJsonObject operationView(const SandboxOperation &operation)
{
    // A single flag picks both the id and the name of the type, which keeps them paired. Whatever
    // is not TRANSFER is shown as a payment. The channel below is fixed and does not depend on the
    // operation.
    const bool transfer = operation.typeId == u"TRANSFER";
    return {
        {QStringLiteral("id"), operation.id},
        {QStringLiteral("description"), operation.description},
        {QStringLiteral("startDate"), SandboxLedger::dateText(operation.date)},
        {QStringLiteral("operationType"),
         QJsonObject{
             {QStringLiteral("id"), transfer ? QStringLiteral("1") : QStringLiteral("2")},
             {QStringLiteral("name"), transfer ? QStringLiteral("Transferência") : QStringLiteral("Pagamento")}}},
        {QStringLiteral("channel"),
         QJsonObject{{QStringLiteral("id"), QStringLiteral("2")},
                     {QStringLiteral("name"), QStringLiteral("MOBILE")},
                     {QStringLiteral("description"), QStringLiteral("Aplicação móvel")},
                     {QStringLiteral("active"), true}}},
        {QStringLiteral("parameters"),
         QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("originAccount")},
                                {QStringLiteral("value"), operation.accountId}},
                    QJsonObject{{QStringLiteral("name"), QStringLiteral("amount")},
                                {QStringLiteral("value"), SandboxLedger::amountText(operation.amount)}}}},
    };
}

} // namespace

// The records entry is a pointer to a member of SandboxTransfers, which is how the shared base
// learns which list to work on. Designated initialisers must follow the order in which the fields
// are declared.
FavoriteRoutes::FavoriteRoutes(std::shared_ptr<SandboxBank> bank)
    : SandboxCustomerListRoutes(std::move(bank),
                                {.records = &SandboxTransfers::favorites,
                                 .address = QStringLiteral("favorites"),
                                 .editAddress = QStringLiteral("favorites"),
                                 .limit = SandboxLimits::maxFavorites,
                                 .plural = QStringLiteral("favoritos"),
                                 .removed = QStringLiteral("Favorito eliminado.")})
{
}

SandboxResponse FavoriteRoutes::add(const SandboxRequest &request, const SandboxSession &session,
                                    const SandboxEnvelopeOptions &options)
{
    const QString operationId = request.field(QStringLiteral("operationId"));
    // Trimmed before the test, so an alias of blanks counts as empty and a stored one has no
    // spaces around it.
    const QString alias = request.field(QStringLiteral("alias")).trimmed();
    if (alias.isEmpty())
        return SandboxResponse::invalidRequest(QStringLiteral("O favorito precisa de um nome."), options);
    const SandboxOperation *operation = nullptr;
    // Searches all the customer's access groups, not just the one of the session. The loops run to
    // the end, so if an id occurred twice the last match would win; an id found in none of the
    // groups leaves the pointer null and ends in not found.
    for (const SandboxAccessGroup *group : m_bank->ledger().groupsOf(session.username)) {
        for (const SandboxOperation &executed : group->operations) {
            if (executed.id == operationId)
                operation = &executed;
        }
    }
    if (!operation)
        return SandboxResponse::notFound(options);
    // Comes before the check for a full list, so repeating a favourite is reported as a duplicate
    // even when no room is left.
    if (m_bank->transfers().isFavorite(session.username, operationId))
        return SandboxResponse::businessError(400, QStringLiteral("already_favorite"),
                                              QStringLiteral("Esta operação já está nos favoritos."), options);
    if (auto full = refusalWhenFull(session, options))
        return *full;
    const QDateTime now = m_bank->sessions().now().toUTC();
    const SandboxCustomer *customer = m_bank->customer(session.username);
    // The values are positional and must keep the order SandboxFavorite expects. Both times come
    // from the same clock reading, so they start out equal, and the id is drawn only once no
    // refusal can follow.
    const SandboxFavorite favorite{m_bank->ledger().newId(QStringLiteral("F")),
                                   alias,
                                   request.field(QStringLiteral("orderNumber")),
                                   customer->record.value(u"customer").toObject().value(u"id").toString(),
                                   now,
                                   now,
                                   operationView(*operation)};
    records().of(session.username).append(favorite);
    return SandboxResponse::success(QStringLiteral("Favorito adicionado."), favorite.toJson(), options);
}

SandboxResponse FavoriteRoutes::edit(const SandboxRequest &request, const SandboxSession &session,
                                     const SandboxEnvelopeOptions &options)
{
    // Searches under the session's user name only, so the id of another customer's favourite is
    // answered as not found.
    SandboxFavorite *favorite = records().find(session.username, request.field(QStringLiteral("id")));
    if (!favorite)
        return SandboxResponse::notFound(options);
    const QString alias = request.field(QStringLiteral("alias")).trimmed();
    if (alias.isEmpty())
        return SandboxResponse::invalidRequest(QStringLiteral("O favorito precisa de um nome."), options);
    // Changed through the pointer that find() returned, so nothing is appended. Only the alias and
    // the update time change, and a refused alias leaves both as they were.
    favorite->alias = alias;
    favorite->updateDate = m_bank->sessions().now().toUTC();
    return SandboxResponse::success(QStringLiteral("Favorito alterado."), favorite->toJson(), options);
}
