/*
 * Serves the requests on an access group's finished and pending operations as JSON envelopes and
 * PDF receipts. Each request passes through a wrapper that finds the session's group in the shared
 * bank and hands it to a handler, which validates its input first and then reads or changes the
 * group's operation lists. Signing takes two steps: one method checks the batch and decides
 * whether a second factor is needed, the other does the work, at once or after the challenge, and
 * so looks up its state again. Two record builders shape operations for the client, using
 * reference tables loaded at construction.
 */
#include "sandbox/OperationRoutes.h"

#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxDemoData.h"
#include "sandbox/SandboxPaging.h"
#include "sandbox/SandboxPdf.h"
#include "sandbox/SandboxServer.h"
#include "sandbox/SandboxSessionRoute.h"

#include <QJsonDocument>

#include <algorithm>
#include <optional>

namespace {

// Returns a pointer into the list itself, so callers can write through it. It holds only while the
// list is not resized or replaced, and is null for an unknown identifier.
SandboxOperation *find(QList<SandboxOperation> &operations, const QString &id)
{
    const auto found = std::find_if(operations.begin(), operations.end(),
                                    [&](const SandboxOperation &operation) { return operation.id == id; });
    return found != operations.end() ? &*found : nullptr;
}

// The identifiers of a DELETE: every "id" of the query, in order.
QStringList queryIds(const SandboxRequest &request)
{
    QStringList ids;
    // The pairs are walked one by one because the key may repeat. Empty values are kept, so that
    // callers can refuse the whole request when one identifier is blank.
    for (const auto &[key, value] : request.query.pairs) {
        if (key == u"id")
            ids.append(value);
    }
    return ids;
}

// A date filter: null when the text is there but is not a date.
std::optional<QDateTime> operationDateFilter(const SandboxRequest &request, const QString &key)
{
    // There are three outcomes: an absent filter gives a contained but invalid date, which
    // history() takes as no limit; a readable one gives its UTC time; anything else, an empty text
    // included, gives nullopt and so a 400.
    if (!request.query.contains(key))
        return QDateTime();
    const QDateTime date = QDateTime::fromString(request.query.value(key), Qt::ISODateWithMs);
    return date.isValid() ? std::optional(date.toUTC()) : std::nullopt;
}

// Sums the weights of the signers who have signed, a valid date being the only mark of a
// signature. With weights 60 (dated) and 40 (no date) the result is 60; an operation is complete
// at 100.
int signedWeight(const QList<SandboxSignature> &signatures)
{
    int weight = 0;
    for (const SandboxSignature &signature : signatures) {
        if (signature.date.isValid())
            weight += signature.weight;
    }
    return weight;
}

// Returns a mutable iterator, so that a caller can set or clear the signer's date in its own list;
// end() means that the customer is not a signer. Calling begin() detaches a list that still shares
// its data, so writing through the iterator leaves the recorded signatures alone.
QList<SandboxSignature>::iterator signerOf(QList<SandboxSignature> &signatures, const QString &username)
{
    return std::find_if(signatures.begin(), signatures.end(),
                        [&](const SandboxSignature &signature) { return signature.username == username; });
}

// Builds a plain text line of the detail document. For other kinds detail() inserts "lineType"
// again, which replaces the 0 set here, and adds the fields of that kind.
QJsonObject line(const QString &fieldName, const QString &label, const QString &value)
{
    return {{QStringLiteral("lineType"), 0},
            {QStringLiteral("fieldName"), fieldName},
            {QStringLiteral("lineLabel"), label},
            {QStringLiteral("lineValue"), value}};
}

// Takes the text back out of a finished response, so that a refusal by the bank can be shown
// beside one operation of a batch. A body that is not a JSON object gives an empty text.
QString messageOf(const SandboxResponse &response)
{
    return QJsonDocument::fromJson(response.body).object().value(u"message").toString();
}

} // namespace

// Both documents are read once, here, so later changes to the files are not seen by this object.
// For the states only the "statusList" under the "*" key is kept; if either key is missing the
// list is empty and records carry no state description.
OperationRoutes::OperationRoutes(std::shared_ptr<SandboxBank> bank, const QString &dataDirectory)
    : m_bank(std::move(bank)),
      m_reference(SandboxDemoData::readObject(dataDirectory, QStringLiteral("operations/reference.json"))),
      m_statuses(SandboxDemoData::readObject(dataDirectory, QStringLiteral("operations/status.json"))
                     .value(u"*")
                     .toObject()
                     .value(u"statusList")
                     .toArray())
{
}

