/*
 * Lists a customer's statements as JSON and serves them, or an extract for a chosen period, as
 * PDFs. statements() gives out the holder identifiers and file names that statementFile() later
 * takes back, and both walk the customer's groups and accounts, so the two have to build the
 * identifier with the same externalId(). extract() looks instead in the group of the session
 * alone, and makes up a statement for the period asked, which the same PDF code then draws.
 */
#include "sandbox/StatementRoutes.h"

#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxPdf.h"
#include "sandbox/SandboxServer.h"
#include "sandbox/SandboxSessionRoute.h"

#include <QJsonArray>

namespace {

// A date field of the extract's query, as a day; fallback when absent, invalid when unreadable.
QDate day(const SandboxRequest &request, const QString &key, const QDate &fallback)
{
    // A key sent with an empty value does not fall back: it is parsed, fails and gives an invalid
    // date.
    if (!request.query.contains(key))
        return fallback;
    // The quoted "Z" is matched as a letter, so no time zone is applied and the day is the one
    // written. "2024-04-05T00:00:00.000Z" gives 5 April, while "2024-04-05" alone does not match
    // the format and gives an invalid date.
    return QDateTime::fromString(request.query.value(key), QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'")).date();
}

} // namespace

StatementRoutes::StatementRoutes(std::shared_ptr<SandboxBank> bank) : m_bank(std::move(bank)) {}

QString StatementRoutes::externalId(const SandboxAccessGroup &group)
{
    return QStringLiteral("CLI-") + group.id;
}

void StatementRoutes::registerRoutes(SandboxServer &server)
{
    // The handlers hold a bare pointer to this object, which has to live as long as the server can
    // call them.
    server.addRoute("GET", QStringLiteral("extracts"),
                    SandboxSessionRoute::make(m_bank, std::bind_front(&StatementRoutes::statements, this)));

    server.addRoute("GET", QStringLiteral("extracts/{externalId}/{fileName}"),
                    SandboxSessionRoute::make(m_bank, std::bind_front(&StatementRoutes::statementFile, this)));

    server.addRoute("GET", QStringLiteral("accounts/{accountNumber}/extract"),
                    SandboxSessionRoute::make(m_bank, std::bind_front(&StatementRoutes::extract, this)));
}

SandboxResponse StatementRoutes::statements(const SandboxRequest &, const SandboxSession &session,
                                            const SandboxEnvelopeOptions &options)
{
    QJsonArray holders;
    for (const SandboxAccessGroup *group : m_bank->ledger().groupsOf(session.username)) {
        QJsonArray extracts;
        for (const SandboxAccount &account : group->accounts) {
            for (const SandboxStatement &statement : account.statements) {
                // A statement counts as issued at 08:00 on the day after its period: one that ends
                // on 30 April is dated 1 May.
                const QDateTime emitted(statement.to.addDays(1), QTime(8, 0), Qt::UTC);
                extracts.append(QJsonObject{{QStringLiteral("fileName"), statement.fileName},
                                            {QStringLiteral("number"), statement.id},
                                            {QStringLiteral("emissionDate"), SandboxLedger::dateText(emitted)}});
            }
        }
        holders.append(
            QJsonObject{{QStringLiteral("externalId"), externalId(*group)}, {QStringLiteral("extracts"), extracts}});
    }
    return SandboxResponse::envelope(QStringLiteral("ok"), QString(),
                                     QJsonObject{{QStringLiteral("customerExtracts"), holders}}, options);
}

SandboxResponse StatementRoutes::statementFile(const SandboxRequest &request, const SandboxSession &session,
                                               const SandboxEnvelopeOptions &options)
{
    // The search stays within the customer's own groups, so another customer's statement gets the
    // same reply as one that does not exist.
    for (const SandboxAccessGroup *group : m_bank->ledger().groupsOf(session.username)) {
        if (externalId(*group) != request.args.value(QStringLiteral("externalId")))
            continue;
        for (const SandboxAccount &account : group->accounts) {
            for (const SandboxStatement &statement : account.statements) {
                if (statement.fileName == request.args.value(QStringLiteral("fileName")))
                    return SandboxResponse::pdf(SandboxPdf::statement(account, statement));
            }
        }
    }
    return SandboxResponse::notFound(options);
}

SandboxResponse StatementRoutes::extract(const SandboxRequest &request, const SandboxSession &session,
                                         const SandboxEnvelopeOptions &options)
{
    const QString number = request.args.value(QStringLiteral("accountNumber"));
    for (const SandboxAccount &account : m_bank->accessGroup(session)->accounts) {
        if (account.accountNumber != number)
            continue;
        const QDate today = m_bank->sessions().today();
        // The end comes first because the default start is counted from it: an end of 31 March
        // without a start gives the last day of February. An unreadable end makes that default
        // start invalid as well, and the check below refuses both. A period of a single day is
        // accepted.
        const QDate to = day(request, QStringLiteral("endDate"), today);
        const QDate from = day(request, QStringLiteral("beginDate"), to.addMonths(-1));
        if (!from.isValid() || !to.isValid() || from > to)
            return SandboxResponse::invalidRequest(QStringLiteral("Período inválido."), options);
        // An extract is made on asking: it has no file name of its own.
        const SandboxStatement extract{QStringLiteral("extract"), from, to, QString()};
        return SandboxResponse::pdf(SandboxPdf::statement(account, extract));
    }
    return SandboxResponse::notFound(options);
}
