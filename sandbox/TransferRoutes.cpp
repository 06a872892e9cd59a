/*
 * Takes transfer orders, carries them out against the ledger, and lists and details those
 * recorded. create() checks the fields in turn, lets resolveDestination() find the receiving
 * account, and decides between now and a later day. run() then hands the bank a debit with a
 * callback, and it is the callback that records the transfer and, when it ran at once, has
 * creditDestination() put the money into an account of this bank. list() and detail() read the
 * records that run() adds, by the session's access group.
 */
#include "sandbox/TransferRoutes.h"

#include "sandbox/DepositRoutes.h"
#include "sandbox/SandboxAmounts.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxNib.h"
#include "sandbox/SandboxPaging.h"
#include "sandbox/SandboxServer.h"
#include "sandbox/SandboxSessionRoute.h"

#include <QJsonArray>

#include <functional>

namespace {

// A service date is a wall clock, its "Z" a plain letter, taken as written; a date with an offset is an instant,
// read in the bank's own time zone, whatever the process's. Either is kept as that wall clock.
QDateTime transferDate(const QString &text)
{
    // Qt may report an offset of zero as plain UTC, so the ending of the text tells a service date
    // from an instant. With the bank's zone an hour ahead of UTC, "2024-05-01T23:30:00+00:00"
    // becomes 00:30 on 2 May, while "2024-05-01T23:30:00Z" stays at 23:30 on 1 May.
    QDateTime date = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (date.timeSpec() == Qt::OffsetFromUTC || (date.timeSpec() == Qt::UTC && !text.endsWith(u'Z')))
        date = date.toTimeZone(SandboxSessions::zone());
    // Marked UTC whatever it came from, so that dates compare by their wall clocks. Empty or
    // unreadable text comes out invalid, which the callers test for.
    return QDateTime(date.date(), date.time(), Qt::UTC);
}

// The transfer's detail document: one group of label-and-text lines.
QJsonObject transferDetailDocument(const SandboxTransfer &transfer)
{
    // The order here is the order of the lines in the document. A state other than scheduled is
    // shown as executed.
    const QList<QPair<QString, QString>> rows{
        {QStringLiteral("Conta de origem"), transfer.originAccountNumber},
        {QStringLiteral("Destino"), transfer.genericDestination},
        {QStringLiteral("Beneficiário"), transfer.beneficiaryName},
        {QStringLiteral("Montante"), SandboxAmounts::messageText(transfer.amount) + u' ' + transfer.currency},
        {QStringLiteral("Descrição"), transfer.description},
        {QStringLiteral("Data"), SandboxAmounts::messageDateTime(transfer.operationDate)},
        {QStringLiteral("Estado"),
         transfer.state == SandboxTransfer::scheduled ? QStringLiteral("Agendada") : QStringLiteral("Executada")},
    };
    // lineIndex takes the array's size before the line is added, so the seven rows are numbered
    // "0" to "6".
    QJsonArray lines;
    for (const auto &[label, value] : rows)
        lines.append(QJsonObject{{QStringLiteral("lineType"), 0},
                                 {QStringLiteral("lineIndex"), QString::number(lines.size())},
                                 {QStringLiteral("lineGroupId"), QStringLiteral("1")},
                                 {QStringLiteral("lineLabel"), label},
                                 {QStringLiteral("lineValue"), value}});
    const QJsonObject group{{QStringLiteral("id"), QStringLiteral("1")},
                            {QStringLiteral("label"), QStringLiteral("Transferência")},
                            {QStringLiteral("lineGroupIndex"), QStringLiteral("0")},
                            {QStringLiteral("shouldDisplay"), true},
                            {QStringLiteral("default"), true}};
    return {{QStringLiteral("lineGroups"),
             QJsonArray{QJsonObject{{QStringLiteral("lineGroup"), group}, {QStringLiteral("lines"), lines}}}}};
}

} // namespace

TransferRoutes::TransferRoutes(std::shared_ptr<SandboxBank> bank) : m_bank(std::move(bank)) {}

void TransferRoutes::registerRoutes(SandboxServer &server)
{
    server.addRoute("POST", QStringLiteral("transfers"),
                    SandboxSessionRoute::make(m_bank, std::bind_front(&TransferRoutes::create, this)));
    server.addRoute("GET", QStringLiteral("transfers"),
                    SandboxSessionRoute::make(m_bank, std::bind_front(&TransferRoutes::list, this)));
    server.addRoute("GET", QStringLiteral("transfers/{transferId}/generic"),
                    SandboxSessionRoute::make(m_bank, std::bind_front(&TransferRoutes::detail, this)));
}

