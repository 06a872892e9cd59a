/*
 * Answers the home page, the integrated position and a credit's repayment plan, computed on each
 * request from the session's access group. The home and the position share one calculation, which
 * sums the visible accounts in a given currency through the rates table; the home repeats it for
 * each currency the customer holds and adds the main account's latest movements and the unread
 * alerts. The plan instead combines the live balance of a debt account with the terms in its
 * detail, read from a data file at construction.
 */
#include "sandbox/DashboardRoutes.h"

#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxDemoData.h"
#include "sandbox/SandboxServer.h"
#include "sandbox/SandboxSessionRoute.h"

#include <QJsonArray>

namespace {

constexpr int latestMovements = 10;

// Decides both the side of the position an account is listed on and whether it can have a
// financial plan, so the two stay in step.
bool isDebt(const SandboxAccount &account)
{
    return account.accountType == u"CRR";
}

QJsonObject asset(const Decimal &amount, const QString &currency)
{
    return {{QStringLiteral("amount"), SandboxLedger::amountText(amount)}, {QStringLiteral("currency"), currency}};
}

// A line of a credit's detail by its label: the plan follows the terms the detail states.
QJsonObject detailLine(const QJsonObject &detail, QStringView label)
{
    // The label must match exactly and the first match wins. With no match the result is an empty
    // object, whose values read as empty strings, so callers need no separate test for a missing
    // detail.
    for (const QJsonValue &group : detail.value(u"lineGroups").toArray()) {
        for (const QJsonValue &line : group[u"lines"].toArray()) {
            if (line[u"lineLabel"].toString() == label)
                return line.toObject();
        }
    }
    return {};
}

// The plan of what is left of a credit, from its next instalment on: one repayment a month of the stated
// instalment, capital and the month's interest on the debt still owed, each followed by its interest note; the
// last repayment settles what is left. The instalments already paid are the credit account's movements. Money
// owed is negative, as the credit's detail writes it.
QJsonArray plan(const SandboxAccount &account, const Decimal &instalment, int months, const QDate &next)
{
    QJsonArray entries;
    // The balance of a debt is negative; the plan counts down a positive amount, and owedText puts
    // the sign back on output.
    Decimal remaining = account.balance.abs();
    const auto date = [](const QDate &day) { return SandboxLedger::dateText(QDateTime(day, QTime(6, 0), Qt::UTC)); };
    const auto owedText = [](const Decimal &amount) { return SandboxLedger::amountText(-amount); };
    // With a balance of -1000, an instalment of 300 and 3 months: month 1 has interest 10.00 and
    // capital 290.00, leaving 710.00; month 2 has 7.10 and 292.90, leaving 417.10; month 3 takes
    // all 417.10 as capital with interest 4.17. The loop ends early once nothing is owed, so a
    // large instalment gives fewer entries than months.
    for (int month = 1; month <= months && remaining > Decimal(); ++month) {
        const Decimal interest = remaining.divide(Decimal(100)).rounded(2, Decimal::Rounding::HalfEven);
        const Decimal owed = instalment - interest;
        // The last month takes whatever remains, even above the instalment, and an earlier month
        // never repays more than is owed; either way the debt ends at exactly zero.
        const Decimal capital = month == months || owed > remaining ? remaining : owed;
        remaining = remaining - capital;
        // Counted from the first due date, not from the previous one, because addMonths clamps to
        // the month's end: 31 January gives 28 February, then 31 March again rather than 28 March.
        const QDate due = next.addMonths(month - 1);
        const QDate start = due.addMonths(-1);
        // The repayment "R" comes first, then its interest note "J". Both carry the same
        // interestValue and the debt left after the repayment, so adding up interestValue over all
        // entries would count the interest twice.
        for (const bool repayment : {true, false}) {
            entries.append(
                QJsonObject{{QStringLiteral("numbAmortization"), QString::number(month)},
                            {QStringLiteral("initPeriod"), date(start)},
                            {QStringLiteral("endPeriod"), date(due.addDays(-1))},
                            {QStringLiteral("maturityExpiration"), date(due)},
                            {QStringLiteral("expirationInterest"), date(due)},
                            {QStringLiteral("situationDate"), date(start)},
                            {QStringLiteral("situation"), QStringLiteral("PENDENTE")},
                            {QStringLiteral("recordType"), repayment ? QStringLiteral("R") : QStringLiteral("J")},
                            {QStringLiteral("capitalValue"), owedText(repayment ? capital : Decimal())},
                            {QStringLiteral("interestValue"), owedText(interest)},
                            {QStringLiteral("liquidRent"), owedText(repayment ? capital + interest : interest)},
                            {QStringLiteral("capitalDebt"), owedText(remaining)},
                            {QStringLiteral("planDescription"), account.description}});
        }
    }
    return entries;
}

} // namespace