// Wraps a handler so that it runs only with a group: the lookup happens on each request, and a
// session without one gets 404 before the handler is called. The stored closure keeps a plain
// pointer to this object, which must therefore outlive the server's use of the route.
void OperationRoutes::add(SandboxServer &server, const QByteArray &method, const QString &pattern, Handler handler)
{
    const auto withGroup = [this, handler = std::move(handler)](const SandboxRequest &request,
                                                                const SandboxSession &session,
                                                                const SandboxEnvelopeOptions &options) {
        SandboxAccessGroup *group = m_bank->accessGroup(session);
        return group ? handler(request, session, *group, options) : SandboxResponse::notFound(options);
    };
    server.addRoute(method, pattern, SandboxSessionRoute::make(m_bank, withGroup));
}

// Each lambda passes on only what its handler needs. The two notification routes share one handler
// and differ just in the body fields that they require.
void OperationRoutes::registerRoutes(SandboxServer &server)
{
    add(server, "GET", QStringLiteral("operations"),
        [this](const auto &request, const auto &, auto &group, const auto &options) {
            return history(request, group, options);
        });
    add(server, "GET", QStringLiteral("operations/types"),
        [this](const auto &request, const auto &, auto &, const auto &options) { return types(request, options); });
    add(server, "GET", QStringLiteral("operations/{operationId}/generic"),
        [this](const auto &request, const auto &, auto &group, const auto &options) {
            return detail(request.args.value(QStringLiteral("operationId")), group, options);
        });
    add(server, "GET", QStringLiteral("operations/generateReceipt"),
        [this](const auto &request, const auto &, auto &group, const auto &options) {
            return receipt(request, group, options);
        });
    add(server, "POST", QStringLiteral("operations/{identifier}/notification/email"),
        [this](const auto &request, const auto &, auto &group, const auto &options) {
            return notification(request, group, {QStringLiteral("email"), QStringLiteral("subject")}, options);
        });
    add(server, "POST", QStringLiteral("operations/{identifier}/notification/sms"),
        [this](const auto &request, const auto &, auto &group, const auto &options) {
            return notification(request, group, {QStringLiteral("phoneNumber")}, options);
        });
    add(server, "GET", QStringLiteral("operations/signed"),
        [this](const auto &, const auto &session, auto &group, const auto &options) {
            return pending(session, group, options);
        });
    add(server, "POST", QStringLiteral("operations/signed/signatures"),
        [this](const auto &request, const auto &session, auto &group, const auto &options) {
            return sign(request, session, group, options);
        });
    add(server, "DELETE", QStringLiteral("operations/signed/signature"),
        [this](const auto &request, const auto &session, auto &group, const auto &options) {
            return unsign(request, session, group, options);
        });
    add(server, "DELETE", QStringLiteral("operations"),
        [this](const auto &request, const auto &, auto &group, const auto &options) {
            return remove(request, group, options);
        });
}

SandboxResponse OperationRoutes::history(const SandboxRequest &request, SandboxAccessGroup &group,
                                         const SandboxEnvelopeOptions &options) const
{
    const auto begin = operationDateFilter(request, QStringLiteral("beginDate"));
    const auto end = operationDateFilter(request, QStringLiteral("endDate"));
    const auto status = SandboxPaging::queryNumber(request, QStringLiteral("status"), 0);
    // An empty optional means a filter that was given but could not be read. It is refused rather
    // than ignored, since ignoring it would return a wider list than the client asked for.
    if (!begin || !end || !status)
        return SandboxResponse::invalidRequest(QStringLiteral("O filtro indicado não é válido."), options);
    QJsonArray items;
    // Both date limits are inclusive, and an invalid date switches its limit off. Status 0 lets
    // all states through. With status 1 and only a "beginDate", an operation dated exactly at that
    // moment in state 1 is kept.
    for (const SandboxOperation &operation : std::as_const(group.operations)) {
        if ((begin->isValid() && operation.date < *begin) || (end->isValid() && operation.date > *end)
            || (*status != 0 && operation.state != *status))
            continue;
        items.append(historyRecord(operation));
    }
    // Paging comes after filtering, so page numbers and "hasMore" count matching operations only.
    const auto page = SandboxPaging::byPageNumber(items, request);
    if (!page)
        return SandboxResponse::invalidRequest(QStringLiteral("A página pedida não é válida."), options);
    return SandboxResponse::envelope(
        QStringLiteral("ok"), QString(),
        QJsonObject{{QStringLiteral("customerOperations"), page->items}, {QStringLiteral("hasMore"), page->hasMore}},
        options);
}