SandboxResponse TransferRoutes::create(const SandboxRequest &request, const SandboxSession &session,
                                       const SandboxEnvelopeOptions &options)
{
    // The type has to be a JSON number: "1" as a string is refused, and so is 2.5, which toInt()
    // turns into 0. resolveDestination() uses the type as an array index and relies on this range.
    const QJsonValue type = request.json.value(u"type");
    if (!type.isDouble() || type.toInt() < 1 || type.toInt() > 3)
        return SandboxResponse::invalidRequest(QStringLiteral("O tipo da transferência tem de ser 1, 2 ou 3."),
                                               options);
    const SandboxAccount *source = m_bank->account(session, request.field(QStringLiteral("originAccount")));
    if (!source)
        return SandboxResponse::notFound(options);
    // The currency may be left out, since the transfer takes that of the source account; when
    // sent, it has to be the same.
    if (request.json.contains(u"currency") && request.field(QStringLiteral("currency")) != source->currency)
        return SandboxResponse::invalidRequest(QStringLiteral("A moeda da transferência não é a da conta de origem."),
                                               options);
    // The amount is dereferenced below without a test of its own, so this check has to stay ahead
    // of it.
    if (const QString problem = SandboxAmounts::problem(request, QStringLiteral("amount")); !problem.isEmpty())
        return SandboxResponse::invalidRequest(problem, options);

    // The id, the operation's id and the state are still empty here; a scheduled order gets its
    // state below, and run() fills in the rest.
    SandboxTransfer transfer;
    transfer.type = type.toInt();
    transfer.originAccountId = source->id;
    transfer.originAccountNumber = source->accountNumber;
    transfer.genericDestination = request.field(QStringLiteral("genericDestination"));
    transfer.description = request.field(QStringLiteral("description"));
    transfer.beneficiaryName = request.field(QStringLiteral("beneficiaryName"));
    transfer.amount = *SandboxAmounts::field(request, QStringLiteral("amount"));
    transfer.currency = source->currency;
    // Fills in the NIB, IBAN and account number of the transfer; a response that comes back is a
    // refusal to pass on.
    if (auto refused = resolveDestination(transfer, *source, options))
        return *refused;

    const QString beginText = request.field(QStringLiteral("beginDate"));
    // Empty text also gives an invalid date, so the text itself is tested to tell a date left out,
    // which means now, from one that cannot be read.
    const QDateTime begin = transferDate(beginText);
    if (!beginText.isEmpty() && !begin.isValid())
        return SandboxResponse::invalidRequest(QStringLiteral("A data de início não é válida."), options);
    // The bank's own day, from which both limits count: if it is 10 March 2025, an order can be
    // scheduled from 11 March 2025 up to and including 11 March 2026.
    const QDate today = m_bank->sessions().today();
    // For types 1 and 2, a start of today or earlier is no schedule, and the transfer runs at
    // once; type 3 is refused in that case.
    const bool later = begin.isValid() && begin.date() > today;
    if (transfer.type == 3 && !later)
        return SandboxResponse::invalidRequest(
            QStringLiteral("Uma transferência agendada precisa de uma data de início futura."), options);
    // As far ahead as a bank takes an order: a year from the first day it can run.
    if (later && begin.date() > today.addDays(1).addYears(1))
        return SandboxResponse::invalidRequest(
            QStringLiteral("Uma transferência só pode ser agendada até um ano depois de amanhã."), options);
    // Counts the scheduled transfers recorded for the whole access group, whichever of its
    // accounts they leave from. A new one joins them in run()'s callback, after this check.
    if (later && m_bank->transfers().scheduledOf(session.accessGroupId) >= SandboxLimits::maxScheduled)
        return SandboxResponse::limitReached(
            QStringLiteral("Já tem %1 transferências agendadas, o máximo que o banco aceita.")
                .arg(SandboxLimits::maxScheduled),
            options);
    // Scheduled: ordered now, with the checks of an immediate transfer, and run on its day.
    if (later) {
        // run() tells a scheduled order by this state, and its callback keeps this date; an
        // immediate transfer gets both from the operation that ran.
        transfer.state = SandboxTransfer::scheduled;
        transfer.operationDate = begin;
    }
    return run(request, session, transfer);
}