DashboardRoutes::DashboardRoutes(std::shared_ptr<SandboxBank> bank, const QString &dataDirectory)
    : m_bank(std::move(bank)),
      m_rates(dataDirectory)
{
    // Keyed by account id; financialPlan looks its terms up here.
    m_details = SandboxDemoData::readObject(dataDirectory, QStringLiteral("accounts/generic.json"));
}

// Builds the ordinary failure reply and copies its parts into a fault, so the body has the same
// shape as other failures.
SandboxFault DashboardRoutes::homeUnavailable()
{
    const SandboxResponse reply = SandboxResponse::failure(
        503, QStringLiteral("service_unavailable"),
        QStringLiteral("O resumo das suas contas está indisponível de momento. Tente novamente mais tarde."));
    return {.status = reply.status, .contentType = reply.contentType, .body = reply.body};
}

// Goes through the local currency: with local values 0.90 and 1.20, a balance of 100 becomes 100 *
// 0.90 / 1.20 = 75.00, rounded once at the end. NaN means that a rate is missing, and callers must
// test for it before adding.
Decimal DashboardRoutes::converted(const SandboxAccount &account, const QString &currency) const
{
    // Returned before the rates are consulted, so an account always counts in its own currency,
    // even one without a rate.
    if (account.currency == currency)
        return account.balance;
    const Decimal from = m_rates.localValue(account.currency);
    const Decimal to = m_rates.localValue(currency);
    if (from.isNaN() || to.isNaN())
        return Decimal::nan();
    return (account.balance * from).divide(to).rounded(2, Decimal::Rounding::HalfEven);
}

// Balances of 500 in a "DO" account, 200 in another asset and -1000 in a debt give assets 700,
// current accounts 500 and debt -1000: current accounts are part of the assets, and debt keeps its
// sign.
QJsonObject DashboardRoutes::position(const SandboxAccessGroup &group, const QString &currency) const
{
    Decimal assets;
    Decimal currentAccounts;
    Decimal debt;
    QJsonArray accountAssets;
    QJsonArray accountDebts;
    for (const SandboxAccount &account : group.accounts) {
        if (!account.visible)
            continue;
        QJsonObject entry{{QStringLiteral("name"), account.name},
                          {QStringLiteral("accountNumber"), account.accountNumber},
                          {QStringLiteral("accountType"), account.accountType},
                          {QStringLiteral("description"), account.description},
                          {QStringLiteral("original"), asset(account.balance, account.currency)}};
        const Decimal amount = converted(account, currency);
        // An account without a rate stays listed with its original amount and an error, but is
        // left out of the totals; adding NaN would spoil them.
        if (amount.isNaN()) {
            entry.insert(QStringLiteral("errorCode"), QStringLiteral("rate_unavailable"));
            entry.insert(QStringLiteral("errorCodeMessage"),
                         QStringLiteral("Câmbio indisponível para %1.").arg(account.currency));
        } else {
            entry.insert(QStringLiteral("converted"), asset(amount, currency));
            if (isDebt(account))
                debt = debt + amount;
            else
                assets = assets + amount;
            if (account.accountType == u"DO")
                currentAccounts = currentAccounts + amount;
        }
        (isDebt(account) ? accountDebts : accountAssets).append(entry);
    }
    return {{QStringLiteral("currency"), currency},
            {QStringLiteral("totalAssets"), asset(assets, currency)},
            {QStringLiteral("totalDebt"), asset(debt, currency)},
            {QStringLiteral("totalAssetsCurrentAccounts"), asset(currentAccounts, currency)},
            {QStringLiteral("accountsAssets"), accountAssets},
            {QStringLiteral("accountsDebt"), accountDebts}};
}