SandboxResponse OperationRoutes::types(const SandboxRequest &request, const SandboxEnvelopeOptions &options) const
{
    // The two flags do not combine: when both are "true", "onlyFavoritable" wins and "onlyListed"
    // is ignored. Only the exact text "true" turns a flag on.
    const bool favoritable = request.query.value(QStringLiteral("onlyFavoritable")) == u"true";
    const bool listed = !favoritable && request.query.value(QStringLiteral("onlyListed")) == u"true";
    QJsonArray result;
    for (const QJsonValue &entry : m_reference.value(u"types").toArray()) {
        QJsonObject type = entry.toObject();
        if ((favoritable && !type.value(u"favoritable").toBool()) || (listed && !type.value(u"listed").toBool()))
            continue;
        // The code is the key by which type() matches an operation to its entry, and it stays out
        // of the answer. The entry is a copy, so the reference table keeps it.
        type.remove(QStringLiteral("code"));
        result.append(type);
    }
    return SandboxResponse::envelope(QStringLiteral("ok"), QString(), result, options);
}

// Looks in the history first and then among the pending operations. Where the operation was found
// decides the text of its state and whether a beneficiary group is added.
SandboxResponse OperationRoutes::detail(const QString &operationId, SandboxAccessGroup &group,
                                        const SandboxEnvelopeOptions &options) const
{
    const SandboxOperation *operation = find(group.operations, operationId);
    const bool isPending = !operation;
    if (isPending)
        operation = find(group.pendingOperations, operationId);
    if (!operation)
        return SandboxResponse::notFound(options);
    // Used only for the description of the state of a finished operation; a pending one shows a
    // fixed text instead.
    const QJsonObject history = historyRecord(*operation);
    QJsonObject amount = line(QStringLiteral("customerOperation_amount"), QStringLiteral("Montante"),
                              SandboxLedger::amountText(operation->amount));
    // insert() replaces the text type set by line(). The amount stays in "lineValue" as text and
    // is repeated in "lineDecimal", next to its currency.
    amount.insert(QStringLiteral("lineType"), 2);
    amount.insert(QStringLiteral("lineDecimal"), SandboxLedger::amountText(operation->amount));
    amount.insert(QStringLiteral("lineCurrency"), operation->currency);
    // The text value stays empty, because the date travels in "lineDate".
    QJsonObject date = line(QStringLiteral("customerOperation_date"), QStringLiteral("Data"), QString());
    date.insert(QStringLiteral("lineType"), 4);
    date.insert(QStringLiteral("lineDate"), SandboxLedger::dateText(operation->date));
    const QJsonArray lines{
        line(QStringLiteral("customerOperation_id"), QStringLiteral("Operação"), operation->id),
        line(QStringLiteral("customerOperation_type"), QStringLiteral("Tipo"),
             type(operation->typeId).value(u"name").toString()),
        line(QStringLiteral("customerOperation_description"), QStringLiteral("Descrição"), operation->description),
        line(QStringLiteral("customerOperation_beneficiary"), QStringLiteral("Beneficiário"),
             operation->beneficiaryName),
        amount,
        date,
        line(QStringLiteral("customerOperation_state"), QStringLiteral("Estado"),
             isPending ? QStringLiteral("Aguarda assinaturas")
                       : history.value(u"state").toObject().value(u"description").toString()),
    };
    const QJsonObject lineGroup{{QStringLiteral("id"), QStringLiteral("1")},
                                {QStringLiteral("lineGroupIndex"), QStringLiteral("0")},
                                {QStringLiteral("label"), QStringLiteral("Detalhe da operação")},
                                {QStringLiteral("shouldDisplay"), true},
                                {QStringLiteral("default"), true}};
    QJsonArray groups{QJsonObject{{QStringLiteral("lineGroup"), lineGroup}, {QStringLiteral("lines"), lines}}};
    // Transfers of the history carry a second group, so that their detail shows its tab strip.
    if (!isPending && operation->typeId == QLatin1String("TRANSFER")) {
        // The number is derived from the operation's identifier, so repeated requests show the
        // same one without storing it. The hash is cut to ten digits and padded with zeros:
        // 1234567 becomes 0001234567, and the text reads "0008 0000 0001234567 101 00".
        const QString nib =
            QStringLiteral("0008 0000 %1 101 00").arg(qHash(operation->id) % 10000000000ULL, 10, 10, QLatin1Char('0'));
        const QJsonObject beneficiaryGroup{{QStringLiteral("id"), QStringLiteral("2")},
                                           {QStringLiteral("lineGroupIndex"), QStringLiteral("1")},
                                           {QStringLiteral("label"), QStringLiteral("Beneficiário")},
                                           {QStringLiteral("shouldDisplay"), true},
                                           {QStringLiteral("default"), false}};
        const QJsonArray beneficiaryLines{
            line(QStringLiteral("beneficiary_name"), QStringLiteral("Nome"), operation->beneficiaryName),
            line(QStringLiteral("beneficiary_bank"), QStringLiteral("Banco"), QStringLiteral("Banco Norvik")),
            line(QStringLiteral("beneficiary_nib"), QStringLiteral("NIB"), nib),
        };
        groups.append(
            QJsonObject{{QStringLiteral("lineGroup"), beneficiaryGroup}, {QStringLiteral("lines"), beneficiaryLines}});
    }
    return SandboxResponse::envelope(QStringLiteral("ok"), QString(),
                                     QJsonObject{{QStringLiteral("lineGroups"), groups}}, options);
}

