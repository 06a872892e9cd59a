#include "sandbox/SandboxLedger.h"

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
    const SandboxMovement &movement = movements.at(index);
    const QString date = SandboxLedger::dateText(movement.date);
    // The position among the account's movements, counted from the oldest: it stays when new ones arrive.
    const QString orderNumber = QString::number(movements.size() - index);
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
    QString text = amount.rounded(2, Decimal::Rounding::HalfEven).toString();
    const qsizetype point = text.indexOf(u'.');
    if (point < 0)
        return text + QStringLiteral(".00");
    return text + QString(2 - (text.size() - point - 1), u'0');
}

QString SandboxLedger::dateText(const QDateTime &date)
{
    return date.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"));
}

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
    for (SandboxAccessGroup *group : groupsOf(username)) {
        if (SandboxAccount *found = account(*group, accountId))
            return found;
    }
    return nullptr;
}

QString SandboxLedger::newId(const QString &prefix)
{
    return prefix + QString::number(++m_sequence).rightJustified(6, u'0');
}
