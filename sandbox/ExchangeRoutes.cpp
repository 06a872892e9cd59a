/*
 * Serves currency exchange, branch and cheque-book calls, each wrapped by SandboxSessionRoute so
 * that a handler receives a session along with the request. A handler checks its input step by
 * step and returns at the first problem, so the order of the checks decides which message a
 * request with several mistakes gets. Rates, cheque types and branches come from members set up in
 * the constructor, and the const handlers leave them unchanged. The bank is consulted here only to
 * find the account of a cheque order; the two order calls answer with a confirmation text and
 * debit nothing.
 */
#include "sandbox/ExchangeRoutes.h"

#include "sandbox/SandboxAmounts.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxDemoData.h"
#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxPaging.h"
#include "sandbox/SandboxServer.h"
#include "sandbox/SandboxSessionRoute.h"

namespace {

// One rounding mode for conversions and commission alike, so that a half cent goes the same way in
// each: 0.125 becomes 0.13.
constexpr auto halfUp = Decimal::Rounding::HalfUp;

// One leg of a simulation: the value at the rate, exactly and to the cent.
QJsonObject leg(const QString &type, const Decimal &value, const QString &rate)
{
    // The intermediate value keeps the product before it is cut to cents, and only the converted
    // value is rounded. 33.33 at a rate of 1.0855 gives 36.179715 as intermediate value and 36.18
    // as converted value.
    const Decimal exact = value.multiply(Decimal::fromString(rate), halfUp);
    return {{QStringLiteral("exchangeType"), type},
            {QStringLiteral("finalExchange"), rate},
            {QStringLiteral("intermediateValue"), exact.toString()},
            {QStringLiteral("convertedValue"), SandboxLedger::amountText(exact.rounded(2, halfUp))}};
}

} // namespace

// The cheque types are read once, here, so a later change to the JSON file shows only in a newly
// built object.
ExchangeRoutes::ExchangeRoutes(std::shared_ptr<SandboxBank> bank, const QString &dataDirectory)
    : m_bank(std::move(bank)),
      m_rates(dataDirectory),
      m_chequeTypes(SandboxDemoData::readObject(dataDirectory, QStringLiteral("exchange/checkTypes.json"))),
      m_branches(dataDirectory)
{
}

void ExchangeRoutes::registerRoutes(SandboxServer &server)
{
    // Every path goes through this helper, which ties the handler to the bank's sessions. The
    // handlers capture this, so the object has to outlive the routes it adds to the server.
    const auto route = [&](const QByteArray &method, const QString &path, SandboxSessionRoute::Handler handler) {
        server.addRoute(method, path, SandboxSessionRoute::make(m_bank, std::move(handler)));
    };
    route("GET", QStringLiteral("exchange/table"),
          [this](const SandboxRequest &request, const SandboxSession &, const Options &options) {
              return table(request, options);
          });
    route("GET", QStringLiteral("exchange/validate"),
          [this](const SandboxRequest &request, const SandboxSession &, const Options &options) {
              return simulation(request, options);
          });
    route("POST", QStringLiteral("exchange/request"),
          [this](const SandboxRequest &request, const SandboxSession &, const Options &options) {
              return currencyRequest(request, options);
          });
    route("GET", QStringLiteral("branches"),
          [this](const SandboxRequest &request, const SandboxSession &, const Options &options) {
              return branchList(request, options);
          });
    // Both cheque-book paths run the same checks and differ only in their field names. chequeOrder
    // reads the names by position: account, type, branch, quantity. A list in another order would
    // make it look up the wrong fields.
    route("POST", QStringLiteral("checks/issue/sendmail"),
          [this](const SandboxRequest &request, const SandboxSession &session, const Options &options) {
              return chequeOrder(request, session, options,
                                 {QStringLiteral("account"), QStringLiteral("chequeType"), QStringLiteral("branch"),
                                  QStringLiteral("quantity")});
          });
    route("POST", QStringLiteral("checks/issue"),
          [this](const SandboxRequest &request, const SandboxSession &session, const Options &options) {
              return chequeOrder(request, session, options,
                                 {QStringLiteral("accountId"), QStringLiteral("checkType"),
                                  QStringLiteral("branchCode"), QStringLiteral("quantity")});
          });
}