SandboxResponse OperationRoutes::receipt(const SandboxRequest &request, SandboxAccessGroup &group,
                                         const SandboxEnvelopeOptions &options) const
{
    const QString id = request.query.value(QStringLiteral("operationID"));
    if (id.isEmpty())
        return SandboxResponse::invalidRequest(QStringLiteral("Indique a operação."), options);
    const SandboxOperation *operation = find(group.operations, id);
    // Only state 1 has a receipt, the same test that sets "hasReceipt" in historyRecord(). A
    // pending operation is not searched for, so it answers 404 like an unknown one.
    if (!operation || operation->state != 1)
        return SandboxResponse::notFound(options);
    return SandboxResponse::pdf(SandboxPdf::receipt(*operation));
}

// Checks that the operation has a receipt and that the body holds the required fields, then
// confirms. It changes no state, and the contents of the fields are not used.
SandboxResponse OperationRoutes::notification(const SandboxRequest &request, SandboxAccessGroup &group,
                                              const QStringList &required, const SandboxEnvelopeOptions &options) const
{
    const SandboxOperation *operation = find(group.operations, request.args.value(QStringLiteral("identifier")));
    if (!operation || operation->state != 1)
        return SandboxResponse::notFound(options);
    for (const QString &key : required) {
        // A missing field and one of another JSON type are refused alike, and the message names
        // the first that fails.
        if (!request.json.value(key).isString())
            return SandboxResponse::invalidRequest(QStringLiteral("Falta o campo %1.").arg(key), options);
    }
    return SandboxResponse::envelope(QStringLiteral("ok"), QStringLiteral("O comprovativo foi enviado."), QJsonValue(),
                                     options);
}

SandboxResponse OperationRoutes::pending(const SandboxSession &session, SandboxAccessGroup &group,
                                         const SandboxEnvelopeOptions &options) const
{
    QJsonArray list;
    // The session's username goes along because the record marks which signer is the reader, so
    // two signers of one group get different flags for the same operation.
    for (const SandboxOperation &operation : std::as_const(group.pendingOperations))
        list.append(pendingRecord(operation, signaturesOf(operation, group.id), group, session.username));
    return SandboxResponse::envelope(
        QStringLiteral("ok"), QString(),
        QJsonObject{{QStringLiteral("defaultAccountWeight"), m_bank->signers().defaultAccountWeight(group.id)},
                    {QStringLiteral("list"), list}},
        options);
}

