/*
 * Serves the operator tree with its logos and the payments already made: a search, single payments
 * and their receipts in PDF. Its session handlers read the payments from the access group of the
 * session, so a customer finds only what that group holds, and join each with its operator's node
 * from the catalogue. The flows that make new payments belong to m_flows, which shares the bank
 * and the catalogue and is registered on the same server at the end of registerRoutes.
 */
#include "sandbox/PaymentRoutes.h"

#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxPaging.h"
#include "sandbox/SandboxPaymentCatalogue.h"
#include "sandbox/SandboxPaymentHistory.h"
#include "sandbox/SandboxPdf.h"
#include "sandbox/SandboxPicture.h"
#include "sandbox/SandboxServer.h"
#include "sandbox/SandboxSessionRoute.h"

#include <QJsonArray>

namespace {

// A service date of the query, or null when it is given but not one.
std::optional<QDateTime> queryDate(const SandboxRequest &request, const QString &key, const QDateTime &fallback)
{
    // There are three outcomes: a missing key gives the fallback, a well-formed text its date, and
    // anything else nullopt, which search() turns into an invalid request.
    if (!request.query.contains(key))
        return fallback;
    QDateTime date = QDateTime::fromString(request.query.value(key), QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"));
    // The quoted 'Z' in the format is plain text to the parser, which therefore reads the time as
    // local. Setting the time spec relabels it without shifting the clock: 10:30:00.000Z stays
    // 10:30, now in UTC.
    date.setTimeSpec(Qt::UTC);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

// The payment of the group with the identifier; null when it has none.
const SandboxPayment *paymentOf(const SandboxAccessGroup &group, const std::function<bool(const SandboxPayment &)> &is)
{
    // The result points into the group's own payments, so it must not be kept beyond a change to
    // them.
    const auto found = std::find_if(group.payments.cbegin(), group.payments.cend(), is);
    return found == group.payments.cend() ? nullptr : &*found;
}

} // namespace

// m_flows is built from the members m_bank and m_catalogue, not from the parameter, which was
// already moved from. Both must therefore be declared ahead of m_flows in the class.
PaymentRoutes::PaymentRoutes(std::shared_ptr<SandboxBank> bank, const QString &dataDirectory)
    : m_bank(std::move(bank)),
      m_catalogue(std::make_shared<const SandboxPaymentCatalogue>(dataDirectory)),
      m_flows(m_bank, m_catalogue)
{
}

void PaymentRoutes::registerRoutes(SandboxServer &server)
{
    // The handlers read m_server when a request arrives, so the server must outlive them.
    m_server = &server;
    const auto within = [this](SandboxSessionRoute::Handler handler) {
        return SandboxSessionRoute::make(m_bank, std::move(handler));
    };
    const auto ok = &PaymentFlowRoutes::ok;

    server.addRoute("GET", QStringLiteral("payments/operators"),
                    within([this, ok](const SandboxRequest &, const SandboxSession &, const auto &options) {
                        return ok(m_catalogue->operators(PaymentFlowRoutes::logoBase(*m_server)), options);
                    }));
    server.addRoute("GET", QStringLiteral("payments/operators/{operatorId}"),
                    within([this, ok](const SandboxRequest &request, const SandboxSession &, const auto &options) {
                        const auto node = m_catalogue->operatorNode(request.args.value(u"operatorId"_qs),
                                                                    PaymentFlowRoutes::logoBase(*m_server));
                        // Groups of the tree are answered as well as single operators; only paying
                        // insists on an operator without children.
                        return node ? ok(*node, options) : SandboxResponse::notFound(options);
                    }));
    // Registered without the session wrapper, so a logo can be fetched without a session.
    server.addRoute("GET", QStringLiteral("payments/logos/{name}"), [](const SandboxRequest &request) {
        const QString name = request.args.value(u"name"_qs);
        if (!name.endsWith(u".png"))
            return SandboxResponse::notFound();
        // The last four characters are ".png", as tested above: "abc.png" becomes "abc". The
        // picture is made from that name, without asking the catalogue whether such an operator
        // exists.
        return SandboxResponse::image(SandboxPicture::png(QSize(96, 96), name.chopped(4)));
    });
    server.addRoute("GET", QStringLiteral("payments/search"),
                    within([this](const SandboxRequest &request, const SandboxSession &session, const auto &options) {
                        return search(request, session, options);
                    }));
    server.addRoute(
        "GET", QStringLiteral("payments/{paymentId}"),
        within([this, ok](const SandboxRequest &request, const SandboxSession &session, const auto &options) {
            const QString id = request.args.value(u"paymentId"_qs);
            SandboxAccessGroup &group = *m_bank->accessGroup(session);
            // Only this group's payments are searched, so another group's identifier is answered
            // with 404 like an unknown one.
            const SandboxPayment *payment = paymentOf(group, [&](const SandboxPayment &p) { return p.id == id; });
            if (!payment)
                return SandboxResponse::notFound(options);
            // An operator that the catalogue does not know leaves an empty node, and the payment
            // is still answered.
            const QJsonObject node =
                m_catalogue->operatorNode(payment->operatorId, PaymentFlowRoutes::logoBase(*m_server))
                    .value_or(QJsonObject());
            const SandboxAccount &account = *SandboxLedger::account(group, payment->accountId);
            return ok(SandboxPaymentHistory::result(*payment, account, node), options);
        }));
    server.addRoute(
        "GET", QStringLiteral("payments/{receiptId}/receipt"),
        within([this](const SandboxRequest &request, const SandboxSession &session, const auto &options) {
            const QString id = request.args.value(u"receiptId"_qs);
            // The path carries the receipt's identifier, not the payment's. hasReceipt comes
            // first, so a payment without a receipt is never compared.
            const SandboxPayment *payment = paymentOf(*m_bank->accessGroup(session), [&](const SandboxPayment &p) {
                return SandboxPaymentHistory::hasReceipt(p) && SandboxPaymentHistory::receiptId(p) == id;
            });
            if (!payment)
                return SandboxResponse::notFound(options);
            // The node serves only the text lines of the receipt, so no logo address is built for
            // it.
            const QJsonObject node = m_catalogue->operatorNode(payment->operatorId, QString()).value_or(QJsonObject());
            return SandboxResponse::pdf(SandboxPdf::document(QStringLiteral("Comprovativo de pagamento"),
                                                             SandboxPaymentHistory::receiptLines(*payment, node)));
        }));
    m_flows.registerRoutes(server);
}

SandboxResponse PaymentRoutes::search(const SandboxRequest &request, const SandboxSession &session,
                                      const SandboxEnvelopeOptions &options)
{
    // The fallback is an invalid QDateTime, which stands for no limit. It differs from nullopt,
    // which means that the query's date could not be read.
    const auto begin = queryDate(request, QStringLiteral("beginDate"), QDateTime());
    const auto end = queryDate(request, QStringLiteral("endDate"), QDateTime());
    if (!begin || !end)
        return SandboxResponse::invalidRequest(QStringLiteral("As datas têm de estar no formato do serviço."), options);
    // A filter missing from the query lets all payments through. One that is given must match
    // exactly, case included, even when its value is empty.
    const auto matches = [&](const QString &key, const QString &value) {
        return !request.query.contains(key) || request.query.value(key) == value;
    };
    // Without this key the text is empty, and since every description contains an empty text, the
    // test below then passes.
    const QString description = request.query.value(QStringLiteral("description"));
    SandboxAccessGroup &group = *m_bank->accessGroup(session);
    const QString logoBase = PaymentFlowRoutes::logoBase(*m_server);
    QJsonArray items;
    for (const SandboxPayment &payment : std::as_const(group.payments)) {
        // A payment has to pass all the filters. Both dates are inclusive: one made exactly at
        // "beginDate" or "endDate" stays in the result.
        if (!matches(QStringLiteral("channelId"), payment.channelId)
            || !matches(QStringLiteral("status"), payment.status)
            || !payment.description.contains(description, Qt::CaseInsensitive)
            || (begin->isValid() && payment.date < *begin) || (end->isValid() && payment.date > *end))
            continue;
        const QJsonObject node = m_catalogue->operatorNode(payment.operatorId, logoBase).value_or(QJsonObject());
        items.append(SandboxPaymentHistory::item(payment, *SandboxLedger::account(group, payment.accountId), node));
    }
    // Paging comes after filtering, so page numbers and "hasMore" refer to the matches and not to
    // all the group's payments.
    const std::optional<SandboxPage> page = SandboxPaging::byPageNumber(items, request);
    if (!page)
        return SandboxResponse::invalidRequest(QStringLiteral("A página pedida não é válida."), options);
    return SandboxResponse::envelope(
        QStringLiteral("ok"), QString(),
        QJsonObject{{QStringLiteral("payments"), page->items}, {QStringLiteral("hasMore"), page->hasMore}}, options);
}
