/*
 * Builds the JSON of pending operations and their signers, and sets it as the sandbox server's
 * answer. A test makes members, puts them in an operation's signature list and serves the
 * operations; the replies go out through setFault, also when they are successes. Serve them before
 * the screen asks for its list.
 */
#include "ApprovalsFixtures.h"

#include "sandbox/SandboxResponse.h"
#include "sandbox/SandboxServer.h"
#include "support/AppFixture.h"

QJsonObject ApprovalsFixtures::member(const QString &name, int weight, const QString &signDate, bool me)
{
    // The signing date is left out of the object when empty, rather than sent as an empty string.
    QJsonObject member{{QStringLiteral("name"), name}, {QStringLiteral("weight"), weight}, {QStringLiteral("me"), me}};
    if (!signDate.isEmpty())
        member.insert(QStringLiteral("signDate"), signDate);
    return member;
}

QJsonObject ApprovalsFixtures::operation(const QString &id, const QString &account, const QString &balance,
                                         const QString &amount, const QString &currency, const QJsonArray &signatures)
{
    // One account string fills the id, the number and the description, so "123" is described as
    // "Conta 123". The type and the creation date are the same for all operations made here.
    return {{QStringLiteral("id"), id},
            {QStringLiteral("amount"),
             QJsonObject{{QStringLiteral("amount"), amount}, {QStringLiteral("currency"), currency}}},
            {QStringLiteral("originAccountId"), account},
            {QStringLiteral("originAccountNumber"), account},
            {QStringLiteral("originAccountDescription"), QStringLiteral("Conta ") + account},
            {QStringLiteral("originAccountBalance"), balance},
            {QStringLiteral("operationTypeId"), QStringLiteral("12")},
            {QStringLiteral("typeDescription"), QStringLiteral("Transferência")},
            {QStringLiteral("createDate"), QStringLiteral("2024-05-10T07:45:00.000Z")},
            {QStringLiteral("signatureList"), signatures}};
}

void ApprovalsFixtures::servePending(AppFixture &app, const QJsonArray &operations)
{
    // An empty array still gives a successful reply, with an empty list in it.
    const SandboxResponse reply = SandboxResponse::envelope(
        QStringLiteral("ok"), QString(),
        QJsonObject{{QStringLiteral("defaultAccountWeight"), 50}, {QStringLiteral("list"), operations}});
    app.server().setFault("GET", QStringLiteral("operations/signed"),
                          {.status = reply.status, .contentType = reply.contentType, .body = reply.body});
}

void ApprovalsFixtures::failWith(AppFixture &app, const QByteArray &method, const QString &path, const QString &message)
{
    // The reply has status 500 and carries the message for the app to show.
    const SandboxResponse reply = SandboxResponse::failure(500, QStringLiteral("error"), message);
    app.server().setFault(method, path, {.status = reply.status, .contentType = reply.contentType, .body = reply.body});
}