// Validates the whole batch, decides whether it needs a challenge, and leaves the signing itself
// to signNow(). Nothing is changed here.
SandboxResponse OperationRoutes::sign(const SandboxRequest &request, const SandboxSession &session,
                                      SandboxAccessGroup &group, const SandboxEnvelopeOptions &options)
{
    QStringList ids;
    for (const QJsonValue &id : request.json.value(u"operationIds").toArray())
        ids.append(id.toString());
    // An element that is not a string becomes an empty text above, and contains() matches null and
    // empty texts alike, so one bad element refuses the batch.
    if (ids.isEmpty() || ids.contains(QString()))
        return SandboxResponse::invalidRequest(QStringLiteral("Indique as operações a assinar."), options);
    bool challenged = false;
    for (const QString &id : std::as_const(ids)) {
        const SandboxOperation *operation = find(group.pendingOperations, id);
        if (!operation)
            return SandboxResponse::notFound(options);
        // The operations that this signature completes run now, and large ones need the second factor.
        QList<SandboxSignature> signatures = signaturesOf(*operation, group.id);
        const auto own = signerOf(signatures, session.username);
        // Only a signature that would complete a large operation counts. With 60 already signed
        // and an own weight of 40 the sum is 100, so an amount above the threshold needs the
        // challenge; an amount equal to it does not. With 30 signed the sum is 70 and nothing
        // would run yet.
        if (own != signatures.end() && !own->date.isValid() && signedWeight(signatures) + own->weight >= 100
            && operation->amount > m_bank->debitChallengeThreshold())
            challenged = true;
    }
    // The token and identifiers are copied into the closure, because it may run after this request
    // and its session reference are gone. It carries no operation pointers or group for the same
    // reason.
    auto run = [this, token = session.token, ids](const SandboxRequest &) { return signNow(token, ids); };
    if (challenged)
        return m_bank->challenges().issue(2, *m_bank->customer(session.username), request, std::move(run),
                                          session.token, options);
    return run(request);
}

// Signs for the customer and reports on each operation separately: one that cannot be signed goes
// to the failed list and the rest continue. Only a lost session or group, or an operation no
// longer pending, refuses the batch.
SandboxResponse OperationRoutes::signNow(const QString &sessionToken, const QStringList &ids)
{
    // The session may have ended, or changed group, while a challenge waited.
    const SandboxSession *session = m_bank->sessions().find(sessionToken);
    SandboxAccessGroup *group = session ? m_bank->accessGroup(*session) : nullptr;
    if (!group)
        return SandboxResponse::failure(401, QStringLiteral("invalid_token_for_channel"),
                                        QStringLiteral("Sessão inválida."));
    const SandboxEnvelopeOptions options = m_bank->sessions().options(*session);
    // As before the challenge: a batch with an operation no longer pending (deleted or executed while the challenge
    // waited) is refused whole, and nothing of it is signed.
    if (!std::all_of(ids.cbegin(), ids.cend(),
                     [group](const QString &id) { return find(group->pendingOperations, id); }))
        return SandboxResponse::notFound(options);
    // Taken once, so that all signatures of a batch carry the same time.
    const QDateTime now = m_bank->sessions().now().toUTC();
    QJsonArray signedOnes;
    QJsonArray failed;
    for (const QString &id : ids) {
        SandboxOperation *operation = find(group->pendingOperations, id);
        // A working copy: the date set below reaches the operation only if the list is assigned
        // back, which lets a refused execution leave no trace.
        QList<SandboxSignature> signatures = signaturesOf(*operation, group->id);
        const auto own = signerOf(signatures, session->username);
        // Either the customer is not among the signers or has already signed. The record goes back
        // as it stands, with a message.
        if (own == signatures.end() || own->date.isValid()) {
            QJsonObject record = pendingRecord(*operation, signatures, *group, session->username);
            record.insert(QStringLiteral("errorMessage"),
                          QStringLiteral("Não tem assinatura pendente nesta operação."));
            failed.append(record);
            continue;
        }
        own->date = now;
        // Built before the operation is run, while it is still in the pending list, and from the
        // working copy, so that it shows the new signature.
        QJsonObject record = pendingRecord(*operation, signatures, *group, session->username);
        // For two signers of 50 each, the first signature gives 50 and is stored; the second
        // starts from that stored list, reaches 100 and runs the operation.
        if (signedWeight(signatures) >= 100) {
            if (const auto refused = m_bank->executePending(*session, id)) {
                // Nothing was recorded: the operation waits as it was.
                QJsonObject unchanged =
                    pendingRecord(*operation, signaturesOf(*operation, group->id), *group, session->username);
                unchanged.insert(QStringLiteral("errorMessage"), messageOf(*refused));
                failed.append(unchanged);
                continue;
            }
        } else {
            // Storing the list also fixes the signers of this operation: from now on
            // signaturesOf() returns this list and no longer the group's usual one.
            operation->signatures = signatures;
        }
        signedOnes.append(record);
    }
    return SandboxResponse::envelope(
        QStringLiteral("ok"), QString(),
        QJsonObject{
            {QStringLiteral("successfulList"), QJsonObject{{QStringLiteral("signedOperationView"), signedOnes}}},
            {QStringLiteral("failedList"), QJsonObject{{QStringLiteral("signedOperationView"), failed}}}},
        options);
}