SandboxResponse ExchangeRoutes::table(const SandboxRequest &request, const Options &options) const
{
    const QJsonObject table = m_rates.table(request.query.value(QStringLiteral("currency")));
    if (table.isEmpty())
        return SandboxResponse::invalidRequest(QStringLiteral("Moeda desconhecida."), options);
    // The date is optional and only checked: the table above was already chosen by currency alone.
    // If the parameter is present it must match the whole pattern, with the literal T and Z and
    // the milliseconds, so an empty value or a time without its fraction is refused.
    const QString date = QStringLiteral("quotationDate");
    if (request.query.contains(date)
        && !QDateTime::fromString(request.query.value(date), QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'")).isValid())
        return SandboxResponse::invalidRequest(QStringLiteral("Data de cotação inválida."), options);
    return SandboxResponse::envelope(QStringLiteral("ok"), QString(), table, options);
}

// The customer buys the destination currency with the origin one at the values the exchange-rate table lists
// for it, banknotes as well: the customer is shown one rate and pays that. The commission is on the banknotes
// bought.
SandboxResponse ExchangeRoutes::simulation(const SandboxRequest &request, const Options &options) const
{
    const QString origin = request.query.value(QStringLiteral("currencyOrigin"));
    const QString destination = request.query.value(QStringLiteral("currencyDestination"));
    const QJsonObject currency = m_rates.row(origin, destination, QStringLiteral("1"));
    const QString valueText = request.query.value(QStringLiteral("value"));
    if (currency.isEmpty())
        return SandboxResponse::invalidRequest(QStringLiteral("Moeda desconhecida."), options);
    if (const QString problem = SandboxAmounts::problem(valueText); !problem.isEmpty())
        return SandboxResponse::invalidRequest(problem, options);
    // Dereferenced below without a test of its own, which relies on problem() having just accepted
    // the same text. Keep the two in this order.
    const std::optional<Decimal> value = SandboxAmounts::parse(valueText);
    const QString sellValue = currency.value(u"sellValue").toString();
    const QString buyValue = currency.value(u"buyValue").toString();

    // The table's values are named from the bank's side: what the customer buys, the bank sells.
    // Hence both BUY legs use sellValue and both SELL legs use buyValue.
    const QJsonObject buyBanknotes = leg(QStringLiteral("BUY_BANKNOTE"), *value, sellValue);
    // Read back from the leg's rounded text, not from the unrounded product, so that commission
    // and total add up with the amount shown.
    const Decimal converted = Decimal::fromString(buyBanknotes.value(u"convertedValue").toString());
    // Multiplies by the percentage first, then divides by 100, and rounds to cents only at the
    // end. For 36.18 converted, 1.5 percent is 54.27 / 100 = 0.5427, so the commission is 0.54 and
    // the total 36.72.
    const Decimal commission = converted.multiply(Decimal::fromString(commissionPercent), halfUp)
                                   .divide(Decimal(100), halfUp)
                                   .rounded(2, halfUp);
    return SandboxResponse::envelope(
        QStringLiteral("ok"), QString(),
        QJsonObject{
            {QStringLiteral("originCurrency"), origin},
            {QStringLiteral("destinationCurrency"), destination},
            {QStringLiteral("originValue"), value->toString()},
            {QStringLiteral("comission"), SandboxLedger::amountText(commission)},
            {QStringLiteral("totalOperationValue"), SandboxLedger::amountText(converted + commission)},
            {QStringLiteral("buyBanknoteExchangeView"), buyBanknotes},
            {QStringLiteral("buyCurrencyExchangeView"), leg(QStringLiteral("BUY_CURRENCY"), *value, sellValue)},
            {QStringLiteral("sellBanknoteExchangeView"), leg(QStringLiteral("SELL_BANKNOTE"), *value, buyValue)},
            {QStringLiteral("sellCurrencyExchangeView"), leg(QStringLiteral("SELL_CURRENCY"), *value, buyValue)},
        },
        options);
}

SandboxResponse ExchangeRoutes::currencyRequest(const SandboxRequest &request, const Options &options) const
{
    const QString destination = request.field(QStringLiteral("destinationCurrency"));
    // Parsed early but used only in the final message, after problem() has ruled out a missing or
    // malformed value.
    const std::optional<Decimal> value = SandboxAmounts::field(request, QStringLiteral("value"));
    if (m_rates.row(request.field(QStringLiteral("originCurrency")), destination, QStringLiteral("1")).isEmpty())
        return SandboxResponse::invalidRequest(QStringLiteral("Moeda desconhecida."), options);
    if (const QString problem = SandboxAmounts::problem(request, QStringLiteral("value")); !problem.isEmpty())
        return SandboxResponse::invalidRequest(problem, options);
    const QJsonObject branch = m_branches.find(request.field(QStringLiteral("branchId")));
    if (branch.isEmpty())
        return SandboxResponse::invalidRequest(QStringLiteral("A agência indicada não existe."), options);
    // The three-argument arg() fills the markers in a single pass, so a percent sign followed by a
    // digit inside a branch name is not taken for a marker, as it could be with chained calls.
    return SandboxResponse::envelope(
        QStringLiteral("ok"),
        QStringLiteral("O pedido de %1 %2 foi registado. Pode levantá-lo na %3.")
            .arg(SandboxAmounts::messageText(*value), destination, branch.value(u"name").toString()),
        {}, options);
}

SandboxResponse ExchangeRoutes::branchList(const SandboxRequest &request, const Options &options) const
{
    // Without either paging parameter the reply is the whole list and has no hasMore key. One of
    // the two is enough to switch to paging, where byPageNumber judges the values and an empty
    // result means a bad page.
    if (!request.query.contains(QStringLiteral("pageSize")) && !request.query.contains(QStringLiteral("pageNumber")))
        return SandboxResponse::envelope(QStringLiteral("ok"), QString(),
                                         QJsonObject{{QStringLiteral("page"), m_branches.all()}}, options);
    const std::optional<SandboxPage> page = SandboxPaging::byPageNumber(m_branches.all(), request);
    if (!page)
        return SandboxResponse::invalidRequest(QStringLiteral("Página inválida."), options);
    return SandboxResponse::envelope(
        QStringLiteral("ok"), QString(),
        QJsonObject{{QStringLiteral("page"), page->items}, {QStringLiteral("hasMore"), page->hasMore}}, options);
}

SandboxResponse ExchangeRoutes::chequeOrder(const SandboxRequest &request, const SandboxSession &session,
                                            const Options &options, const QStringList &keys) const
{
    // The list must hold at least four names, since at() requires a valid index.
    const QString accountKey = keys.at(0), typeKey = keys.at(1), branchKey = keys.at(2), quantityKey = keys.at(3);
    // Looked up through the session, and first of all the checks, so an account the session cannot
    // reach ends in not found before any other field is judged.
    const SandboxAccount *account = m_bank->account(session, request.field(accountKey));
    if (!account)
        return SandboxResponse::notFound(options);
    const QString typeId = request.field(typeKey);
    const QJsonArray types = m_chequeTypes.value(u"*").toObject().value(u"types").toArray();
    const auto type = std::find_if(types.begin(), types.end(), [&typeId](const QJsonValue &type) {
        // Going through QVariant lets an id written in the JSON as a number match the request's
        // text: 1 becomes "1", whereas QJsonValue::toString() would give an empty string for a
        // number.
        return type.toObject().value(u"id").toVariant().toString() == typeId;
    });
    if (type == types.end())
        return SandboxResponse::invalidRequest(QStringLiteral("Tipo de cheque desconhecido."), options);
    // A type belongs to one currency and can be ordered only for an account held in that same
    // currency.
    if ((*type).toObject().value(u"currency").toString() != account->currency)
        return SandboxResponse::invalidRequest(QStringLiteral("Os cheques deste tipo não são da moeda da conta."),
                                               options);
    if (m_branches.find(request.field(branchKey)).isEmpty())
        return SandboxResponse::invalidRequest(QStringLiteral("A agência indicada não existe."), options);
    // The same limit goes into the check and into the refusal text, so changing the constant keeps
    // the two in step.
    const std::optional<int> quantity = SandboxAmounts::count(request, quantityKey, SandboxLimits::maxChequeBooks);
    if (!quantity)
        return SandboxResponse::invalidRequest(
            QStringLiteral("A quantidade tem de ser um número de 1 a %1.").arg(SandboxLimits::maxChequeBooks), options);
    return SandboxResponse::envelope(QStringLiteral("ok"),
                                     QStringLiteral("O pedido de %1 livro(s) de cheques foi registado.").arg(*quantity),
                                     {}, options);
}
