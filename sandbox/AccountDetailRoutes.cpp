/*
 * Answers one account's detail by filling a layout template with the account's ledger record. The
 * layouts are loaded once at construction, while the record is taken anew for each request, so a
 * balance changed in the bank shows in the next reply. The session limits which account the bank
 * finds, and a miss ends in the not found reply.
 */
#include "sandbox/AccountDetailRoutes.h"

#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxDemoData.h"
#include "sandbox/SandboxJson.h"
#include "sandbox/SandboxServer.h"
#include "sandbox/SandboxSessionRoute.h"

AccountDetailRoutes::AccountDetailRoutes(std::shared_ptr<SandboxBank> bank, const QString &dataDirectory)
    : m_bank(std::move(bank)),
      m_layouts(SandboxDemoData::readObject(dataDirectory, QStringLiteral("accounts/generic.json")))
{
}

void AccountDetailRoutes::registerRoutes(SandboxServer &server)
{
    server.addRoute("GET", QStringLiteral("accounts/{accountId}/generic"),
                    SandboxSessionRoute::make(m_bank, std::bind_front(&AccountDetailRoutes::detail, this)));
}

SandboxResponse AccountDetailRoutes::detail(const SandboxRequest &request, const SandboxSession &session,
                                            const SandboxEnvelopeOptions &options)
{
    const SandboxAccount *account = m_bank->account(session, request.args.value(QStringLiteral("accountId")));
    if (!account)
        return SandboxResponse::notFound(options);
    const QJsonObject record = account->toJson();
    QHash<QString, QString> values;
    for (auto it = record.constBegin(); it != record.constEnd(); ++it) {
        // Text fields alone can fill a layout; numbers, booleans and nested objects are passed
        // over.
        if (it.value().isString())
            values.insert(it.key(), it.value().toString());
    }
    const QJsonValue layout = m_layouts.value(m_layouts.contains(account->id) ? account->id : QStringLiteral("*"));
    return SandboxResponse::envelope(QStringLiteral("ok"), QString(), SandboxJson::filled(layout, values), options);
}