SandboxResponse OperationRoutes::unsign(const SandboxRequest &request, const SandboxSession &session,
                                        SandboxAccessGroup &group, const SandboxEnvelopeOptions &options) const
{
    const QStringList ids = queryIds(request);
    if (ids.isEmpty() || ids.contains(QString()))
        return SandboxResponse::invalidRequest(QStringLiteral("Indique as operações."), options);
    // The new lists are collected first and written only after all identifiers have passed, so a
    // refusal halfway leaves every signature in place. The pointers stay good because the pending
    // list itself is not resized in between.
    QList<std::pair<SandboxOperation *, QList<SandboxSignature>>> changes;
    for (const QString &id : ids) {
        SandboxOperation *operation = find(group.pendingOperations, id);
        if (!operation)
            return SandboxResponse::notFound(options);
        QList<SandboxSignature> signatures = signaturesOf(*operation, group.id);
        const auto own = signerOf(signatures, session.username);
        // Withdrawing needs an existing signature of this customer; being a signer who has not
        // signed is refused in the same way as not being one.
        if (own == signatures.end() || !own->date.isValid())
            return SandboxResponse::invalidRequest(QStringLiteral("Não assinou a operação %1.").arg(id), options);
        // An invalid date makes the signer unsigned again. The entry and its weight stay in the
        // list, so the customer can sign later.
        own->date = QDateTime();
        changes.append({operation, signatures});
    }
    for (const auto &[operation, signatures] : changes)
        operation->signatures = signatures;
    return SandboxResponse::envelope(QStringLiteral("ok"), QStringLiteral("A assinatura foi retirada."), QJsonValue(),
                                     options);
}

SandboxResponse OperationRoutes::remove(const SandboxRequest &request, SandboxAccessGroup &group,
                                        const SandboxEnvelopeOptions &options) const
{
    const QStringList ids = queryIds(request);
    if (ids.isEmpty() || ids.contains(QString()))
        return SandboxResponse::invalidRequest(QStringLiteral("Indique as operações a apagar."), options);
    // All identifiers are checked before the bank removes anything, so one unknown operation
    // leaves the others pending.
    for (const QString &id : ids) {
        if (!find(group.pendingOperations, id))
            return SandboxResponse::notFound(options);
    }
    m_bank->removePending(group, ids);
    return SandboxResponse::envelope(QStringLiteral("ok"), QStringLiteral("As operações foram apagadas."), QJsonValue(),
                                     options);
}

// An empty list stands for "nobody has signed yet". The result is a copy, and callers that change
// it must assign it back to the operation.
QList<SandboxSignature> OperationRoutes::signaturesOf(const SandboxOperation &operation, const QString &groupId) const
{
    return operation.signatures.isEmpty() ? m_bank->signers().of(groupId) : operation.signatures;
}

QJsonObject OperationRoutes::type(const QString &typeId) const
{
    for (const QJsonValue &entry : m_reference.value(u"types").toArray()) {
        if (entry.toObject().value(u"code").toString() == typeId)
            return entry.toObject();
    }
    // An unknown code still yields an object with both fields that callers read, so the code
    // itself appears as the name.
    return {{QStringLiteral("id"), QStringLiteral("0")}, {QStringLiteral("name"), typeId}};
}

