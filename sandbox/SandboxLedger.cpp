/*
 * Finds groups and accounts, judges whether a move of money is allowed, books it, and turns
 * records into the JSON of replies. refusal() only judges: debit() and credit() book whatever they
 * are given, so a caller has to ask it first. Both account bookings meet in post(), which changes
 * the balances and puts a movement at the head of the list. The order numbers in movementJson()
 * rest on that newest-first order. Lookups return pointers into the ledger's own lists, so a
 * change made through them changes the ledger.
 */
#include "sandbox/SandboxLedger.h"

#include "sandbox/SandboxCards.h"

#include <algorithm>

// Leaves out the movements, the statements, the visible flag, typeKey and listing: a reply that
// needs them has to add them itself.
QJsonObject SandboxAccount::toJson() const
{
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("accountNumber"), accountNumber},
        {QStringLiteral("accountType"), accountType},
        {QStringLiteral("currency"), currency},
        {QStringLiteral("description"), description},
        {QStringLiteral("name"), name},
        {QStringLiteral("nib"), nib},
        {QStringLiteral("iban"), iban},
        {QStringLiteral("balance"), SandboxLedger::amountText(balance)},
        {QStringLiteral("availableBalance"), SandboxLedger::amountText(availableBalance)},
        {QStringLiteral("authorizedBalance"), SandboxLedger::amountText(authorizedBalance)},
        {QStringLiteral("default"), isDefault},
    };
}

namespace {

// The texts are shown to the customer. A code not listed here still gets a text, "Outros", so a
// new type code does not break a reply.
QString typeDescription(const QString &code)
{
    if (code == u"DIVERS")
        return QStringLiteral("Diversos");
    if (code == u"TIME_DEPOSIT")
        return QStringLiteral("Depósito a prazo");
    if (code == u"TRANSFERS")
        return QStringLiteral("Transferências");
    if (code == u"PAYMENTS")
        return QStringLiteral("Pagamentos");
    return QStringLiteral("Outros");
}

} // namespace

QJsonObject SandboxAccount::movementJson(qsizetype index) const
{
    // The index must lie within the list, as at() does not accept one past its end.
    const SandboxMovement &movement = movements.at(index);
    const QString date = SandboxLedger::dateText(movement.date);
    const QString orderNumber = this->orderNumber(index);
    return {
        {QStringLiteral("id"), movement.id},
        {QStringLiteral("transactionDate"), date},
        {QStringLiteral("issueDate"), date},
        {QStringLiteral("date"), date},
        {QStringLiteral("description"), movement.description},
        {QStringLiteral("documentNumber"), QStringLiteral("DOC%1").arg(orderNumber)},
        {QStringLiteral("amount"), SandboxLedger::amountText(movement.amount)},
        {QStringLiteral("balance"), SandboxLedger::amountText(movement.balance)},
        {QStringLiteral("balanceCurrency"), currency},
        {QStringLiteral("type"), typeDescription(movement.typeCode)},
        {QStringLiteral("orderNumberPosition"), orderNumber},
        {QStringLiteral("releaseDatePosition"), date},
        {QStringLiteral("operationTypology"),
         QJsonObject{{QStringLiteral("code"), movement.typeCode},
                     {QStringLiteral("description"), typeDescription(movement.typeCode)}}},
    };
}

QString SandboxAccount::orderNumber(qsizetype index) const
{
    // With 250 movements the newest, at index 0, is "250". Once another is prepended it sits at
    // index 1 of 251, and 251 - 1 is still 250. Appending or removing movements would shift the
    // numbers.
    return QString::number(movements.size() - index);
}

QJsonObject SandboxAccessGroup::toJson() const
{
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("name"), name},
        {QStringLiteral("type"), type},
        {QStringLiteral("default"), isDefault},
    };
}

QString SandboxLedger::amountText(const Decimal &amount)
{
    // Half-even rounding sends a tie to the even digit: 2.345 becomes 2.34 and 2.355 becomes 2.36.
    QString text = amount.rounded(2, Decimal::Rounding::HalfEven).toString();
    const qsizetype point = text.indexOf(u'.');
    if (point < 0)
        return text + QStringLiteral(".00");
    // Pads to two decimals. For "12.5" the size is 4 and the point at 2, so one digit follows it
    // and 2 - 1 = 1 zero is added. The rounding above keeps the count from going negative.
    return text + QString(2 - (text.size() - point - 1), u'0');
}

