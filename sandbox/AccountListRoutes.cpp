/*
 * Lists the accounts of a session's access group and lets the customer rename them, hide them or
 * ask for their details to be sent. Each route is wrapped by SandboxSessionRoute, which hands the
 * handler the session. The handlers read and write the bank's own account objects, so a rename or
 * a visibility change shows in the lists that follow. The account types are read once at
 * construction and filtered with the same type list as the accounts, which keeps the two parts of
 * a reply in step.
 */
#include "sandbox/AccountListRoutes.h"

#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxServer.h"
#include "sandbox/SandboxSessionRoute.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <functional>

namespace {

// The account record of the lists: the ledger's, with the type under the account's own spelling of the key,
// its product fields and its visibility.
QJsonObject listed(const SandboxAccount &account)
{
    QJsonObject record = account.toJson();
    // Removal comes before insertion because typeKey may itself be "accountType": in the other
    // order the value just inserted would be lost.
    record.remove(QStringLiteral("accountType"));
    record.insert(account.typeKey, account.accountType);
    // A product field replaces a ledger field with the same key.
    for (auto it = account.listing.begin(); it != account.listing.end(); ++it)
        record.insert(it.key(), it.value());
    // Inserted last, so that the account's current visibility wins over a "visible" among the
    // product fields.
    record.insert(QStringLiteral("visible"), account.visible);
    return record;
}

// The account types a filter keeps; empty for a filter the bank does not know.
QStringList typesOf(const SandboxRequest &request)
{
    // An absent filter keeps all three types, while one that is present but unknown ends in the
    // empty list, which list() turns into a refusal.
    if (!request.query.contains(QStringLiteral("filter")))
        return {QStringLiteral("DO"), QStringLiteral("DP"), QStringLiteral("CRR")};
    const QString filter = request.query.value(QStringLiteral("filter"));
    if (filter == u"assets")
        return {QStringLiteral("DO"), QStringLiteral("DP")};
    if (filter == u"liabilities")
        return {QStringLiteral("CRR")};
    return {};
}

// The values of a list field, sent as "key[]" pairs or as "key" pairs.
QStringList listField(const SandboxRequest &request, const QString &key)
{
    // Both spellings may be mixed, and the order and repeats are kept: filterTypes[]=DO with
    // filterTypes=DP gives DO, DP.
    QStringList values;
    for (const auto &[name, value] : request.query.pairs) {
        if (name == key || name == key + QStringLiteral("[]"))
            values.append(value);
    }
    return values;
}

} // namespace

AccountListRoutes::AccountListRoutes(std::shared_ptr<SandboxBank> bank, const QString &dataDirectory)
    : m_bank(std::move(bank))
{
    // A file that cannot be opened or parsed leaves m_types empty: the accounts are still listed,
    // but with no account types beside them.
    QFile file(QDir(dataDirectory).filePath(QStringLiteral("accounts/types.json")));
    if (file.open(QIODevice::ReadOnly))
        m_types = QJsonDocument::fromJson(file.readAll()).array();
}

void AccountListRoutes::registerRoutes(SandboxServer &server)
{
    // The two lists share one handler; the name bound here is the key its accounts are put under.
    server.addRoute("GET", QStringLiteral("accounts"),
                    SandboxSessionRoute::make(
                        m_bank, std::bind_front(&AccountListRoutes::list, this, QStringLiteral("bankAccountView"))));
    server.addRoute("GET", QStringLiteral("accounts/balances"),
                    SandboxSessionRoute::make(
                        m_bank, std::bind_front(&AccountListRoutes::list, this, QStringLiteral("balanceViews"))));

    server.addRoute("PUT", QStringLiteral("accounts/{accountId}"),
                    SandboxSessionRoute::make(m_bank, std::bind_front(&AccountListRoutes::rename, this)));
    server.addRoute("PUT", QStringLiteral("accounts/visible"),
                    SandboxSessionRoute::make(m_bank, std::bind_front(&AccountListRoutes::saveVisibility, this)));
    registerSendInfo(server, QStringLiteral("email"), QStringLiteral("email"));
    registerSendInfo(server, QStringLiteral("sms"), QStringLiteral("phoneNumber"));
}

