#include "sandbox/DashboardRoutes.h"

#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxDemoData.h"
#include "sandbox/SandboxServer.h"

#include <QJsonArray>

namespace {

constexpr int latestMovements = 10;
constexpr int planMonths = 12;

bool isDebt(const SandboxAccount &account)
{
    return account.accountType == u"CRR";
}

QJsonObject asset(const Decimal &amount, const QString &currency)
{
    return {{QStringLiteral("amount"), SandboxLedger::amountText(amount)}, {QStringLiteral("currency"), currency}};
}

// The positions of the accounts in one currency.
QJsonObject position(const QList<const SandboxAccount *> &accounts, const QString &currency)
{
    Decimal assets;
    Decimal currentAccounts;
    Decimal debt;
    QJsonArray accountAssets;
    QJsonArray accountDebts;
    for (const SandboxAccount *account : accounts) {
        const QJsonObject entry{{QStringLiteral("name"), account->name},
                                {QStringLiteral("accountNumber"), account->accountNumber},
                                {QStringLiteral("accountType"), account->accountType},
                                {QStringLiteral("description"), account->description},
                                {QStringLiteral("original"), asset(account->balance, account->currency)},
                                {QStringLiteral("converted"), asset(account->balance, account->currency)}};
        if (isDebt(*account)) {
            debt = debt + account->balance;
            accountDebts.append(entry);
            continue;
        }
        assets = assets + account->balance;
        if (account->accountType == u"DO")
            currentAccounts = currentAccounts + account->balance;
        accountAssets.append(entry);
    }
    return {{QStringLiteral("currency"), currency},
            {QStringLiteral("totalAssets"), asset(assets, currency)},
            {QStringLiteral("totalDebt"), asset(debt, currency)},
            {QStringLiteral("totalAssetsCurrentAccounts"), asset(currentAccounts, currency)},
            {QStringLiteral("accountsAssets"), accountAssets},
            {QStringLiteral("accountsDebt"), accountDebts}};
}

QJsonObject planEntry(const SandboxAccount &account, int entry)
{
    // Odd entries are the monthly repayments, even ones the interest notes between them.
    const int month = (entry + 1) / 2;
    const bool repayment = entry % 2 == 1;
    const Decimal debt = account.balance.abs();
    const Decimal capital = debt.divide(Decimal(planMonths)).rounded(2, Decimal::Rounding::HalfEven);
    const Decimal remaining = debt - capital * Decimal(month);
    const Decimal interest = remaining.divide(Decimal(100)).rounded(2, Decimal::Rounding::HalfEven);
    const QDate start = QDate(2024, 6, 5).addMonths(month - 1);
    const auto date = [](const QDate &day) { return SandboxLedger::dateText(QDateTime(day, QTime(6, 0), Qt::UTC)); };
    return {{QStringLiteral("numbAmortization"), QString::number(month)},
            {QStringLiteral("initPeriod"), date(start)},
            {QStringLiteral("endPeriod"), date(start.addMonths(1).addDays(-1))},
            {QStringLiteral("maturityExpiration"), date(start.addMonths(1))},
            {QStringLiteral("expirationInterest"), date(start.addMonths(1))},
            {QStringLiteral("situationDate"), date(start)},
            {QStringLiteral("situation"), month <= 2 ? QStringLiteral("PAGO") : QStringLiteral("PENDENTE")},
            {QStringLiteral("recordType"), repayment ? QStringLiteral("R") : QStringLiteral("J")},
            {QStringLiteral("capitalValue"), SandboxLedger::amountText(repayment ? capital : Decimal())},
            {QStringLiteral("interestValue"), SandboxLedger::amountText(interest)},
            {QStringLiteral("liquidRent"), SandboxLedger::amountText(repayment ? capital + interest : interest)},
            {QStringLiteral("capitalDebt"), SandboxLedger::amountText(remaining)},
            {QStringLiteral("planDescription"), account.description}};
}

} // namespace

DashboardRoutes::DashboardRoutes(std::shared_ptr<SandboxBank> bank, const QString &dataDirectory)
    : m_bank(std::move(bank))
{
    const QJsonObject rates = SandboxDemoData::readObject(dataDirectory, QStringLiteral("dashboard/rates.json"));
    m_baseCurrency = rates.value(u"baseCurrency").toString();
    m_rates = rates.value(u"rates").toObject();
}

SandboxFault DashboardRoutes::homeUnavailable()
{
    const SandboxResponse reply = SandboxResponse::failure(
        503, QStringLiteral("service_unavailable"),
        QStringLiteral("O resumo das suas contas está indisponível de momento. Tente novamente mais tarde."));
    return {.status = reply.status, .contentType = reply.contentType, .body = reply.body};
}

