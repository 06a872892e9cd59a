/*
 * Answers the sandbox's payment requests: checks of a reference, card or document before paying,
 * and the payments themselves. addRoute wraps a member function in the session route, so that a
 * handler receives the request with its session and envelope options. A pay handler finds its item
 * in the catalogue, refuses what it cannot find and describes the rest as an Order; pay() then
 * compares the order's flow with the chosen operator's and hands both to m_payer. The check routes
 * ask the same m_payer what was paid, so a payment shows in later checks. registerRoutes has to
 * run first, because it sets m_server.
 */
#include "sandbox/PaymentFlowRoutes.h"

#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxPaymentCatalogue.h"
#include "sandbox/SandboxServer.h"
#include "sandbox/SandboxSessionRoute.h"

#include <QJsonArray>

#include <functional>

namespace {

// The payee of every INSS contribution.
const QString inssEntity = QStringLiteral("INSS");

// A catalogue's amount, a text such as "900.00".
Decimal amountOf(const QJsonObject &item, QStringView key)
{
    // toString() gives an empty text when the key is missing or holds a JSON number, so the data
    // must write its amounts as strings.
    return Decimal::exactFromString(item.value(key).toString());
}

SandboxResponse invalidReference(const QString &message, const SandboxEnvelopeOptions &options)
{
    return SandboxResponse::businessError(400, QStringLiteral("invalid_reference"), message, options);
}

// A bill the entity did not issue.
SandboxResponse unknownReference(const SandboxEnvelopeOptions &options)
{
    return invalidReference(QStringLiteral("A referência não existe para esta entidade."), options);
}

// The value of the path's placeholder.
QString pathArgument(const SandboxRequest &request, QStringView name)
{
    // The name must be the one between the braces of the route's pattern: the Interbancos routes
    // say "entityId", the EMIS routes "entity".
    return request.args.value(name.toString());
}

// The price of a catalogue item of type "FIXED"; NaN for one whose amount the customer chooses ("FREE").
Decimal fixedPrice(const QJsonObject &item, QStringView key)
{
    // A missing type, or one other than exactly "FIXED", also counts as a chosen amount.
    return item.value(u"type").toString() == u"FIXED" ? amountOf(item, key) : Decimal::nan();
}

} // namespace

// The bank is copied into m_bank and moved only into m_payer, the last member to be initialized.
// Members are initialized in the order the class declares them, so declaring m_payer ahead of
// m_bank would leave m_bank empty.
PaymentFlowRoutes::PaymentFlowRoutes(std::shared_ptr<SandboxBank> bank,
                                     std::shared_ptr<const SandboxPaymentCatalogue> catalogue)
    : m_bank(bank),
      m_catalogue(std::move(catalogue)),
      m_payer(std::move(bank))
{
}

// The path is appended without a slash of its own, so the base URL has to end in one. The result
// has no slash at its end.
QString PaymentFlowRoutes::logoBase(const SandboxServer &server)
{
    return server.baseUrl().toString() + QStringLiteral("payments/logos");
}

SandboxResponse PaymentFlowRoutes::ok(const QJsonValue &data, const SandboxEnvelopeOptions &options)
{
    return SandboxResponse::envelope(QStringLiteral("ok"), QString(), data, options);
}

// bind_front ties the member function to this object by a raw pointer, so the object must live as
// long as the server can call its routes.
void PaymentFlowRoutes::addRoute(const QByteArray &method, const QString &pattern, Handler handler)
{
    m_server->addRoute(method, pattern, SandboxSessionRoute::make(m_bank, std::bind_front(handler, this)));
}