// Tries the destination as an account number first, then as a NIB or IBAN. No response means that
// the order can go on: with destinationAccountNumber set when the money stays in this bank, and
// empty when it goes to another, which is what run() and creditDestination() go by later.
std::optional<SandboxResponse> TransferRoutes::resolveDestination(SandboxTransfer &transfer,
                                                                  const SandboxAccount &source,
                                                                  const SandboxEnvelopeOptions &options)
{
    // Spaces are dropped for the lookups alone; the transfer keeps the destination as it was
    // typed.
    const QString destination = QString(transfer.genericDestination).remove(u' ');
    SandboxLedger &ledger = m_bank->ledger();
    // An account number is this bank's own form, which the inter-bank transfer does not take; a NIB or IBAN of
    // this bank names its account in every transfer.
    const SandboxAccount *account = transfer.type != 2 ? ledger.accountByNumber(destination) : nullptr;
    if (!account) {
        // Reached when no account number matched, so a transfer addressed by account number
        // records neither a NIB nor an IBAN.
        transfer.nib = SandboxNib::nibOf(destination);
        // A foreign IBAN holds no NIB of the local form, so it needs a test of its own. The length
        // of 25 below tells an IBAN, with its country code and check digits ahead of a NIB of 21
        // digits, from a NIB sent bare, which leaves iban empty.
        const bool foreign = SandboxNib::isForeignIban(destination);
        if (foreign || (!transfer.nib.isEmpty() && destination.size() == 25))
            transfer.iban = destination;
        // Another bank's account is that bank's to know; one of this bank's must be there.
        if (foreign || (!transfer.nib.isEmpty() && !SandboxNib::isOfThisBank(transfer.nib))) {
            // Types 2 and 3 may go to another bank; type 1 stays within this one.
            if (transfer.type == 1)
                return SandboxResponse::invalidRequest(
                    QStringLiteral("O destino não é uma conta deste banco: para outro banco, faça uma transferência "
                                   "interbancária."),
                    options);
            return std::nullopt;
        }
        if (!transfer.nib.isEmpty()) {
            // The NIB is one of this bank's by now, so a lookup that finds nothing means that the
            // account does not exist, and the order is refused.
            account = ledger.accountByNib(transfer.nib);
            if (!account)
                return SandboxResponse::invalidRequest(
                    QStringLiteral("O NIB ou IBAN de destino não é de nenhuma conta deste banco."), options);
        }
    }
    if (!account) {
        // One message for each type, in order: type 2, which takes no account numbers, reads
        // messages[1] and so speaks of the NIB or IBAN alone.
        static const QString messages[] = {
            QStringLiteral("A conta de destino não existe neste banco."),
            QStringLiteral("O NIB ou IBAN de destino não é válido."),
            QStringLiteral("O destino não é uma conta deste banco nem um NIB ou IBAN válido."),
        };
        return SandboxResponse::invalidRequest(messages[transfer.type - 1], options);
    }
    // Compared by id, so that the source account is recognised whether it was written as a number,
    // a NIB or an IBAN.
    if (account->id == source.id)
        return SandboxResponse::invalidRequest(
            QStringLiteral("A conta de destino tem de ser diferente da conta de origem."), options);
    // Money into a deposit reinforces it.
    if (m_bank->deposits().terms(account->id) && !m_bank->deposits().takesReinforcement(account->id))
        return DepositRoutes::notIncreasable(options);
    // The account's own number, not the text sent, so that the later lookups by number find it
    // again when the customer gave a NIB or IBAN.
    transfer.destinationAccountNumber = account->accountNumber;
    return std::nullopt;
}

// Nothing is recorded or credited here directly: that is left to the callback, which the bank
// calls with the operation.
SandboxResponse TransferRoutes::run(const SandboxRequest &request, const SandboxSession &session,
                                    const SandboxTransfer &transfer)
{
    // The payee appears in the movement's description when the customer wrote none; without a
    // beneficiary's name it is the destination as typed.
    const QString payee = transfer.beneficiaryName.isEmpty() ? transfer.genericDestination : transfer.beneficiaryName;
    // To an account of the bank, or out to another bank.
    SandboxMoveEnd destination;
    // A transfer to another bank has an empty number here; it is to match no account, so that
    // destination keeps its default value.
    if (const SandboxAccount *account = m_bank->ledger().accountByNumber(transfer.destinationAccountNumber))
        destination = {SandboxMoveEnd::Holder::Account, account->accountType, account->currency};
    // Filled by position, so the order has to follow SandboxDebit's fields; the last one says
    // whether the debit waits for a later day.
    const SandboxDebit debit{transfer.originAccountId,
                             transfer.amount,
                             QStringLiteral("TRANSFER"),
                             QStringLiteral("TRANSFERS"),
                             transfer.description.isEmpty() ? QStringLiteral("Transferência para %1").arg(payee)
                                                            : transfer.description,
                             transfer.beneficiaryName,
                             SandboxMove::Transfer,
                             destination,
                             transfer.state == SandboxTransfer::scheduled};
    // The transfer and the group's id are captured by value, so the callback does not need the
    // request or the session to be there when the bank calls it. It does use this, so the routes
    // object has to outlive it.
    return m_bank->debit(request, session, debit,
                         [this, transfer, groupId = session.accessGroupId](const SandboxOperation &operation,
                                                                           const SandboxEnvelopeOptions &options) {
                             // The captured transfer is const inside the callback, so the fields
                             // are completed on a copy.
                             SandboxTransfer done = transfer;
                             done.id = m_bank->ledger().newId(QStringLiteral("T"));
                             // No money reaches the destination yet. The operation's id stays
                             // empty, which makes toJson() mark the record as one that cannot
                             // become a favourite.
                             if (operation.scheduled) {
                                 // Put at the front to keep the list newest first, the order in
                                 // which list() goes through it.
                                 m_bank->transfers().transfers.of(groupId).prepend(done);
                                 return SandboxResponse::success(
                                     QStringLiteral("Transferência agendada para %1.")
                                         .arg(SandboxAmounts::messageDate(done.operationDate.date())),
                                     done.toJson(false), options);
                             }
                             // These have to be set before creditDestination(), which dates the
                             // credit, and the sum held on a deposit, by operationDate.
                             done.operationId = operation.id;
                             done.state = SandboxTransfer::executed;
                             done.operationDate = operation.date;
                             creditDestination(done);
                             m_bank->transfers().transfers.of(groupId).prepend(done);
                             // Passed as false because an operation just made cannot be among the
                             // customer's favourites yet.
                             return SandboxResponse::success(QStringLiteral("Transferência realizada com sucesso."),
                                                             done.toJson(false), options);
                         });
}