QJsonObject DashboardRoutes::integratedPosition(const SandboxAccessGroup &group) const
{
    QList<const SandboxAccount *> visible;
    for (const SandboxAccount &account : group.accounts) {
        if (account.visible)
            visible.append(&account);
    }
    QJsonObject position = ::position(visible, m_baseCurrency);
    // Amounts in other currencies are converted; the totals are of the converted amounts.
    Decimal assets;
    Decimal currentAccounts;
    Decimal debt;
    for (const QString &key : {QStringLiteral("accountsAssets"), QStringLiteral("accountsDebt")}) {
        QJsonArray entries = position.value(key).toArray();
        for (QJsonValueRef entryRef : entries) {
            QJsonObject entry = entryRef.toObject();
            const QJsonObject original = entry.value(u"original").toObject();
            const QString currency = original.value(u"currency").toString();
            const Decimal rate = Decimal::fromString(m_rates.value(currency).toString());
            if (rate.isNaN()) {
                entry.remove(QStringLiteral("converted"));
                entry.insert(QStringLiteral("errorCode"), QStringLiteral("rate_unavailable"));
                entry.insert(QStringLiteral("errorCodeMessage"),
                             QStringLiteral("Câmbio indisponível para %1.").arg(currency));
            } else {
                const Decimal converted = Decimal::fromString(original.value(u"amount").toString()) * rate;
                entry.insert(QStringLiteral("converted"), asset(converted, m_baseCurrency));
                if (key == u"accountsDebt")
                    debt = debt + converted;
                else
                    assets = assets + converted;
                if (entry.value(u"accountType").toString() == u"DO")
                    currentAccounts = currentAccounts + converted;
            }
            entryRef = entry;
        }
        position.insert(key, entries);
    }
    position.insert(QStringLiteral("totalAssets"), asset(assets, m_baseCurrency));
    position.insert(QStringLiteral("totalDebt"), asset(debt, m_baseCurrency));
    position.insert(QStringLiteral("totalAssetsCurrentAccounts"), asset(currentAccounts, m_baseCurrency));
    return position;
}

QJsonObject DashboardRoutes::dashboard(const SandboxAccessGroup &group, const QJsonArray &alerts) const
{
    QHash<QString, QList<const SandboxAccount *>> byCurrency;
    QStringList currencies;
    const SandboxAccount *main = nullptr;
    for (const SandboxAccount &account : group.accounts) {
        if (!account.visible)
            continue;
        if (!byCurrency.contains(account.currency))
            currencies.append(account.currency);
        byCurrency[account.currency].append(&account);
        if (!main || account.isDefault)
            main = &account;
    }
    // The customer's order, the main account's currency first.
    if (main)
        currencies.move(currencies.indexOf(main->currency), 0);
    QJsonArray positions;
    for (const QString &currency : std::as_const(currencies))
        positions.append(position(byCurrency.value(currency), currency));

    QJsonObject page{{QStringLiteral("index"), 1}};
    if (main) {
        QJsonArray movements;
        for (qsizetype i = 0; i < qMin<qsizetype>(main->movements.size(), latestMovements); ++i)
            movements.append(main->movementJson(i));
        page.insert(QStringLiteral("accountId"), main->id);
        page.insert(QStringLiteral("totalPages"), (main->movements.size() + latestMovements - 1) / latestMovements);
        page.insert(QStringLiteral("movements"), movements);
        if (!main->movements.isEmpty()) {
            page.insert(QStringLiteral("endDate"), SandboxLedger::dateText(main->movements.first().date));
            page.insert(QStringLiteral("beginDate"), movements.last()[u"date"]);
        }
    }

    const QJsonObject converted = integratedPosition(group);
    return {{QStringLiteral("integratedPositionViews"), positions},
            {QStringLiteral("movementsPageView"), page},
            {QStringLiteral("totalAssetsOnBaseCurrency"), QJsonArray{converted.value(u"totalAssets")}},
            {QStringLiteral("totalDebtOnBaseCurrency"), converted.value(u"totalDebt")},
            {QStringLiteral("alertView"), QJsonObject{{QStringLiteral("alerts"), alerts}}},
            {QStringLiteral("alerts"),
             QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("decoy")},
                                    {QStringLiteral("message"), QStringLiteral("Não é um alerta do cliente")}}}}};
}

void DashboardRoutes::registerRoutes(SandboxServer &server)
{
    server.addRoute("GET", QStringLiteral("home"), [this](const SandboxRequest &request) {
        return m_bank->sessions().authenticated(
            request, [&](const SandboxSession &session, const SandboxEnvelopeOptions &options) {
                // The alerts not yet read, as stored: reading one lowers the home's count.
                QJsonArray alerts;
                for (const QJsonObject &alert : m_bank->messages().alerts(session.username)) {
                    if (SandboxMessages::isUnread(alert))
                        alerts.append(alert);
                }
                return SandboxResponse::envelope(QStringLiteral("ok"), QString(),
                                                 dashboard(*m_bank->accessGroup(session), alerts), options);
            });
    });
    server.addRoute("GET", QStringLiteral("accounts/integratedPosition"), [this](const SandboxRequest &request) {
        return m_bank->sessions().authenticated(
            request, [&](const SandboxSession &session, const SandboxEnvelopeOptions &options) {
                return SandboxResponse::envelope(QStringLiteral("ok"), QString(),
                                                 integratedPosition(*m_bank->accessGroup(session)), options);
            });
    });
    server.addRoute("GET", QStringLiteral("financial/plan"), [this](const SandboxRequest &request) {
        return m_bank->sessions().authenticated(
            request, [&](const SandboxSession &session, const SandboxEnvelopeOptions &options) {
                const QString accountId = request.query.value(QStringLiteral("accountId"));
                if (accountId.isEmpty())
                    return SandboxResponse::invalidRequest(QStringLiteral("Indique a conta."), options);
                const SandboxAccount *account = m_bank->account(session, accountId);
                if (!account || !isDebt(*account) || account->currency != m_baseCurrency)
                    return SandboxResponse::notFound(options);
                QJsonArray plan;
                for (int entry = 1; account->balance.isNegative() && entry <= 2 * planMonths; ++entry)
                    plan.append(planEntry(*account, entry));
                return SandboxResponse::envelope(QStringLiteral("ok"), QString(),
                                                 QJsonObject{{QStringLiteral("financialPlan"), plan}}, options);
            });
    });
}