void PaymentFlowRoutes::registerRoutes(SandboxServer &server)
{
    // Set before the first addRoute, which goes through m_server. pay() needs the pointer again at
    // request time for the logo addresses, so the server has to outlive these handlers.
    m_server = &server;
    // Interbancos
    addRoute("POST", QStringLiteral("payments/interbancos/references/{referenceId}/entity/{entityId}/pay"),
             &PaymentFlowRoutes::payInterbancosReference);
    addRoute("POST", QStringLiteral("payments/interbancos/recharge/{rechargeId}/entity/{entityId}/pay"),
             &PaymentFlowRoutes::payInterbancosRecharge);
    addRoute("GET",
             QStringLiteral("payments/interbancos/multichoice/validateClient/{clientNumber}/businessId/{businessUnit}"),
             &PaymentFlowRoutes::validateMultichoiceClient);
    addRoute("POST", QStringLiteral("payments/interbancos/multichoice/{packageId}/entity/{entityId}/pay"),
             &PaymentFlowRoutes::payMultichoicePackage);
    // SYSAPP
    addRoute("GET", QStringLiteral("payments/sysapp/jue/validate/{referenceId}"), &PaymentFlowRoutes::validateJue);
    // The JUE and INSS payments carry their reference in the body ("referenciaJUE", "referencia"),
    // while their checks take it from the path.
    addRoute("POST", QStringLiteral("payments/sysapp/jue/pay"), &PaymentFlowRoutes::payJue);
    addRoute("GET", QStringLiteral("payments/sysapp/jue/listPayedReferences"), &PaymentFlowRoutes::paidJueReferences);
    addRoute("GET", QStringLiteral("payments/sysapp/inss/validate/{referenceId}"), &PaymentFlowRoutes::validateInss);
    addRoute("POST", QStringLiteral("payments/sysapp/inss/pay"), &PaymentFlowRoutes::payInss);
    // EMIS
    addRoute("POST", QStringLiteral("payments/emis/reference/{reference}/entity/{entity}/pay"),
             &PaymentFlowRoutes::payEmisReference);
    addRoute("POST", QStringLiteral("payments/emis/refills/entity/{entity}/code/{productCode}/pay"),
             &PaymentFlowRoutes::payEmisRefill);
    // Three codes are needed because the values are listed per entity and product: a value code
    // alone does not identify an item.
    addRoute("POST", QStringLiteral("payments/emis/special/entity/{entity}/product/{productCode}/code/{valueCode}/pay"),
             &PaymentFlowRoutes::payEmisSpecial);
    addRoute("POST", QStringLiteral("payments/emis/vouchers/entity/{entity}/code/{voucherCode}/pay"),
             &PaymentFlowRoutes::payEmisVoucher);
    // MinFin
    addRoute("GET", QStringLiteral("payments/minfin/dli/{dli}"), &PaymentFlowRoutes::dliDocument);
    addRoute("POST", QStringLiteral("payments/minfin/dli/{dli}/pay"), &PaymentFlowRoutes::payDli);
}

SandboxResponse PaymentFlowRoutes::payInterbancosReference(const SandboxRequest &request, const SandboxSession &session,
                                                           const SandboxEnvelopeOptions &options)
{
    const QString entity = pathArgument(request, u"entityId");
    const QString reference = pathArgument(request, u"referenceId");
    // The entry only has to exist here; its content is not read. No price is put into the order
    // below, unlike the EMIS reference, whose entry carries an amount.
    if (m_catalogue->lookup(u"references"_qs, {u"interbancos"_qs, entity, reference}).isUndefined())
        return unknownReference(options);
    // A bill the entity issued: paid once.
    return pay(request, session, options,
               {.flow = u"interbancos_reference"_qs,
                .accountField = u"originAccount"_qs,
                .entity = entity,
                .reference = reference,
                .isPaid = [this, entity, reference] { return m_payer.paid(entity, reference, nullptr); }});
}

SandboxResponse PaymentFlowRoutes::payInterbancosRecharge(const SandboxRequest &request, const SandboxSession &session,
                                                          const SandboxEnvelopeOptions &options)
{
    const QString entity = pathArgument(request, u"entityId");
    const QString recharge = pathArgument(request, u"rechargeId");
    // The recharge is searched within the path's entity, so a voucher listed under another entity
    // is not found.
    const auto voucher = SandboxPaymentCatalogue::find(
        m_catalogue->lookup(u"recharges"_qs, {entity, u"vouchersList"_qs}), u"reference"_qs, recharge);
    if (!voucher)
        return SandboxResponse::notFound(options);
    // Without an isPaid check the same recharge can be bought again; the price comes from the
    // catalogue, not from the request.
    return pay(request, session, options,
               {.flow = u"interbancos_recharge"_qs,
                .accountField = u"originAccount"_qs,
                .entity = entity,
                .reference = recharge,
                .price = amountOf(*voucher, u"amount")});
}

