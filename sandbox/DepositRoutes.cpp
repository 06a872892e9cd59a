/*
 * Runs the demo bank's term deposits: rates, portfolio, opening, mobilising, reinforcing, receipts
 * and notifications. A deposit is kept in two places under one account id: an account in the
 * ledger, with its balance, and its terms and held amounts in the bank's deposits; an account
 * counts as a deposit only when it has terms. The three calls that move money check the request
 * first, then give SandboxBank::debit a description of the debit and a callback. The callback
 * credits the other side and updates the deposit's records, so both places must change together
 * there.
 */
#include "sandbox/DepositRoutes.h"

#include "sandbox/SandboxAmounts.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxDemoData.h"
#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxNib.h"
#include "sandbox/SandboxPdf.h"
#include "sandbox/SandboxServer.h"
#include "sandbox/SandboxSessionRoute.h"

namespace {

// The movement type is given both to the debit and to the ledger credit that answers it, so the
// two sides of a transfer carry the same type.
const QString depositMovement = QStringLiteral("TIME_DEPOSIT");
const QString depositOperation = QStringLiteral("TERM_DEPOSIT");
const QString depositAccountType = QStringLiteral("DP");
// Mobilising before maturity forfeits this share of the interest, in percent.
const Decimal earlyPenaltyRate = Decimal(50);
// No product runs longer than ten years.
constexpr int maxDurationDays = 3650;

// The first of the fields that the body lacks (absent or null); empty when it has them all.
QString missingField(const SandboxRequest &request, const QStringList &fields)
{
    for (const QString &field : fields) {
        // The test is for null, not for empty: a field holding an empty but non-null text counts
        // as present and is left to the later checks.
        if (request.field(field).isNull())
            return field;
    }
    return {};
}

SandboxResponse missing(const QString &field, const SandboxEnvelopeOptions &options)
{
    return SandboxResponse::invalidRequest(QStringLiteral("Falta o campo \"%1\".").arg(field), options);
}

// A missing or unreadable text gives an invalid date, for which daysTo returns 0 instead of
// failing.
QDateTime depositDate(const QJsonValue &text)
{
    return QDateTime::fromString(text.toString(), Qt::ISODateWithMs);
}

// The interest band of the sub-product that holds both the amount and the duration; empty when none does.
QJsonObject bandFor(const QJsonObject &subProduct, const Decimal &amount, int duration)
{
    // Bands are tried in file order and both ends are inclusive, so a value on a shared limit
    // belongs to the band listed first: with bands of 1000 to 5000 and 5000 to 9000, an amount of
    // 5000 takes the first.
    for (const QJsonValue &value : subProduct.value(u"interestRates").toArray()) {
        const QJsonObject band = value.toObject();
        // The amount limits must be texts in the data file, since toString gives an empty text for
        // a JSON number. The durations below must be numbers, since toInt gives 0 for a text.
        const bool holdsAmount = amount >= Decimal::fromString(band.value(u"minValue").toString())
            && amount <= Decimal::fromString(band.value(u"maxValue").toString());
        if (holdsAmount && duration >= band.value(u"minDuration").toInt()
            && duration <= band.value(u"maxDuration").toInt())
            return band;
    }
    return {};
}

} // namespace

// The data files are read here, once, so calls are answered from memory. The sub-products are
// keyed by their code, which is how the other methods look them up.
DepositRoutes::DepositRoutes(std::shared_ptr<SandboxBank> bank, const QString &dataDirectory)
    : m_bank(std::move(bank)),
      m_rates(SandboxDemoData::readObject(dataDirectory, QStringLiteral("deposits/rates.json"))),
      m_subProducts(SandboxDemoData::readObject(dataDirectory, QStringLiteral("deposits/subProducts.json"))),
      m_branches(dataDirectory)
{
}