SandboxResponse AccountListRoutes::list(const QString &accountsKey, const SandboxRequest &request,
                                        const SandboxSession &session, const SandboxEnvelopeOptions &options)
{
    QStringList types = typesOf(request);
    // Checked before "filterTypes" narrows the list, since an empty list means an unknown filter
    // only at this point.
    if (types.isEmpty())
        return SandboxResponse::invalidRequest(QStringLiteral("Filtro desconhecido."), options);
    // This can only take types away. "assets" with filterTypes=CRR leaves none, and the reply is
    // then a success with two empty arrays, not a refusal.
    if (const QStringList only = listField(request, QStringLiteral("filterTypes")); !only.isEmpty())
        types.removeIf([&](const QString &type) { return !only.contains(type); });
    const bool showAll = request.query.value(QStringLiteral("showAll")) == u"true";
    QJsonArray accounts;
    for (const SandboxAccount &account : m_bank->accessGroup(session)->accounts) {
        if (types.contains(account.accountType) && (account.visible || showAll))
            accounts.append(listed(account));
    }
    QJsonArray accountTypes;
    // A type is reported when the filters keep it, even if none of the accounts listed has it.
    for (const QJsonValue &type : std::as_const(m_types)) {
        if (types.contains(type[u"id"].toString()))
            accountTypes.append(type);
    }
    const QJsonObject data{{QStringLiteral("bankAccountTypeView"), accountTypes}, {accountsKey, accounts}};
    return SandboxResponse::envelope(QStringLiteral("ok"), QString(), data, options);
}

SandboxResponse AccountListRoutes::rename(const SandboxRequest &request, const SandboxSession &session,
                                          const SandboxEnvelopeOptions &options)
{
    SandboxAccount *account = m_bank->account(session, request.args.value(QStringLiteral("accountId")));
    if (!account)
        return SandboxResponse::notFound(options);
    // A missing description, one that is not text and one of blanks alone all become empty here
    // and are refused, so the old name stays.
    const QString description = request.json.value(QStringLiteral("description")).toString().trimmed();
    if (description.isEmpty())
        return SandboxResponse::invalidRequest(QStringLiteral("Indique o nome da conta."), options);
    // The pointer leads to the bank's account, not to a copy, so this assignment is what keeps the
    // new name.
    account->description = description;
    return SandboxResponse::envelope(QStringLiteral("ok"), QString(), listed(*account), options);
}

SandboxResponse AccountListRoutes::saveVisibility(const SandboxRequest &request, const SandboxSession &session,
                                                  const SandboxEnvelopeOptions &options)
{
    const QJsonValue list = request.json.value(QStringLiteral("accountVisibility"));
    if (!list.isArray() || list.toArray().isEmpty())
        return SandboxResponse::invalidRequest(QStringLiteral("Indique as contas e se ficam visíveis."), options);
    // Every entry checked before any is kept, so that a refusal changes nothing.
    QList<QPair<SandboxAccount *, bool>> changes;
    // An account named twice is entered twice, and its last entry wins because the changes are
    // applied in order: true then false leaves it hidden.
    for (const QJsonValue &entry : list.toArray()) {
        const QJsonValue id = entry[QLatin1String("id")];
        const QJsonValue visible = entry[QLatin1String("visible")];
        if (!id.isString() || !visible.isBool())
            return SandboxResponse::invalidRequest(
                QStringLiteral("Cada conta precisa do seu identificador e de visible verdadeiro ou falso."), options);
        // The lookup goes through the session, so an account outside the customer's access group
        // refuses the whole list.
        SandboxAccount *account = m_bank->account(session, id.toString());
        if (!account)
            return SandboxResponse::notFound(options);
        changes.append({account, visible.toBool()});
    }
    for (const auto &[account, visible] : std::as_const(changes))
        account->visible = visible;
    return SandboxResponse::envelope(QStringLiteral("ok"), QStringLiteral("Preferências guardadas."), {}, options);
}

SandboxResponse AccountListRoutes::sendInfo(const QString &field, const SandboxRequest &request,
                                            const SandboxSession &session, const SandboxEnvelopeOptions &options)
{
    // The account is looked up just to prove that the session may name it; nothing of it is used
    // or changed, and the reply merely repeats the destination.
    if (!m_bank->account(session, request.args.value(QStringLiteral("accountId"))))
        return SandboxResponse::notFound(options);
    const QString to = request.json.value(field).toString();
    if (to.isEmpty())
        return SandboxResponse::invalidRequest(QStringLiteral("Indique para onde enviar os dados da conta."), options);
    return SandboxResponse::envelope(QStringLiteral("ok"), QStringLiteral("Dados da conta enviados para %1.").arg(to),
                                     QJsonObject{{QStringLiteral("sent"), true}}, options);
}

void AccountListRoutes::registerSendInfo(SandboxServer &server, const QString &channel, const QString &field)
{
    // The field name is bound ahead of the request, so one handler serves both channels and
    // differs only in where it reads the destination.
    server.addRoute("POST", QStringLiteral("accounts/{accountId}/sendinfo/") + channel,
                    SandboxSessionRoute::make(m_bank, std::bind_front(&AccountListRoutes::sendInfo, this, field)));
}