SandboxResponse PaymentFlowRoutes::validateMultichoiceClient(const SandboxRequest &request, const SandboxSession &,
                                                             const SandboxEnvelopeOptions &options)
{
    // A unit that is unknown or has no list yields an empty array, so the answer is "validClient"
    // false and not an error. The comparison is by JSON type too: a card stored as a number would
    // not match the text from the path.
    const QJsonArray cards =
        m_catalogue->lookup(u"references"_qs, {u"multichoiceCards"_qs, pathArgument(request, u"businessUnit")})
            .toArray();
    return ok(QJsonObject{{u"validClient"_qs, cards.contains(pathArgument(request, u"clientNumber"))}}, options);
}

SandboxResponse PaymentFlowRoutes::payMultichoicePackage(const SandboxRequest &request, const SandboxSession &session,
                                                         const SandboxEnvelopeOptions &options)
{
    // The unit comes from the body, the package and the entity from the path. All three have to
    // agree before anything is paid.
    const QString unit = request.field(u"multichoiceBusinessUnit"_qs);
    const auto package =
        SandboxPaymentCatalogue::find(m_catalogue->lookup(u"multichoice-packages"_qs, {unit, u"packagesList"_qs}),
                                      u"loadAmountReference"_qs, pathArgument(request, u"packageId"));
    // The package names the entity that bills it. Without this comparison a package could be paid
    // to whichever entity the path names.
    if (!package || package->value(u"servicesPaymentEntity") != pathArgument(request, u"entityId"))
        return SandboxResponse::notFound(options);
    // The card is looked up again because validateMultichoiceClient keeps no result, and a client
    // may pay without having called it.
    const QJsonArray cards = m_catalogue->lookup(u"references"_qs, {u"multichoiceCards"_qs, unit}).toArray();
    const QString card = request.field(u"multichoiceCustomerNumber"_qs);
    if (!cards.contains(card))
        return SandboxResponse::businessError(400, QStringLiteral("invalid_client"),
                                              QStringLiteral("O número do cartão não é válido."), options);
    // The order's reference is the customer's card, not the package: the package only sets the
    // price.
    return pay(request, session, options,
               {.flow = u"interbancos_multichoice"_qs,
                .accountField = u"originAccount"_qs,
                .entity = pathArgument(request, u"entityId"),
                .reference = card,
                .price = amountOf(*package, u"loadAmount")});
}

SandboxResponse PaymentFlowRoutes::validateJue(const SandboxRequest &request, const SandboxSession &,
                                               const SandboxEnvelopeOptions &options)
{
    const QString reference = pathArgument(request, u"referenceId");
    const QJsonValue check = m_catalogue->lookup(u"references"_qs, {u"jue"_qs, reference});
    if (!check.isObject())
        return SandboxResponse::notFound(options);
    // toObject() gives a separate object, so the changes below affect this answer and leave the
    // catalogue as loaded.
    QJsonObject answer = check.toObject();
    // A paid reference cannot be paid again: the check says so before the pay route refuses it.
    if (juePaid(reference, nullptr)) {
        // Both fields change together. An entry with "valid" true that was paid since the start is
        // answered with "valid" false and "PaymentRegistered", just as one registered as paid in
        // the data.
        answer.insert(u"valid"_qs, false);
        answer.insert(u"descricaoStatusPagamento"_qs, u"PaymentRegistered"_qs);
    }
    return ok(answer, options);
}

SandboxResponse PaymentFlowRoutes::payJue(const SandboxRequest &request, const SandboxSession &session,
                                          const SandboxEnvelopeOptions &options)
{
    const QString reference = request.field(u"referenciaJUE"_qs);
    // An unknown reference becomes an empty object whose "valid" reads as false, so it gets the
    // same 400 as an invalid one, where validateJue answers 404.
    const QJsonObject check = m_catalogue->lookup(u"references"_qs, {u"jue"_qs, reference}).toObject();
    if (!check.value(u"valid").toBool())
        return invalidReference(QStringLiteral("A referência JUE não é válida."), options);
    // The catalogue's "valid" does not change when a reference is paid, so isPaid is what stops a
    // second payment. Payee and price come from the catalogue entry, not from the request.
    return pay(request, session, options,
               {.flow = u"sa_jue_reference"_qs,
                .accountField = u"accountId"_qs,
                .entity = check.value(u"entidadeReferencia").toString(),
                .reference = reference,
                .price = amountOf(check, u"valorReferencia"),
                .isPaid = [this, reference] { return juePaid(reference, nullptr); }});
}