void DepositRoutes::registerRoutes(SandboxServer &server)
{
    // The helper captures by reference and is only used while this method runs. The handlers given
    // to it stay with the server and hold this as a bare pointer, so the object must outlive the
    // routes.
    const auto route = [&](const QByteArray &method, const QString &path, SandboxSessionRoute::Handler handler) {
        server.addRoute(method, path, SandboxSessionRoute::make(m_bank, std::move(handler)));
    };
    route("GET", QStringLiteral("terms/interestRates"),
          [this](const SandboxRequest &request, const SandboxSession &, const Options &options) {
              return interestRates(request, options);
          });
    route("GET", QStringLiteral("terms/portfolio"),
          [this](const SandboxRequest &, const SandboxSession &session, const Options &options) {
              return portfolio(session, options);
          });
    route("POST", QStringLiteral("terms/createDp"),
          [this](const SandboxRequest &request, const SandboxSession &session, const Options &options) {
              return create(request, session, options);
          });
    route("POST", QStringLiteral("terms/mobdp"),
          [this](const SandboxRequest &request, const SandboxSession &session, const Options &options) {
              return mobilise(request, session, options);
          });
    route("POST", QStringLiteral("terms/chargedp"),
          [this](const SandboxRequest &request, const SandboxSession &session, const Options &options) {
              return reinforce(request, session, options);
          });
    route("GET", QStringLiteral("terms/generateReceipt"),
          [this](const SandboxRequest &request, const SandboxSession &session, const Options &options) {
              return receipt(request, session, options);
          });
    // The list names the required fields, and its first one must be the recipient, because
    // notification quotes it in the reply.
    route("POST", QStringLiteral("terms/{depositId}/notification/email"),
          [this](const SandboxRequest &request, const SandboxSession &session, const Options &options) {
              return notification(request, session, options, {QStringLiteral("email"), QStringLiteral("subject")});
          });
    route("POST", QStringLiteral("terms/{depositId}/notification/sms"),
          [this](const SandboxRequest &request, const SandboxSession &session, const Options &options) {
              return notification(request, session, options, {QStringLiteral("phoneNumber")});
          });
}

// Without a sub-product, the rate table; with one, its interest bands.
SandboxResponse DepositRoutes::interestRates(const SandboxRequest &request, const Options &options) const
{
    // The presence of the parameter decides, not its value: one sent empty is still looked up as a
    // code.
    if (!request.query.contains(QStringLiteral("subProductCode")))
        return SandboxResponse::envelope(QStringLiteral("ok"), QString(), m_rates, options);
    const QJsonValue subProduct = m_subProducts.value(request.query.value(QStringLiteral("subProductCode")));
    // An unknown code gives undefined, which is not an object, and so ends in a 404.
    if (!subProduct.isObject())
        return SandboxResponse::notFound(options);
    return SandboxResponse::envelope(
        QStringLiteral("ok"), QString(),
        QJsonObject{{QStringLiteral("interestRates"), subProduct.toObject().value(u"interestRates")}}, options);
}

SandboxResponse DepositRoutes::portfolio(const SandboxSession &session, const Options &options) const
{
    QJsonArray entries;
    // Other accounts of the group, such as the one a deposit was paid from, have no terms and are
    // passed over.
    for (const SandboxAccount &account : m_bank->accessGroup(session)->accounts) {
        if (const QJsonObject *terms = m_bank->deposits().terms(account.id))
            entries.append(portfolioEntry(account, *terms));
    }
    return SandboxResponse::envelope(QStringLiteral("ok"), QString(),
                                     QJsonObject{{QStringLiteral("accountWithProducts"), entries}}, options);
}

