/*
 * Answers calls for fixed demo data straight from JSON files. registerRoutes turns each row into a
 * server route, loading the row's file and listing its placeholders once, and SandboxSessionRoute
 * wraps the handler so that it receives a session. On a call, answer picks the customer's branch
 * of the file, follows the path's values down it and fills the texts. A new endpoint of this kind
 * needs a data file and a row, not a handler.
 */
#include "sandbox/DataFileRoutes.h"

#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxDemoData.h"
#include "sandbox/SandboxJson.h"
#include "sandbox/SandboxServer.h"
#include "sandbox/SandboxSessionRoute.h"

namespace {

// The key of what every customer without a key of their own sees.
const QString dataFileRoutesEveryCustomer = QStringLiteral("*");

} // namespace

// The rows are built on the first call and live until the program ends, so the returned reference
// stays valid.
const QList<DataFileRoute> &DataFileRoutes::table()
{
    // One line per endpoint: {method, path pattern, data file}.
    static const QList<DataFileRoute> rows{
        {"GET", QStringLiteral("cards/codes"), QStringLiteral("cards/codes.json")},
        {"GET", QStringLiteral("lirra/filesInfo"), QStringLiteral("cards/lirra-reasons.json")},
        {"GET", QStringLiteral("payments/emis/refills/entity/{entityId}"),
         QStringLiteral("payments/emis-refills.json")},
        {"GET", QStringLiteral("payments/emis/special/entity/{entityId}"),
         QStringLiteral("payments/emis-special-products.json")},
        {"GET", QStringLiteral("payments/emis/special/entity/{entityId}/product/{productId}"),
         QStringLiteral("payments/emis-special-values.json")},
        {"GET", QStringLiteral("payments/emis/vouchers/entity/{entityId}"),
         QStringLiteral("payments/emis-vouchers.json")},
        {"GET", QStringLiteral("payments/interbancos/recharge/entity/{operatorId}"),
         QStringLiteral("payments/recharges.json")},
        {"GET", QStringLiteral("payments/interbancos/multichoice/service/all"),
         QStringLiteral("payments/multichoice-providers.json")},
        {"GET", QStringLiteral("payments/interbancos/multichoice/service/{provider}"),
         QStringLiteral("payments/multichoice-packages.json")},
        {"GET", QStringLiteral("operations/status"), QStringLiteral("operations/status.json")},
        {"GET", QStringLiteral("transfers/categories"), QStringLiteral("transfers/categories.json")},
        {"GET", QStringLiteral("transfers/categories/{categoryId}/motives"), QStringLiteral("transfers/motives.json")},
        {"GET", QStringLiteral("terms/products"), QStringLiteral("deposits/products.json")},
        {"GET", QStringLiteral("checks/types"), QStringLiteral("exchange/checkTypes.json")},
        {"GET", QStringLiteral("conversations/types"), QStringLiteral("messages/conversation-types.json")},
        {"GET", QStringLiteral("alerts/alertTypes"), QStringLiteral("messages/alert-types.json")},
    };
    return rows;
}

DataFileRoutes::DataFileRoutes(std::shared_ptr<SandboxBank> bank, QString dataDirectory, QList<DataFileRoute> rows)
    : m_bank(std::move(bank)),
      m_dataDirectory(std::move(dataDirectory)),
      m_rows(std::move(rows))
{
}

void DataFileRoutes::registerRoutes(SandboxServer &server)
{
    for (const DataFileRoute &row : std::as_const(m_rows)) {
        const QJsonObject file = SandboxDemoData::readObject(m_dataDirectory, row.dataFile);
        const QStringList placeholders = SandboxRouter::placeholders(row.pathPattern);
        // bind_front copies the file and the placeholders into the handler, so a later change to
        // the file on disk is not seen. It keeps this as a bare pointer, so the object must
        // outlive the routes it registers.
        server.addRoute(
            row.method, row.pathPattern,
            SandboxSessionRoute::make(m_bank, std::bind_front(&DataFileRoutes::answer, this, file, placeholders)));
    }
}

SandboxResponse DataFileRoutes::answer(const QJsonObject &file, const QStringList &placeholders,
                                       const SandboxRequest &request, const SandboxSession &session,
                                       const SandboxEnvelopeOptions &options)
{
    // The choice is made once, for the whole file: a customer with a key of their own does not
    // fall back to "*" for an identifier missing under that key.
    QJsonValue payload = file.value(file.contains(session.username) ? session.username : dataFileRoutesEveryCustomer);
    // One level down per placeholder, in path order: for "transfers/categories/7/motives" the
    // payload is the entry "7" of the customer's object. A missing key, or a value that is not an
    // object, gives undefined, which the remaining steps keep.
    for (const QString &name : placeholders)
        payload = payload.toObject().value(request.args.value(name));
    // Only a missing entry is a 404; a null written in the file is still a payload.
    if (payload.isUndefined())
        return SandboxResponse::notFound(options);
    return SandboxResponse::envelope(QStringLiteral("ok"), QString(), SandboxJson::filled(payload, request.args),
                                     options);
}