SandboxResponse PaymentFlowRoutes::paidJueReferences(const SandboxRequest &, const SandboxSession &session,
                                                     const SandboxEnvelopeOptions &options)
{
    QJsonArray references;
    // The lookup stops one level higher than in the other JUE handlers and so returns the whole
    // object, keyed by reference.
    const QJsonObject known = m_catalogue->lookup(u"references"_qs, {u"jue"_qs}).toObject();
    for (auto it = known.begin(); it != known.end(); ++it) {
        // The session's group narrows only the payments made since the start. References the data
        // already marks as paid are listed for every group, because juePaid tests that mark
        // without looking at the group.
        if (juePaid(it.key(), m_bank->accessGroup(session)))
            references.append(QJsonObject{{u"referencia"_qs, it.key()},
                                          {u"valor"_qs, it->toObject().value(u"valorReferencia")},
                                          {u"moeda"_qs, it->toObject().value(u"moedaReferencia")}});
    }
    return ok(QJsonObject{{u"references"_qs, references}}, options);
}

// Returns either the catalogue entry or a finished refusal, so that validateInss and payInss turn
// down the same references with the same answers. Whether the contribution was paid is left to the
// callers, since each refuses that in its own way.
std::variant<QJsonObject, SandboxResponse> PaymentFlowRoutes::checkInss(const QString &reference,
                                                                        const SandboxEnvelopeOptions &options) const
{
    const QJsonValue check = m_catalogue->lookup(u"references"_qs, {u"inss"_qs, reference});
    if (!check.isObject())
        return unknownReference(options);
    // The refusal's text comes from the data, so each invalid reference can carry its own reason.
    if (!check.toObject().value(u"valid").toBool())
        return invalidReference(check.toObject().value(u"message").toString(), options);
    return check.toObject();
}

SandboxResponse PaymentFlowRoutes::validateInss(const SandboxRequest &request, const SandboxSession &,
                                                const SandboxEnvelopeOptions &options)
{
    const QString reference = pathArgument(request, u"referenceId");
    const auto check = checkInss(reference, options);
    // get_if returns null when the variant holds the entry, which makes the later
    // std::get<QJsonObject> certain to succeed.
    if (const auto *refused = std::get_if<SandboxResponse>(&check))
        return *refused;
    // Asked with the null group: a contribution paid by another customer is refused here too.
    if (m_payer.paid(inssEntity, reference, nullptr))
        return invalidReference(QStringLiteral("A contribuição desta referência já foi paga."), options);
    return ok(QJsonObject{{u"referencia"_qs, reference},
                          {u"valid"_qs, true},
                          {u"valorContribuicao"_qs, std::get<QJsonObject>(check).value(u"valorContribuicao")}},
              options);
}

SandboxResponse PaymentFlowRoutes::payInss(const SandboxRequest &request, const SandboxSession &session,
                                           const SandboxEnvelopeOptions &options)
{
    // The reference goes through checkInss again, because a payment can arrive without a check
    // before it.
    const QString reference = request.field(u"referencia"_qs);
    const auto check = checkInss(reference, options);
    if (const auto *refused = std::get_if<SandboxResponse>(&check))
        return *refused;
    // A contribution is owed once, at the amount due.
    return pay(request, session, options,
               {.flow = u"sa_inss_reference"_qs,
                .accountField = u"accountId"_qs,
                .entity = inssEntity,
                .reference = reference,
                .price = amountOf(std::get<QJsonObject>(check), u"valorContribuicao"),
                .isPaid = [this, reference] { return m_payer.paid(inssEntity, reference, nullptr); }});
}