QString SandboxLedger::dateText(const QDateTime &date)
{
    // The "Z" in the format is literal text and converts nothing, so the date has to be brought to
    // UTC first.
    return date.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"));
}

// The pointers refer to elements of m_groups and hold only until that list is changed; do not keep
// them across an insertion or a removal.
QList<SandboxAccessGroup *> SandboxLedger::groupsOf(const QString &username)
{
    QList<SandboxAccessGroup *> result;
    for (SandboxAccessGroup &group : m_groups) {
        if (group.owner == username)
            result.append(&group);
    }
    return result;
}

SandboxAccessGroup *SandboxLedger::group(const QString &username, const QString &groupId)
{
    // Searching only the customer's own groups is what makes another customer's group look the
    // same as an unknown one.
    for (SandboxAccessGroup *group : groupsOf(username)) {
        if (group->id == groupId)
            return group;
    }
    return nullptr;
}

SandboxAccount *SandboxLedger::account(SandboxAccessGroup &group, const QString &accountId)
{
    for (SandboxAccount &account : group.accounts) {
        if (account.id == accountId)
            return &account;
    }
    return nullptr;
}

SandboxAccount *SandboxLedger::account(const QString &username, const QString &accountId)
{
    // Goes through the customer's groups in their order, and the first account with the identifier
    // wins.
    for (SandboxAccessGroup *group : groupsOf(username)) {
        if (SandboxAccount *found = account(*group, accountId))
            return found;
    }
    return nullptr;
}

SandboxAccount *SandboxLedger::accountByNumber(const QString &accountNumber)
{
    return accountWhere(
        [&accountNumber](const SandboxAccount &account) { return account.accountNumber == accountNumber; });
}

SandboxAccount *SandboxLedger::accountByNib(const QString &nib)
{
    return accountWhere([&nib](const SandboxAccount &account) { return account.nib == nib; });
}

// Unlike account(), this search crosses customers, so its result says nothing about who owns the
// account.
SandboxAccount *SandboxLedger::accountWhere(const std::function<bool(const SandboxAccount &)> &matches)
{
    for (SandboxAccessGroup &group : m_groups) {
        for (SandboxAccount &account : group.accounts) {
            if (matches(account))
                return &account;
        }
    }
    return nullptr;
}

QString SandboxLedger::newId(const QString &prefix)
{
    // One sequence serves all prefixes. From a sequence of 41, newId("M") gives "M000042" and the
    // next call ends in 000043 whatever its prefix. Past 999999 the number grows longer and is not
    // cut.
    return prefix + QString::number(++m_sequence).rightJustified(6, u'0');
}

namespace {

// Marks the end out of the bank in the rules below. refusal() puts it in place of the
// destination's kind when the holder is Outside.
const QString outsideTheBank;
const QString currentAccount = QStringLiteral("DO");
const QString termDeposit = QStringLiteral("DP");
const QString prepaidCard = QStringLiteral("PREPAID");

// The account types a move takes money from and the kinds of end it brings it to (none: out of the bank).
struct SandboxMoveRule
{
    SandboxMove move;
    QStringList sources;
    QStringList destinations;
};

const SandboxMoveRule &moveRule(SandboxMove move)
{
    static const SandboxMoveRule rules[] = {
        // A deposit of the bank takes transfers as its savings.
        {SandboxMove::Transfer, {currentAccount}, {currentAccount, termDeposit, outsideTheBank}},
        {SandboxMove::Payment, {currentAccount}, {outsideTheBank}},
        {SandboxMove::CardTopUp, {currentAccount}, {prepaidCard}},
        {SandboxMove::DepositOpening, {currentAccount}, {termDeposit}},
        {SandboxMove::DepositReinforcement, {currentAccount}, {termDeposit}},
        {SandboxMove::DepositMobilisation, {termDeposit}, {currentAccount}},
    };
    // The result is used without a check for the end, so each SandboxMove value needs a row above;
    // a new one must be added in both places.
    return *std::find_if(std::begin(rules), std::end(rules),
                         [move](const SandboxMoveRule &rule) { return rule.move == move; });
}

} // namespace