// Called for a transfer that has run, with the date of its operation already in place.
void TransferRoutes::creditDestination(const SandboxTransfer &transfer)
{
    SandboxLedger &ledger = m_bank->ledger();
    // Any account of this bank: the customer's own, or another customer's.
    SandboxAccount *account = ledger.accountByNumber(transfer.destinationAccountNumber);
    // The money went to another bank, so there is nothing to credit here.
    if (!account)
        return;
    ledger.credit(*account, transfer.amount, QStringLiteral("Transferência de %1").arg(transfer.originAccountNumber),
                  QStringLiteral("TRANSFERS"), transfer.operationDate);
    // A deposit earns interest on it from today, as on a reinforcement.
    if (m_bank->deposits().terms(account->id))
        m_bank->deposits().hold(account->id, transfer.amount, transfer.operationDate);
}

// Filters the group's transfers first and cuts the page from what is left, so "hasMore" speaks of
// the matching ones and not of the whole list.
SandboxResponse TransferRoutes::list(const SandboxRequest &request, const SandboxSession &session,
                                     const SandboxEnvelopeOptions &options)
{
    const QString accountId = request.query.value(QStringLiteral("accountId"));
    // An account that the session does not find is answered as not found, rather than with an
    // empty list.
    if (request.query.contains(QStringLiteral("accountId")) && !m_bank->account(session, accountId))
        return SandboxResponse::notFound(options);
    const std::optional<int> type = SandboxPaging::queryNumber(request, QStringLiteral("operationType"), 0);
    const QString beginText = request.query.value(QStringLiteral("beginDate"));
    const QString endText = request.query.value(QStringLiteral("endDate"));
    // An absent date and an unreadable one both come out invalid. The check below looks at the
    // text as well to refuse the second, and the loop can then take an invalid date to mean no
    // limit on that side.
    const QDateTime begin = transferDate(beginText);
    const QDateTime end = transferDate(endText);
    if (!type || (!beginText.isEmpty() && !begin.isValid()) || (!endText.isEmpty() && !end.isValid()))
        return SandboxResponse::invalidRequest(QStringLiteral("Os filtros da lista não são válidos."), options);

    QJsonArray items;
    // A type of 0 lets transfers of every type through, and both ends of the period are included.
    // The favourite mark is looked up by user name, so two customers of the same group can see the
    // same transfer marked differently.
    for (const SandboxTransfer &transfer : m_bank->transfers().transfers.of(session.accessGroupId)) {
        if ((accountId.isEmpty() || transfer.originAccountId == accountId) && (*type == 0 || transfer.type == *type)
            && (!begin.isValid() || transfer.operationDate >= begin)
            && (!end.isValid() || transfer.operationDate <= end))
            items.append(transfer.toJson(m_bank->transfers().isFavorite(session.username, transfer.operationId)));
    }
    const std::optional<SandboxPage> page = SandboxPaging::byPageNumber(items, request);
    if (!page)
        return SandboxResponse::invalidRequest(QStringLiteral("A página pedida não é válida."), options);
    return SandboxResponse::success(
        QString(), QJsonObject{{QStringLiteral("transfers"), page->items}, {QStringLiteral("hasMore"), page->hasMore}},
        options);
}

SandboxResponse TransferRoutes::detail(const SandboxRequest &request, const SandboxSession &session,
                                       const SandboxEnvelopeOptions &options)
{
    // Looked up under the session's group, so the identifier of another group's transfer is
    // answered as not found.
    const SandboxTransfer *transfer =
        m_bank->transfers().transfers.find(session.accessGroupId, request.args.value(QStringLiteral("transferId")));
    if (!transfer)
        return SandboxResponse::notFound(options);
    return SandboxResponse::success(QString(), transferDetailDocument(*transfer), options);
}