SandboxResponse PaymentFlowRoutes::payEmisReference(const SandboxRequest &request, const SandboxSession &session,
                                                    const SandboxEnvelopeOptions &options)
{
    const QString entity = pathArgument(request, u"entity");
    // The entity is tested on its own first, to tell two failures apart: an unknown entity is 404,
    // an unknown reference of a known entity is 400 "invalid_reference".
    if (!m_catalogue->isEmisEntity(entity))
        return SandboxResponse::notFound(options);
    const QString reference = pathArgument(request, u"reference");
    const QJsonValue bill = m_catalogue->lookup(u"references"_qs, {u"emis"_qs, entity, reference});
    // The entry must be an object, since the price is read from its "amount".
    if (!bill.isObject())
        return unknownReference(options);
    // A bill the entity issued: paid once, at its amount.
    return pay(request, session, options,
               {.flow = u"emis_service"_qs,
                .accountField = u"originAccount"_qs,
                .entity = entity,
                .reference = reference,
                .price = amountOf(bill.toObject(), u"amount"),
                .isPaid = [this, entity, reference] { return m_payer.paid(entity, reference, nullptr); }});
}

SandboxResponse PaymentFlowRoutes::payEmisRefill(const SandboxRequest &request, const SandboxSession &session,
                                                 const SandboxEnvelopeOptions &options)
{
    const QString entity = pathArgument(request, u"entity");
    // The entity's object holds the items in "refillDetails" and, beside them, the bounds that
    // apply to the whole list. Both are therefore passed on: the refill for its price, the object
    // for its limits.
    const QJsonObject refills = m_catalogue->lookup(u"emis-refills"_qs, {entity}).toObject();
    const auto refill = SandboxPaymentCatalogue::find(refills.value(u"refillDetails"), u"code"_qs,
                                                      pathArgument(request, u"productCode"));
    if (!refill)
        return SandboxResponse::notFound(options);
    return payEmisListed(request, session, options, u"emis_refill"_qs, entity, {{u"refill"_qs, *refill}}, *refill,
                         refills);
}

SandboxResponse PaymentFlowRoutes::payEmisSpecial(const SandboxRequest &request, const SandboxSession &session,
                                                  const SandboxEnvelopeOptions &options)
{
    const QString entity = pathArgument(request, u"entity");
    const QString productCode = pathArgument(request, u"productCode");
    // The product is looked up to prove that it exists and to go into the payment's details. Price
    // and bounds come from the value and its list.
    const auto product = SandboxPaymentCatalogue::find(m_catalogue->lookup(u"emis-special-products"_qs, {entity}),
                                                       u"code"_qs, productCode);
    const QJsonObject values = m_catalogue->lookup(u"emis-special-values"_qs, {entity, productCode}).toObject();
    const auto value =
        SandboxPaymentCatalogue::find(values.value(u"productDetails"), u"code"_qs, pathArgument(request, u"valueCode"));
    // Both are required: a value list without its product, or a product without the requested
    // value, is 404.
    if (!product || !value)
        return SandboxResponse::notFound(options);
    return payEmisListed(request, session, options, u"emis_special_service"_qs, entity,
                         {{u"product"_qs, *product}, {u"productDetail"_qs, *value}}, *value, values);
}

// For an item of type "FIXED" with the amount "900.00" the price is 900.00. For one of type "FREE"
// the price is NaN, and the list's "minAmount" and "maxAmount" bound what the customer enters. The
// bounds are filled in for both kinds.
SandboxResponse PaymentFlowRoutes::payEmisListed(const SandboxRequest &request, const SandboxSession &session,
                                                 const SandboxEnvelopeOptions &options, const QString &flow,
                                                 const QString &entity, const QJsonObject &details,
                                                 const QJsonObject &listed, const QJsonObject &list)
{
    return pay(request, session, options,
               {.flow = flow,
                .accountField = u"originAccount"_qs,
                .entity = entity,
                .reference = request.field(u"reference"_qs),
                .details = details,
                .price = fixedPrice(listed, u"amount"),
                .minimum = amountOf(list, u"minAmount"),
                .maximum = amountOf(list, u"maxAmount")});
}