// Opens a deposit paid from one of the customer's accounts. The body is checked before the
// account, so a bad amount is reported as such even when the account is unknown too. Nothing
// changes until the debit's callback creates the account.
SandboxResponse DepositRoutes::create(const SandboxRequest &request, const SandboxSession &session,
                                      const Options &options)
{
    const QString absent =
        missingField(request,
                     {QStringLiteral("accountId"), QStringLiteral("amount"), QStringLiteral("duration"),
                      QStringLiteral("productCode"), QStringLiteral("subProductCode")});
    if (!absent.isEmpty())
        return missing(absent, options);
    const QString subProductCode = request.field(QStringLiteral("subProductCode"));
    const QJsonObject subProduct = m_subProducts.value(subProductCode).toObject();
    // An unknown code gives an empty object. A known one must also belong to the product that the
    // body names, so a mismatched pair is refused as well.
    if (subProduct.isEmpty()
        || subProduct.value(u"productCode").toString() != request.field(QStringLiteral("productCode")))
        return SandboxResponse::invalidRequest(QStringLiteral("Produto ou subproduto desconhecido."), options);
    const std::optional<Decimal> amount = SandboxAmounts::field(request, QStringLiteral("amount"));
    const std::optional<int> duration = SandboxAmounts::count(request, QStringLiteral("duration"), maxDurationDays);
    if (!amount || !duration)
        return SandboxResponse::invalidRequest(QStringLiteral("Montante ou prazo inválido."), options);
    // The band does two jobs: it proves that amount and duration are allowed together, and it
    // supplies the interest rate written into the terms.
    const QJsonObject band = bandFor(subProduct, *amount, *duration);
    if (band.isEmpty())
        return SandboxResponse::invalidRequest(
            QStringLiteral("O montante ou o prazo está fora dos escalões do produto."), options);
    const SandboxAccount *source = m_bank->account(session, request.field(QStringLiteral("accountId")));
    if (!source)
        return SandboxResponse::notFound(options);
    const QList<SandboxAccount> &accounts = m_bank->accessGroup(session)->accounts;
    // terms gives a pointer, so each account with terms counts as one. The new deposit is not
    // counted yet, hence >=: a customer one short of the maximum may open one more, a customer at
    // the maximum may not.
    if (std::count_if(accounts.cbegin(), accounts.cend(),
                      [this](const SandboxAccount &account) { return m_bank->deposits().terms(account.id); })
        >= SandboxLimits::maxDeposits)
        return SandboxResponse::limitReached(
            QStringLiteral("Já tem %1 depósitos a prazo, o máximo.").arg(SandboxLimits::maxDeposits), options);

    const QString productName = subProduct.value(u"termAccountProduct").toObject().value(u"name").toString();
    // The deposit account does not exist yet, so the receiving end is described by the account
    // type and the sub-product's currency rather than taken from an account.
    const SandboxDebit debit{
        source->id,
        *amount,
        depositOperation,
        depositMovement,
        QStringLiteral("Constituição de %1").arg(productName),
        productName,
        SandboxMove::DepositOpening,
        {SandboxMoveEnd::Holder::Account, depositAccountType, subProduct.value(u"currency").toString()}};
    // These are the terms known before the debit; the dates are added in the callback because they
    // depend on the operation's date. The rate is read under "interessRate", the data file's
    // spelling, and kept under "interestRate".
    const QJsonObject terms{{QStringLiteral("productId"), subProduct.value(u"productCode")},
                            {QStringLiteral("subProductId"), subProductCode},
                            {QStringLiteral("productDescription"), productName},
                            {QStringLiteral("firstHoldName"), source->name},
                            {QStringLiteral("interestRate"), band.value(u"interessRate")},
                            {QStringLiteral("numberOfDays"), *duration},
                            {QStringLiteral("branchId"), QStringLiteral("0101")},
                            {QStringLiteral("swift"), QStringLiteral("NVKBMZMA")},
                            {QStringLiteral("overdrawnLimit"), QStringLiteral("0.00")},
                            {QStringLiteral("accountFamily"), QStringLiteral("TERM_DEPOSIT")},
                            {QStringLiteral("visible"), true}};
    // The callback captures copies of what it needs, not the request, the session or the source
    // pointer, so it does not depend on those still being valid when the bank calls it.
    return m_bank->debit(
        request, session, debit,
        [this, username = session.username, terms, days = *duration, productName](const SandboxOperation &operation,
                                                                                  const Options &options) {
            SandboxLedger &ledger = m_bank->ledger();
            // This must be a copy: the loop below appends to account lists, which can move their
            // elements, and a reference into such a list would dangle while source.id is still
            // being read.
            const SandboxAccount source = *ledger.account(username, operation.accountId);
            SandboxAccount opened;
            // The digits after the prefix letter make the account's numbers. If the id is "A12",
            // the account number is "00098" and "000000012", that is "00098000000012"; its last 11
            // digits, "98000000012", follow "00080000" in the text that SandboxNib::nib gets.
            opened.id = ledger.newId(QStringLiteral("A"));
            // 14 digits, as every account number of the bank.
            opened.accountNumber = QStringLiteral("00098") + opened.id.mid(1).rightJustified(9, u'0');
            opened.accountType = depositAccountType;
            opened.currency = operation.currency;
            opened.description = productName;
            opened.name = source.name;
            // The bank's code, the branch's, then the account's 11 digits.
            opened.nib =
                SandboxNib::nib(QStringLiteral("00080000") + opened.accountNumber.right(11).rightJustified(11, u'0'));
            // The IBAN is made from the NIB, so the NIB must be set first.
            opened.iban = SandboxNib::iban(opened.nib);
            // The credit comes before the account is appended to the groups: append stores a copy,
            // so a credit made to this local object afterwards would not reach them.
            ledger.credit(opened, operation.amount, QStringLiteral("Constituição do depósito"), depositMovement,
                          operation.date);
            // A credit to a deposit goes with a hold of the same amount and date. Mobilising takes
            // from these held amounts, so a credit without its hold would leave the ledger and the
            // deposits out of step.
            m_bank->deposits().hold(opened.id, operation.amount, operation.date);

            // The captured terms are const inside the callback, so the dates go into a copy.
            QJsonObject openedTerms = terms;
            const QString start = SandboxLedger::dateText(operation.date);
            openedTerms.insert(QStringLiteral("creationDate"), start);
            openedTerms.insert(QStringLiteral("beginningDate"), start);
            // The term runs in calendar days from the operation's date: 30 days from 1 March
            // mature on 31 March.
            openedTerms.insert(QStringLiteral("maturityDate"), SandboxLedger::dateText(operation.date.addDays(days)));
            // From here on the account counts as a deposit for portfolio, for the limit above and
            // for the lookups in deposit.
            m_bank->deposits().add(opened.id, openedTerms);
            // A user may have several access groups. The deposit joins those that hold the account
            // it was paid from, and no others.
            for (SandboxAccessGroup *group : ledger.groupsOf(username)) {
                if (SandboxLedger::account(*group, source.id))
                    group->accounts.append(opened);
            }
            return SandboxResponse::envelope(
                QStringLiteral("ok"), QStringLiteral("O depósito a prazo foi constituído."), opened.toJson(), options);
        });
}