// The checks run from the source's type to the destination's kind to the currency, and the first
// that fails gives the text. The later messages rely on this: by the time currencies are compared,
// both ends are known to suit the move.
QString SandboxLedger::refusal(SandboxMove move, const SandboxAccount &source, const SandboxMoveEnd &destination)
{
    const SandboxMoveRule &rule = moveRule(move);
    if (!rule.sources.contains(source.accountType))
        return source.accountType == termDeposit
            ? QStringLiteral("O dinheiro de um depósito a prazo só sai por mobilização.")
            : QStringLiteral("Esta conta não pode ser a origem desta operação.");
    const bool isOutside = destination.holder == SandboxMoveEnd::Holder::Outside;
    if (!rule.destinations.contains(isOutside ? outsideTheBank : destination.kind)) {
        if (destination.holder == SandboxMoveEnd::Holder::Card)
            return QStringLiteral("Este cartão não aceita carregamentos.");
        return QStringLiteral("A conta de destino não pode receber esta operação.");
    }
    // An empty currency means that it is not known, so there is nothing to compare and the move
    // passes.
    if (destination.currency.isEmpty() || destination.currency == source.currency)
        return {};
    if (isOutside)
        return QStringLiteral("O pagamento é em %1 e a conta de origem em %2: pague de uma conta em %1.")
            .arg(destination.currency, source.currency);
    if (destination.holder == SandboxMoveEnd::Holder::Card)
        return QStringLiteral("O cartão não é da moeda da conta de origem.");
    if (destination.kind == termDeposit)
        return QStringLiteral("O depósito não é da moeda da conta de origem.");
    // Only a mobilisation has a term deposit as its source, so the message can name the deposit.
    if (source.accountType == termDeposit)
        return QStringLiteral("A conta de destino não é da moeda do depósito.");
    return QStringLiteral("A conta de destino não é da moeda da conta de origem.");
}

void SandboxLedger::debit(SandboxAccount &account, const Decimal &amount, const QString &description,
                          const QString &typeCode, const QDateTime &date)
{
    // The amount comes in above zero and is negated here; a negative one would raise the balance.
    post(account, -amount, description, typeCode, date);
}

void SandboxLedger::credit(SandboxAccount &account, const Decimal &amount, const QString &description,
                           const QString &typeCode, const QDateTime &date)
{
    post(account, amount, description, typeCode, date);
}

void SandboxLedger::post(SandboxAccount &account, const Decimal &change, const QString &description,
                         const QString &typeCode, const QDateTime &date)
{
    account.balance = account.balance + change;
    account.availableBalance = account.availableBalance + change;
    // Comes after the balance has changed, because the movement records the balance it leaves: a
    // debit of 30.00 from 100.00 is stored as -30.00 with 70.00. The authorized balance is not
    // touched.
    account.movements.prepend({newId(QStringLiteral("M")), date, description, typeCode, change, account.balance});
}

void SandboxLedger::credit(SandboxCard &card, const SandboxOperation &operation)
{
    const QString when = dateText(operation.date);
    const QString balanceKey = QStringLiteral("balance");
    // The card keeps its balance as text, so it is parsed exactly, added to and written back with
    // two decimals: "100.00" and a top-up of 25.5 give "125.50".
    card.record.insert(
        balanceKey, amountText(Decimal::exactFromString(card.record.value(balanceKey).toString()) + operation.amount));
    // The movement takes the operation's identifier and date instead of drawing a new number,
    // which lets this overload be static.
    card.movements.prepend(QJsonObject{{QStringLiteral("orderNumber"), operation.id},
                                       {QStringLiteral("description"), QStringLiteral("Carregamento")},
                                       {QStringLiteral("amount"), amountText(operation.amount)},
                                       {QStringLiteral("currency"), operation.currency},
                                       {QStringLiteral("transactionDate"), when},
                                       {QStringLiteral("requestDateTime"), when},
                                       {QStringLiteral("terminalType"), QStringLiteral("BANK")},
                                       {QStringLiteral("terminalLocation"), QStringLiteral("Norvik")},
                                       {QStringLiteral("transactionCode"), QStringLiteral("30")},
                                       {QStringLiteral("datePosition"), when},
                                       {QStringLiteral("orderNumberPosition"), operation.id}});
}