// Builds the record that the history lists, and from which detail() takes the state text.
QJsonObject OperationRoutes::historyRecord(const SandboxOperation &operation) const
{
    const QString state = QString::number(operation.state);
    // Stays empty when no entry has the state's number. Its description is then undefined, and a
    // QJsonObject leaves out a key with an undefined value; the same happens to "channel" below
    // for a channel that the reference does not list.
    QJsonObject status;
    for (const QJsonValue &entry : m_statuses) {
        if (entry.toObject().value(u"id").toString() == state)
            status = entry.toObject();
    }
    QJsonObject record{
        {QStringLiteral("id"), operation.id},
        {QStringLiteral("operation"),
         QJsonObject{{QStringLiteral("id"), type(operation.typeId).value(u"id")},
                     {QStringLiteral("name"), operation.description}}},
        {QStringLiteral("state"),
         QJsonObject{{QStringLiteral("id"), state}, {QStringLiteral("description"), status.value(u"description")}}},
        {QStringLiteral("channel"), m_reference.value(u"channels").toObject().value(operation.channel)},
        {QStringLiteral("amount"),
         QJsonObject{{QStringLiteral("amount"), SandboxLedger::amountText(operation.amount)},
                     {QStringLiteral("currency"), operation.currency}}},
        {QStringLiteral("beneficiaryName"), operation.beneficiaryName},
        {QStringLiteral("startDate"), SandboxLedger::dateText(operation.date)},
        {QStringLiteral("hasReceipt"), operation.state == 1},
    };
    // Only an operation that has finished, run or rejected, has an end.
    if (operation.state != 2)
        record.insert(QStringLiteral("endDate"), SandboxLedger::dateText(operation.date.addSecs(60)));
    return record;
}

// Takes the signatures apart from the operation because signNow() passes a list with a signature
// that is not yet stored. The username decides who "me" is.
QJsonObject OperationRoutes::pendingRecord(const SandboxOperation &operation, const QList<SandboxSignature> &signatures,
                                           SandboxAccessGroup &group, const QString &username) const
{
    // May be null when the group has no such account; the account fields below are then sent as
    // empty texts, so the record keeps its shape.
    const SandboxAccount *account = SandboxLedger::account(group, operation.accountId);
    const QJsonObject operationType = type(operation.typeId);
    QJsonArray signatureList;
    bool onMe = false;
    bool onOthers = false;
    for (const SandboxSignature &signature : signatures) {
        const bool me = signature.username == username;
        QJsonObject member{{QStringLiteral("name"), signature.name},
                           {QStringLiteral("weight"), signature.weight},
                           {QStringLiteral("me"), me}};
        if (signature.date.isValid())
            member.insert(QStringLiteral("signDate"), SandboxLedger::dateText(signature.date));
        else if (signature.weight > 0)
            (me ? onMe : onOthers) = true;
        signatureList.append(member);
    }
    QJsonObject record{
        {QStringLiteral("id"), operation.id},
        {QStringLiteral("amount"),
         QJsonObject{{QStringLiteral("amount"), SandboxLedger::amountText(operation.amount)},
                     {QStringLiteral("currency"), operation.currency}}},
        {QStringLiteral("channel"), operation.channel},
        {QStringLiteral("originAccountId"), operation.accountId},
        {QStringLiteral("originAccountNumber"), account ? account->accountNumber : QString()},
        {QStringLiteral("originAccountDescription"), account ? account->description : QString()},
        {QStringLiteral("originAccountBalance"),
         account ? SandboxLedger::amountText(account->availableBalance) : QString()},
        {QStringLiteral("operationTypeId"), operationType.value(u"id")},
        {QStringLiteral("destinationAccountDescription"), operation.beneficiaryName},
        {QStringLiteral("createDate"), SandboxLedger::dateText(operation.date)},
        {QStringLiteral("beneficiaryName"), operation.beneficiaryName},
        {QStringLiteral("operationDescription"), operation.description},
        {QStringLiteral("dependentOnMe"), onMe},
        {QStringLiteral("dependentOnOthers"), onOthers},
        {QStringLiteral("bulkOperation"), !operation.batchFileName.isEmpty()},
        {QStringLiteral("typeDescription"), operationType.value(u"name")},
        {QStringLiteral("signatureList"), signatureList},
    };
    // The file name is what marks a batch, both for "bulkOperation" above and for this object. The
    // total is the operation's own amount.
    if (!operation.batchFileName.isEmpty())
        record.insert(QStringLiteral("batchFileSubmission"),
                      QJsonObject{{QStringLiteral("originalFileName"), operation.batchFileName},
                                  {QStringLiteral("totalAmount"), SandboxLedger::amountText(operation.amount)},
                                  {QStringLiteral("entryCount"), operation.batchEntryCount}});
    return record;
}