// Moves all or part of a deposit to another account and pays the interest on it. The debit covers
// only the principal; the callback works out the interest and adds it to the credit.
SandboxResponse DepositRoutes::mobilise(const SandboxRequest &request, const SandboxSession &session,
                                        const Options &options)
{
    const QString absent = missingField(
        request, {QStringLiteral("originAccountId"), QStringLiteral("destinationAccountId"), QStringLiteral("amount")});
    if (!absent.isEmpty())
        return missing(absent, options);
    // deposit gives both pointers or neither, so the test of origin below also covers terms.
    const auto [origin, terms] = deposit(session, request.field(QStringLiteral("originAccountId")));
    const QString targetId = request.field(QStringLiteral("destinationAccountId"));
    const SandboxAccount *target = m_bank->account(session, targetId);
    if (!origin || !target)
        return SandboxResponse::notFound(options);
    const std::optional<Decimal> amount = SandboxAmounts::field(request, QStringLiteral("amount"));
    // Both pointers come from the same lookup in the bank, so comparing them is enough to tell
    // that the two ids name one account.
    if (!amount || target == origin)
        return SandboxResponse::invalidRequest(QStringLiteral("Indique um montante e outra conta."), options);
    const QJsonObject product = m_subProducts.value(terms->value(u"subProductId").toString())
                                    .toObject()
                                    .value(u"termAccountProduct")
                                    .toObject();
    // The permission belongs to the product, not to the deposit, and is reached through the
    // sub-product code kept in the terms. When the product or the flag is missing, toBool gives
    // false and the call is refused.
    if (!product.value(u"canBeMobilized").toBool())
        return SandboxResponse::businessError(400, QStringLiteral("deposit_not_mobilizable"),
                                              QStringLiteral("Este depósito não pode ser mobilizado."), options);

    const SandboxDebit debit{origin->id,
                             *amount,
                             depositOperation,
                             depositMovement,
                             QStringLiteral("Mobilização de depósito a prazo"),
                             target->name,
                             SandboxMove::DepositMobilisation,
                             {SandboxMoveEnd::Holder::Account, target->accountType, target->currency}};
    // The target is captured by id and looked up again in the callback, so no pointer into the
    // ledger is kept across the debit.
    return m_bank->debit(
        request, session, debit,
        [this, username = session.username, targetId](const SandboxOperation &operation, const Options &options) {
            // The interest the amount earned, less the penalty when the deposit has not matured.
            SandboxDeposits &deposits = m_bank->deposits();
            const QDateTime maturity = depositDate(deposits.terms(operation.accountId)->value(u"maturityDate"));
            // Counted in whole days and never below 0: 10 days before maturity gives 10, while the
            // maturity date itself, at whatever hour, and later dates give 0.
            const qint64 penaltyDays = qMax<qint64>(0, operation.date.daysTo(maturity));
            // The rate does not grow with the days: one day early costs the same share of the
            // interest as a hundred.
            const Decimal penaltyRate = penaltyDays > 0 ? earlyPenaltyRate : Decimal();
            // The last argument is the percentage of the interest that the customer keeps: 100 -
            // 50 = 50 before maturity, 100 from then on. If the amount earned 40, an early call
            // pays 20.
            const Decimal net =
                deposits.take(operation.accountId, operation.amount, operation.date, Decimal(100) - penaltyRate);
            SandboxLedger &ledger = m_bank->ledger();
            SandboxAccount &target = *ledger.account(username, targetId);
            // The credit is larger than the debit by the net interest: mobilising 1000 with 20 of
            // net interest takes 1000 from the deposit and puts 1020 in the target.
            ledger.credit(target, operation.amount + net, QStringLiteral("Mobilização de depósito a prazo"),
                          depositMovement, operation.date);
            return SandboxResponse::envelope(
                QStringLiteral("ok"), QStringLiteral("O montante foi mobilizado."),
                QJsonObject{{QStringLiteral("account"), target.toJson()},
                            {QStringLiteral("netInterestAmount"), SandboxLedger::amountText(net)},
                            {QStringLiteral("penaltyDays"), QString::number(penaltyDays)},
                            {QStringLiteral("penaltyRate"), SandboxLedger::amountText(penaltyRate)}},
                options);
        });
}