QJsonObject DashboardRoutes::dashboard(const SandboxAccessGroup &group, const QJsonArray &alerts) const
{
    QStringList currencies;
    const SandboxAccount *main = nullptr;
    for (const SandboxAccount &account : group.accounts) {
        if (!account.visible)
            continue;
        if (!currencies.contains(account.currency))
            currencies.append(account.currency);
        // The first visible account stands in until a visible default one replaces it. A hidden
        // default account is never chosen, which also guarantees that the main account's currency
        // is in the list when it is moved to the front.
        if (!main || account.isDefault)
            main = &account;
    }
    // The customer's order, the main account's currency first; each position is the same whole expressed in it.
    if (main)
        currencies.move(currencies.indexOf(main->currency), 0);
    QJsonArray positions;
    for (const QString &currency : std::as_const(currencies))
        positions.append(position(group, currency));

    QJsonObject page{{QStringLiteral("index"), 1}};
    if (main) {
        QJsonArray movements;
        for (qsizetype i = 0; i < qMin<qsizetype>(main->movements.size(), latestMovements); ++i)
            movements.append(main->movementJson(i));
        page.insert(QStringLiteral("accountId"), main->id);
        // Rounds up: 23 movements make 3 pages, and none make 0.
        page.insert(QStringLiteral("totalPages"), (main->movements.size() + latestMovements - 1) / latestMovements);
        page.insert(QStringLiteral("movements"), movements);
        if (!main->movements.isEmpty()) {
            // The first movement gives the end date and the last one on this page the beginning,
            // which relies on movements being stored newest first.
            page.insert(QStringLiteral("endDate"), SandboxLedger::dateText(main->movements.first().date));
            page.insert(QStringLiteral("beginDate"), movements.last()[u"date"]);
        }
    }

    // Calculated apart from the positions above, since the customer may hold no account in the
    // local currency. The assets total goes out inside an array, the debt total as a plain object.
    const QJsonObject converted = position(group, SandboxRates::localCurrency);
    return {{QStringLiteral("integratedPositionViews"), positions},
            {QStringLiteral("movementsPageView"), page},
            {QStringLiteral("totalAssetsOnBaseCurrency"), QJsonArray{converted.value(u"totalAssets")}},
            {QStringLiteral("totalDebtOnBaseCurrency"), converted.value(u"totalDebt")},
            {QStringLiteral("alertView"), QJsonObject{{QStringLiteral("alerts"), alerts}}},
            {QStringLiteral("alerts"),
             QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("decoy")},
                                    {QStringLiteral("message"), QStringLiteral("Não é um alerta do cliente")}}}}};
}

// The bound handlers hold a bare this, so the object must outlive the routes.
void DashboardRoutes::registerRoutes(SandboxServer &server)
{
    server.addRoute("GET", QStringLiteral("home"),
                    SandboxSessionRoute::make(m_bank, std::bind_front(&DashboardRoutes::home, this)));
    server.addRoute("GET", QStringLiteral("accounts/integratedPosition"),
                    SandboxSessionRoute::make(m_bank, std::bind_front(&DashboardRoutes::integratedPosition, this)));
    server.addRoute("GET", QStringLiteral("financial/plan"),
                    SandboxSessionRoute::make(m_bank, std::bind_front(&DashboardRoutes::financialPlan, this)));
}

SandboxResponse DashboardRoutes::home(const SandboxRequest &, const SandboxSession &session,
                                      const SandboxEnvelopeOptions &options)
{
    // The alerts not yet read, as stored: reading one lowers the home's count.
    QJsonArray alerts;
    for (const QJsonObject &alert : m_bank->messages().alerts(session.username)) {
        if (SandboxMessages::isUnread(alert))
            alerts.append(alert);
    }
    return SandboxResponse::envelope(QStringLiteral("ok"), QString(), dashboard(*m_bank->accessGroup(session), alerts),
                                     options);
}

SandboxResponse DashboardRoutes::integratedPosition(const SandboxRequest &, const SandboxSession &session,
                                                    const SandboxEnvelopeOptions &options)
{
    return SandboxResponse::envelope(QStringLiteral("ok"), QString(),
                                     position(*m_bank->accessGroup(session), SandboxRates::localCurrency), options);
}

SandboxResponse DashboardRoutes::financialPlan(const SandboxRequest &request, const SandboxSession &session,
                                               const SandboxEnvelopeOptions &options)
{
    const QString accountId = request.query.value(QStringLiteral("accountId"));
    if (accountId.isEmpty())
        return SandboxResponse::invalidRequest(QStringLiteral("Indique a conta."), options);
    const SandboxAccount *account = m_bank->account(session, accountId);
    // An unknown account, one that is not a debt and a debt in another currency all get the same
    // answer.
    if (!account || !isDebt(*account) || account->currency != SandboxRates::localCurrency)
        return SandboxResponse::notFound(options);
    const QJsonObject detail = m_details.value(accountId).toObject();
    // The amount and the count must be strings in the data file, as toString gives an empty string
    // for a JSON number. A missing count becomes 0, which yields an empty plan.
    const Decimal instalment =
        Decimal::fromString(detailLine(detail, u"Valor da prestação").value(u"lineDecimal").toString());
    const int months = detailLine(detail, u"Prestações em falta").value(u"lineNumber").toString().toInt();
    const QDate next =
        QDateTime::fromString(detailLine(detail, u"Próxima prestação")[u"lineDate"].toString(), Qt::ISODateWithMs)
            .date();
    // The :: is needed because the local variable hides the function of the same name, even in its
    // own initializer. Without a readable instalment the reply is still "ok", with an empty plan.
    const QJsonArray plan = instalment.isNaN() ? QJsonArray() : ::plan(*account, instalment.abs(), months, next);
    return SandboxResponse::envelope(QStringLiteral("ok"), QString(),
                                     QJsonObject{{QStringLiteral("financialPlan"), plan}}, options);
}