SandboxResponse PaymentFlowRoutes::payEmisVoucher(const SandboxRequest &request, const SandboxSession &session,
                                                  const SandboxEnvelopeOptions &options)
{
    const QString entity = pathArgument(request, u"entity");
    // A voucher's price is read directly from "amount"; unlike refills and special values, its
    // type is not consulted.
    const auto voucher = SandboxPaymentCatalogue::find(m_catalogue->lookup(u"emis-vouchers"_qs, {entity}), u"code"_qs,
                                                       pathArgument(request, u"voucherCode"));
    if (!voucher)
        return SandboxResponse::notFound(options);
    return pay(request, session, options,
               {.flow = u"emis_voucher"_qs,
                .accountField = u"originAccount"_qs,
                .entity = entity,
                .reference = voucher->value(u"code").toString(),
                .details = {{u"voucher"_qs, *voucher}},
                .price = amountOf(*voucher, u"amount")});
}

SandboxResponse PaymentFlowRoutes::dliDocument(const SandboxRequest &request, const SandboxSession &,
                                               const SandboxEnvelopeOptions &options)
{
    const QString dli = pathArgument(request, u"dli");
    const QJsonValue document = m_catalogue->lookup(u"minfin-documents"_qs, {dli});
    if (!document.isObject())
        return SandboxResponse::notFound(options);
    QJsonObject answer = document.toObject();
    // What is owed: nothing once paid.
    const bool isPaid = m_payer.paid(u"MINFIN"_qs, dli, nullptr);
    // Only the answer's amount changes. The catalogue keeps the original, which payDli goes on
    // using as the price.
    if (isPaid)
        answer.insert(u"amount"_qs, SandboxLedger::amountText(Decimal()));
    answer.insert(u"paid"_qs, isPaid);
    return ok(answer, options);
}

SandboxResponse PaymentFlowRoutes::payDli(const SandboxRequest &request, const SandboxSession &session,
                                          const SandboxEnvelopeOptions &options)
{
    const QString dli = pathArgument(request, u"dli");
    const QJsonValue document = m_catalogue->lookup(u"minfin-documents"_qs, {dli});
    if (!document.isObject())
        return SandboxResponse::notFound(options);
    // The entity "MINFIN" must stay the text that dliDocument asks about, or a paid document would
    // still be shown as owed. A second payment is held back by isPaid alone, since the price read
    // here is not reduced to zero.
    return pay(request, session, options,
               {.flow = u"minfin"_qs,
                .accountField = u"originAccount"_qs,
                .entity = u"MINFIN"_qs,
                .reference = dli,
                .details = {{u"dliInformation"_qs, document}},
                .price = amountOf(document.toObject(), u"amount"),
                .isPaid = [this, dli] { return m_payer.paid(u"MINFIN"_qs, dli, nullptr); }});
}

// Last step of every pay handler, after the item itself was accepted. It settles only the
// operator; the payment as such is m_payer's work.
SandboxResponse PaymentFlowRoutes::pay(const SandboxRequest &request, const SandboxSession &session,
                                       const SandboxEnvelopeOptions &options, const Order &order)
{
    const std::optional<QJsonObject> node =
        m_catalogue->operatorNode(request.field(u"operatorId"_qs), logoBase(*m_server));
    // A node with "children" is a group in the operator tree and not something that can be paid,
    // so it is refused like an unknown identifier.
    if (!node || node->contains(u"children"))
        return SandboxResponse::invalidRequest(QStringLiteral("O operador de pagamento não existe."), options);
    // Keeps an operator to its own route: one whose flow is "emis_voucher" cannot be named in a
    // request that pays a "minfin" order.
    if (node->value(u"flow").toString() != order.flow)
        return SandboxResponse::invalidRequest(QStringLiteral("O operador de pagamento não faz este pagamento."),
                                               options);
    return m_payer.pay(request, session, options, order, *node);
}

// A null group means paid by anyone; otherwise only that group's payments count. The data's own
// mark is tested first and holds for either.
bool PaymentFlowRoutes::juePaid(const QString &reference, const SandboxAccessGroup *group) const
{
    const QJsonObject check = m_catalogue->lookup(u"references"_qs, {u"jue"_qs, reference}).toObject();
    // The payee is taken from the entry's "entidadeReferencia", the same field payJue puts into
    // its order, so that both speak of the same payment.
    return check.value(u"descricaoStatusPagamento").toString() == u"PaymentRegistered"
        || m_payer.paid(check.value(u"entidadeReferencia").toString(), reference, group);
}