// Adds money to an existing deposit from another account. The principal grows, but the terms, and
// so the rate and the maturity date, stay as they were.
SandboxResponse DepositRoutes::reinforce(const SandboxRequest &request, const SandboxSession &session,
                                         const Options &options)
{
    const QString absent =
        missingField(request,
                     {QStringLiteral("originAccountId"), QStringLiteral("amount"),
                      QStringLiteral("destinationAccountId"), QStringLiteral("balance"), QStringLiteral("productCode"),
                      QStringLiteral("subProductCode"), QStringLiteral("currency"), QStringLiteral("numberOfDays")});
    if (!absent.isEmpty())
        return missing(absent, options);
    // This reads the JSON value itself, because field returns text and so hides the type: 30 is
    // accepted, "30" in quotes is not.
    if (!request.json.value(u"numberOfDays").isDouble())
        return SandboxResponse::invalidRequest(QStringLiteral("O número de dias tem de ser um número."), options);
    const QString targetId = request.field(QStringLiteral("destinationAccountId"));
    // An account of the customer's that is not a deposit gives null here too, and is answered with
    // the same 404 as an unknown id.
    const auto [target, terms] = deposit(session, targetId);
    const SandboxAccount *source = m_bank->account(session, request.field(QStringLiteral("originAccountId")));
    if (!target || !source)
        return SandboxResponse::notFound(options);
    const std::optional<Decimal> amount = SandboxAmounts::field(request, QStringLiteral("amount"));
    // The order counts: target and terms are known to be set only after the 404 above. The
    // currency and the sub-product must be the deposit's own; the body cannot change them.
    if (!amount || source == target || request.field(QStringLiteral("currency")) != target->currency
        || request.field(QStringLiteral("subProductCode")) != terms->value(u"subProductId").toString())
        return SandboxResponse::invalidRequest(
            QStringLiteral("O montante, a conta, o produto ou a moeda não correspondem ao depósito."), options);
    // Asked before the debit, so that no money leaves the source account for a deposit that
    // refuses it.
    if (!m_bank->deposits().takesReinforcement(targetId))
        return DepositRoutes::notIncreasable(options);

    // For a deposit opened by create, the description is the product's name, so the movement's
    // text names the product.
    const SandboxDebit debit{source->id,
                             *amount,
                             depositOperation,
                             depositMovement,
                             QStringLiteral("Reforço de %1").arg(target->description),
                             target->name,
                             SandboxMove::DepositReinforcement,
                             {SandboxMoveEnd::Holder::Account, target->accountType, target->currency}};
    return m_bank->debit(
        request, session, debit,
        [this, username = session.username, targetId](const SandboxOperation &operation, const Options &options) {
            SandboxLedger &ledger = m_bank->ledger();
            SandboxAccount &target = *ledger.account(username, targetId);
            ledger.credit(target, operation.amount, QStringLiteral("Reforço do depósito"), depositMovement,
                          operation.date);
            // The top-up is held under its own date, apart from the opening amount.
            m_bank->deposits().hold(targetId, operation.amount, operation.date);
            // Statements run monthly: the next one is on the first of next month.
            const QDate nextStatement = operation.date.date().addMonths(1);
            // Only the year and the month of the shifted date are used, so short months and the
            // year's end come out right: 31 January gives 1 February, and 15 December gives 1
            // January of the next year. The empty QTime stands for midnight.
            const QDateTime extractPeriod(QDate(nextStatement.year(), nextStatement.month(), 1), QTime(), Qt::UTC);
            return SandboxResponse::envelope(
                QStringLiteral("ok"), QStringLiteral("O depósito foi reforçado."),
                QJsonObject{{QStringLiteral("id"), target.id},
                            {QStringLiteral("accountNumber"), target.accountNumber},
                            {QStringLiteral("nib"), target.nib},
                            {QStringLiteral("iban"), target.iban},
                            {QStringLiteral("holderType"), QStringLiteral("TITULAR")},
                            {QStringLiteral("extractPeriod"), SandboxLedger::dateText(extractPeriod)},
                            {QStringLiteral("accountType"), target.accountType},
                            {QStringLiteral("visible"), true},
                            {QStringLiteral("operationId"), operation.id}},
                options);
        });
}

SandboxResponse DepositRoutes::notIncreasable(const Options &options)
{
    return SandboxResponse::businessError(400, QStringLiteral("deposit_not_increasable"),
                                          QStringLiteral("Este depósito não admite reforços."), options);
}

SandboxResponse DepositRoutes::receipt(const SandboxRequest &request, const SandboxSession &session,
                                       const Options &options)
{
    const QString operationId = request.query.value(QStringLiteral("operationID"));
    // Only the session's own group is searched, so another customer's operation gets the same 404
    // as an id that does not exist. The id to send is the one that reinforce returns as
    // "operationId".
    for (const SandboxOperation &operation : m_bank->accessGroup(session)->operations) {
        if (operation.id == operationId)
            return SandboxResponse::pdf(SandboxPdf::receipt(operation));
    }
    return SandboxResponse::notFound(options);
}

// Checks the request and answers; it makes no call that sends a message or records one. fields
// must not be empty, since its first entry is read for the reply.
SandboxResponse DepositRoutes::notification(const SandboxRequest &request, const SandboxSession &session,
                                            const Options &options, const QStringList &fields)
{
    if (const QString absent = missingField(request, fields); !absent.isEmpty())
        return missing(absent, options);
    // The email and SMS calls accept only a deposit of this session: the lookup is null for an
    // unknown account and for one without terms.
    if (!deposit(session, request.args.value(QStringLiteral("depositId"))).first)
        return SandboxResponse::notFound(options);
    return SandboxResponse::envelope(
        QStringLiteral("ok"),
        QStringLiteral("A notificação do reforço foi enviada para %1.").arg(request.field(fields.first())), {},
        options);
}

// Returns the account and its terms, or two null pointers, so callers need to test only the first.
// The terms are looked up only once the session has given access to the account. Both pointers
// refer to the bank's own data and are not the caller's to delete.
std::pair<SandboxAccount *, const QJsonObject *> DepositRoutes::deposit(const SandboxSession &session,
                                                                        const QString &id) const
{
    SandboxAccount *account = m_bank->account(session, id);
    const QJsonObject *terms = account ? m_bank->deposits().terms(id) : nullptr;
    if (!terms)
        return {nullptr, nullptr};
    return {account, terms};
}

// Builds one flat object from the account and its terms. The terms go in second, so where both
// have the same key the value from the terms wins.
QJsonObject DepositRoutes::portfolioEntry(const SandboxAccount &account, const QJsonObject &terms) const
{
    QJsonObject entry = account.toJson();
    for (auto it = terms.begin(); it != terms.end(); ++it) {
        // The branch's code is left out because the whole branch takes its place below, under
        // "branch".
        if (it.key() != u"branchId")
            entry.insert(it.key(), it.value());
    }
    entry.insert(QStringLiteral("branch"), m_branches.find(terms.value(u"branchId").toString()));
    // Inserting an undefined value removes the key, so a deposit whose sub-product is not in the
    // data file has no "termAccountProduct" at all.
    entry.insert(QStringLiteral("termAccountProduct"),
                 m_subProducts.value(terms.value(u"subProductId").toString()).toObject().value(u"termAccountProduct"));
    // Days since the deposit began, by the sessions' clock: begun on 1 March and read on 11 March,
    // it is 10. A start later than that clock gives 0, not a negative age.
    entry.insert(QStringLiteral("age"),
                 qMax<qint64>(0, depositDate(terms.value(u"beginningDate")).daysTo(m_bank->sessions().now())));
    return entry;
}
