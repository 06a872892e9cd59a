/*
 * Answers requests about a customer's cards, from listing and cancelling to topping up, and about
 * top-up requests backed by uploaded documents. Handlers run behind a session check, and those
 * whose address names a card receive it already found in the session's access group. A direct
 * top-up is handed to the bank's debit, which may finish it after a challenge and then calls back
 * to credit the card. A top-up request goes in steps: documents are uploaded, a draft names them
 * by id, and submitting changes its status. The state lives in the bank's cards and ledger, so
 * whatever outlasts one call is kept as ids and looked up again.
 */
#include "sandbox/CardRoutes.h"

#include "sandbox/SandboxAmounts.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxPaging.h"
#include "sandbox/SandboxPicture.h"
#include "sandbox/SandboxServer.h"
#include "sandbox/SandboxSessionRoute.h"

#include <QJsonArray>

namespace {

// The formats of a top-up document: no other is read.
const QByteArrayList documentFormats{"png", "jpeg"};

// The customer's account by number, in any of their access groups; null for another customer's.
const SandboxAccount *accountByNumber(SandboxLedger &ledger, const QString &username, const QString &number)
{
    // Goes through all the customer's groups, not just the session's. The result points into the
    // ledger's own data, so use it before the ledger changes.
    for (SandboxAccessGroup *group : ledger.groupsOf(username)) {
        // The const view keeps the loop from detaching the list, so the address returned is that
        // of the stored account.
        for (const SandboxAccount &account : std::as_const(group->accounts)) {
            if (account.accountNumber == number)
                return &account;
        }
    }
    return nullptr;
}

// A cancelled card takes no money, whether topped up at once or by a request.
SandboxResponse cancelled(const SandboxEnvelopeOptions &options)
{
    return SandboxResponse::businessError(400, QStringLiteral("card_cancelled"),
                                          QStringLiteral("Este cartão foi cancelado."), options);
}

} // namespace

CardRoutes::CardRoutes(std::shared_ptr<SandboxBank> bank) : m_bank(std::move(bank)) {}

void CardRoutes::registerRoutes(SandboxServer &server)
{
    // Both addresses give the same list.
    addRoute(server, "GET", QStringLiteral("cards/getCards"), &CardRoutes::list);
    addRoute(server, "GET", QStringLiteral("cards"), &CardRoutes::list);
    addCardRoute(server, "GET", QStringLiteral("cards/{cardId}"), &CardRoutes::info);
    addCardRoute(server, "GET", QStringLiteral("cards/{cardId}/image"), &CardRoutes::face);
    addCardRoute(server, "GET", QStringLiteral("cards/{cardId}/movementsV2"), &CardRoutes::movements);
    addCardRoute(server, "GET", QStringLiteral("cards/{cardId}/movement"), &CardRoutes::movement);
    addCardRoute(server, "PUT", QStringLiteral("cards/{cardId}/cancel"), &CardRoutes::cancel);
    addCardRoute(server, "POST", QStringLiteral("cards/{cardId}/topup"), &CardRoutes::topUp);
    addRoute(server, "POST", QStringLiteral("cards/request"), &CardRoutes::requestCard);
    // The address names no card, so this is a plain route and rename() finds the card from the
    // body.
    addRoute(server, "PUT", QStringLiteral("cards"), &CardRoutes::rename);

    // Only the two routes that take a document name a picture owner and formats. The formats are
    // the same list storeFile() checks against, so both places accept the same kinds.
    addRoute(server, "POST", QStringLiteral("lirra/file"), &CardRoutes::uploadFile,
             SandboxSessionRoute::pictureOwner(m_bank), documentFormats);
    addRoute(server, "PUT", QStringLiteral("lirra/file/{fileId}/replace"), &CardRoutes::replaceFile,
             SandboxSessionRoute::pictureOwner(m_bank), documentFormats);
    addRoute(server, "DELETE", QStringLiteral("lirra/file/{fileId}"), &CardRoutes::removeFile);
    addRoute(server, "POST", QStringLiteral("lirra"), &CardRoutes::createTopUpRequest);
    addRoute(server, "POST", QStringLiteral("lirra/{requestId}/submit"), &CardRoutes::submitTopUpRequest);
    addRoute(server, "GET", QStringLiteral("lirra/requests"), &CardRoutes::topUpRequests);
}

// Binds the member function to this object and wraps it with the session check, so a handler gets
// a session and the reply options ready. The bound pointer is a plain one: these routes must live
// as long as the server may call them.
void CardRoutes::addRoute(SandboxServer &server, const QByteArray &method, const QString &pattern, Handler handler,
                          SandboxPictureOwner pictureOwner, const QByteArrayList &pictureFormats)
{
    server.addRoute(method, pattern, SandboxSessionRoute::make(m_bank, std::bind_front(handler, this)),
                    std::move(pictureOwner), pictureFormats);
}

void CardRoutes::addCardRoute(SandboxServer &server, const QByteArray &method, const QString &pattern,
                              CardHandler handler)
{
    // Looks the card up anew at each request, in the session's access group. An unknown id and a
    // card of another group get the same "not found", and a handler can use its card reference
    // without a null test. The pattern must call its placeholder "cardId", since that is the name
    // read here.
    const auto withCard = [this, handler](const SandboxRequest &request, const SandboxSession &session,
                                          const SandboxEnvelopeOptions &options) {
        SandboxCard *card = m_bank->cards().card(session.accessGroupId, request.args.value(QStringLiteral("cardId")));
        return card ? (this->*handler)(request, session, *card, options) : SandboxResponse::notFound(options);
    };
    server.addRoute(method, pattern, SandboxSessionRoute::make(m_bank, withCard));
}

SandboxResponse CardRoutes::list(const SandboxRequest &, const SandboxSession &session,
                                 const SandboxEnvelopeOptions &options)
{
    // A group without cards gives an empty array, not an error.
    QJsonArray cards;
    for (const SandboxCard *card : m_bank->cards().cardsOf(session.accessGroupId))
        cards.append(card->record);
    return SandboxResponse::success(QString(), cards, options);
}

SandboxResponse CardRoutes::info(const SandboxRequest &, const SandboxSession &, SandboxCard &card,
                                 const SandboxEnvelopeOptions &options)
{
    return SandboxResponse::success(QString(), card.record, options);
}

SandboxResponse CardRoutes::face(const SandboxRequest &, const SandboxSession &, SandboxCard &card,
                                 const SandboxEnvelopeOptions &)
{
    // The reply is the image itself rather than the usual envelope, so the options are not used.
    return SandboxResponse::image(SandboxPicture::png(QSize(340, 214), card.number()));
}

SandboxResponse CardRoutes::movements(const SandboxRequest &request, const SandboxSession &, SandboxCard &card,
                                      const SandboxEnvelopeOptions &options)
{
    // A size that cannot be used leaves no page, just as a cursor that byCursor() does not accept,
    // so the one refusal below answers both.
    const std::optional<int> size =
        SandboxPaging::queryNumber(request, QStringLiteral("size"), SandboxPaging::defaultPageSize);
    // The cursor is the position of the last movement already seen. If a page ends at position
    // "20", the reply carries "20", and the client sends it back as orderNumberPosition to get
    // what follows. The positions must be stored as texts, because toString() gives an empty text
    // for a number.
    const auto cursorOf = [](const QJsonValue &movement) {
        return movement[QStringLiteral("orderNumberPosition")].toString();
    };
    const std::optional<SandboxPage> page = size
        ? SandboxPaging::byCursor(card.movements, request.query.value(QStringLiteral("orderNumberPosition")), *size,
                                  cursorOf)
        : std::nullopt;
    if (!page)
        return SandboxResponse::invalidRequest(QStringLiteral("A página pedida não existe."), options);
    // An empty page has no last movement. Both positions are then undefined, and a QJsonObject
    // leaves out keys with undefined values, so the reply holds just an empty list and hasMore.
    const QJsonObject last = page->items.isEmpty() ? QJsonObject() : page->items.last().toObject();
    return SandboxResponse::success(
        QString(),
        QJsonObject{{QStringLiteral("cardMovements"), page->items},
                    {QStringLiteral("datePosition"), last.value(QStringLiteral("datePosition"))},
                    {QStringLiteral("orderNumberPosition"), last.value(QStringLiteral("orderNumberPosition"))},
                    {QStringLiteral("hasMore"), page->hasMore}},
        options);
}

SandboxResponse CardRoutes::movement(const SandboxRequest &request, const SandboxSession &, SandboxCard &card,
                                     const SandboxEnvelopeOptions &options)
{
    // An empty number is refused before the search, because a movement without an order number
    // also reads as an empty text and would match it.
    const QString orderNumber = request.query.value(QStringLiteral("orderNumber"));
    if (orderNumber.isEmpty())
        return SandboxResponse::invalidRequest(QStringLiteral("Falta o número de ordem do movimento."), options);
    // The first match is returned. This compares "orderNumber", not the "orderNumberPosition" used
    // for paging.
    for (const QJsonValue &movement : std::as_const(card.movements)) {
        if (movement[QStringLiteral("orderNumber")].toString() == orderNumber)
            return SandboxResponse::success(QString(), movement, options);
    }
    return SandboxResponse::notFound(options);
}

SandboxResponse CardRoutes::cancel(const SandboxRequest &, const SandboxSession &, SandboxCard &card,
                                   const SandboxEnvelopeOptions &options)
{
    // A second cancel is refused instead of being answered as done, so a client that repeats the
    // request must expect this code.
    if (card.isCancelled())
        return SandboxResponse::businessError(400, QStringLiteral("card_already_cancelled"),
                                              QStringLiteral("Este cartão já foi cancelado."), options);
    // The code and its readable text change together so that the record does not contradict
    // itself. The card is not removed: its details and movements can still be asked for.
    card.record.insert(QStringLiteral("status"), QStringLiteral("CANCELLED"));
    card.record.insert(QStringLiteral("statusDescriptive"), QStringLiteral("Cancelado"));
    return SandboxResponse::success(QStringLiteral("O cartão %1 foi cancelado.").arg(card.number()), {}, options);
}

SandboxResponse CardRoutes::requestCard(const SandboxRequest &request, const SandboxSession &session,
                                        const SandboxEnvelopeOptions &options)
{
    // The fields are tried in this order and the first empty one is named in the refusal, so a
    // body lacking both accountNumber and branchId is told of accountNumber.
    for (const char *key : {"cardType", "accountNumber", "cardHolderName", "branchId"}) {
        if (request.field(QLatin1String(key)).isEmpty())
            return SandboxResponse::invalidRequest(QStringLiteral("Falta o campo %1.").arg(QLatin1String(key)),
                                                   options);
    }
    // The account may be in any of the customer's access groups, while card lookups keep to the
    // session's group.
    if (!accountByNumber(m_bank->ledger(), session.username, request.field(QStringLiteral("accountNumber"))))
        return SandboxResponse::notFound(options);
    // The reply gives a new id for the request; no card is added to the customer's list here.
    return SandboxResponse::success(
        QStringLiteral("O pedido do cartão foi registado e será tratado pelo seu balcão."),
        QJsonObject{{QStringLiteral("requestId"), m_bank->cards().newId(QStringLiteral("CR"))}}, options);
}

SandboxResponse CardRoutes::rename(const SandboxRequest &request, const SandboxSession &session,
                                   const SandboxEnvelopeOptions &options)
{
    // The body's cardNumber goes through the same lookup, within the session's group, as the card
    // id of the other routes.
    SandboxCard *card = m_bank->cards().card(session.accessGroupId, request.field(QStringLiteral("cardNumber")));
    if (!card)
        return SandboxResponse::notFound(options);
    const QString name = request.field(QStringLiteral("friendlyName"));
    // Trimming is only for this test: a name of blanks is refused, but an accepted name is stored
    // just as it was sent.
    if (name.trimmed().isEmpty())
        return SandboxResponse::invalidRequest(QStringLiteral("Indique o nome do cartão."), options);
    // Replaces the whole object, so friendlyName is its only key afterwards.
    card->record.insert(QStringLiteral("additionalInfoCardView"), QJsonObject{{QStringLiteral("friendlyName"), name}});
    return SandboxResponse::success(QStringLiteral("O nome do cartão foi alterado."), card->record, options);
}

SandboxResponse CardRoutes::topUp(const SandboxRequest &request, const SandboxSession &session, SandboxCard &card,
                                  const SandboxEnvelopeOptions &options)
{
    // Must come before the debit is built: the amount is dereferenced there without a test, which
    // holds only once no problem was found.
    if (const QString problem = SandboxAmounts::problem(request, QStringLiteral("amount")); !problem.isEmpty())
        return SandboxResponse::invalidRequest(problem, options);
    const QString note = request.field(QStringLiteral("note"));
    // The values go in by position, so their order has to follow the members of SandboxDebit. The
    // destination end describes the card: a prepaid one is given as "PREPAID", another by the type
    // in its record, each with the card's currency.
    SandboxDebit debit{
        request.field(QStringLiteral("originAccount")),
        *SandboxAmounts::field(request, QStringLiteral("amount")),
        QStringLiteral("CARD_TOPUP"),
        QStringLiteral("DIVERS"),
        QStringLiteral("Carregamento do cartão %1").arg(card.number()),
        card.record.value(QStringLiteral("printedName")).toString(),
        SandboxMove::CardTopUp,
        {SandboxMoveEnd::Holder::Card,
         card.isPrepaid() ? QStringLiteral("PREPAID") : card.record.value(QStringLiteral("type")).toString(),
         card.record.value(QStringLiteral("currency")).toString()}};
    // Checked again when the debit runs: the card may be cancelled while the top-up waits for its challenge.
    debit.refusal = [this, group = card.group, cardId = card.id()](const SandboxEnvelopeOptions &refusalOptions) {
        // Finds the card by its ids, since the reference topUp() was given may no longer hold when
        // this runs. A card that is gone is not refused here; creditCard() makes that test itself.
        const SandboxCard *current = m_bank->cards().card(group, cardId);
        return current && current->isCancelled() ? std::optional(cancelled(refusalOptions)) : std::nullopt;
    };
    // The second step is captured by value because it may run after this handler has returned,
    // when the request, session and card references are gone. It replies with the options passed
    // at execution, not with those of the request that started the top-up.
    return m_bank->debit(request, session, debit,
                         [this, owner = session.username, group = card.group, cardId = card.id(),
                          note](const SandboxOperation &operation, const SandboxEnvelopeOptions &executedOptions) {
                             return creditCard(owner, group, cardId, note, operation, executedOptions);
                         });
}

// Finishes a top-up once the bank has run the debit. It gets the owner and ids instead of a
// session, as it may be called from a later request than the one that asked for the top-up.
SandboxResponse CardRoutes::creditCard(const QString &owner, const QString &group, const QString &cardId,
                                       const QString &note, const SandboxOperation &operation,
                                       const SandboxEnvelopeOptions &options)
{
    // Both ends are found before the card is credited, so a missing card or account changes
    // nothing on the card.
    SandboxCard *card = m_bank->cards().card(group, cardId);
    const SandboxAccount *source = m_bank->ledger().account(owner, operation.accountId);
    if (!card || !source)
        return SandboxResponse::notFound(options);
    SandboxLedger::credit(*card, operation);
    const QString when = SandboxLedger::dateText(operation.date);
    const QString amount = SandboxLedger::amountText(operation.amount);
    // The description is the customer's own note, which may be empty; the text with the card
    // number made in topUp() goes with the debit. The amount and date come from the same operation
    // that credited the card, so the reply agrees with it.
    const QJsonObject data{
        {QStringLiteral("operationId"), operation.id},
        {QStringLiteral("type"), operation.typeId},
        {QStringLiteral("state"), QStringLiteral("EXECUTED")},
        {QStringLiteral("nib"), source->nib},
        {QStringLiteral("iban"), source->iban},
        {QStringLiteral("swift"), QStringLiteral("NORVMZMA")},
        {QStringLiteral("originAccountNumber"), source->accountNumber},
        {QStringLiteral("destinationAccountNumber"), card->number()},
        {QStringLiteral("originAccountDestination"), source->name},
        {QStringLiteral("amount"),
         QJsonObject{{QStringLiteral("amount"), amount}, {QStringLiteral("currency"), operation.currency}}},
        {QStringLiteral("beneficiaryBank"), QStringLiteral("Norvik")},
        {QStringLiteral("description"), note},
        {QStringLiteral("operationDate"), when}};
    return SandboxResponse::success(QStringLiteral("O cartão foi carregado."), data, options);
}

SandboxResponse CardRoutes::uploadFile(const SandboxRequest &request, const SandboxSession &session,
                                       const SandboxEnvelopeOptions &options)
{
    // Null stands for a new document.
    return storeFile(request, session, nullptr, options);
}

SandboxResponse CardRoutes::replaceFile(const SandboxRequest &request, const SandboxSession &session,
                                        const SandboxEnvelopeOptions &options)
{
    // The file is searched among the customer's own. It keeps its id when replaced, so requests
    // that already name it show the new document.
    SandboxLirraFile *file = m_bank->cards().file(session.username, request.args.value(QStringLiteral("fileId")));
    return file ? storeFile(request, session, file, options) : SandboxResponse::notFound(options);
}

// Shared by uploading and replacing: a null existing file means a new one. Every check comes
// before the first change, so a refused replacement leaves the old document as it was.
SandboxResponse CardRoutes::storeFile(const SandboxRequest &request, const SandboxSession &session,
                                      SandboxLirraFile *existing, const SandboxEnvelopeOptions &options)
{
    SandboxCards &cards = m_bank->cards();
    const QString fileType = request.query.value(QStringLiteral("fileType"));
    // Only a new document needs a type. A replacement keeps the type it was uploaded with, and any
    // type sent along is ignored, so a document cannot change its role in a request that uses it.
    if (!existing && fileType.isEmpty())
        return SandboxResponse::invalidRequest(QStringLiteral("Falta o tipo do documento."), options);
    // Takes the first part named "file" and ignores the others.
    const auto part = std::find_if(request.parts.cbegin(), request.parts.cend(),
                                   [](const SandboxPart &part) { return part.name == u"file"; });
    if (part == request.parts.cend())
        return SandboxResponse::invalidRequest(QStringLiteral("O documento tem de ser uma imagem."), options);
    // Only Accepted goes on past the switch. There is no default, so a compiler can warn about a
    // new result; one left out here would pass as accepted.
    switch (SandboxPicture::check(*part, documentFormats, SandboxLimits::maxTopUpFileBytes,
                                  SandboxLimits::maxTopUpFileSide)) {
    case SandboxPicture::Upload::Accepted:
        break;
    case SandboxPicture::Upload::TooLarge:
        return SandboxResponse::invalidRequest(QStringLiteral("O documento é grande demais."), options);
    // The division is between whole numbers and drops the rest: a limit of 12500000 pixels would
    // read as 12 million.
    case SandboxPicture::Upload::TooManyPixels:
        return SandboxResponse::invalidRequest(QStringLiteral("O documento tem mais de %1 milhões de píxeis.")
                                                   .arg(SandboxLimits::maxPicturePixels / 1000000),
                                               options);
    case SandboxPicture::Upload::TooMuchWork:
        return SandboxResponse::invalidRequest(QStringLiteral("O documento é complexo demais para ser lido."), options);
    case SandboxPicture::Upload::NotAPicture:
        return SandboxResponse::invalidRequest(QStringLiteral("O documento tem de ser uma imagem PNG ou JPEG."),
                                               options);
    }
    // Counts only against new documents, so a customer at the limit can still replace one. With a
    // limit of 10, the tenth upload finds 9 and passes, and the eleventh finds 10 and is refused.
    if (!existing && cards.filesOf(session.username) >= SandboxLimits::maxTopUpFiles)
        return SandboxResponse::invalidRequest(
            QStringLiteral("Já tem %1 documentos carregados. Remova algum antes de carregar outro.")
                .arg(SandboxLimits::maxTopUpFiles),
            options);
    if (!existing) {
        // The name and data start empty and are filled below, in the lines shared with a
        // replacement.
        cards.files().append({cards.newId(QStringLiteral("LF")), session.username, fileType, {}, {}});
        // Taken after the append, which may move the list's elements and leave earlier pointers to
        // them dangling.
        existing = &cards.files().last();
    }
    existing->fileName = part->fileName;
    existing->data = part->data;
    return SandboxResponse::success(QString(),
                                    QJsonObject{{QStringLiteral("lirraFileView"),
                                                 QJsonObject{{QStringLiteral("id"), existing->id},
                                                             {QStringLiteral("fileName"), existing->fileName}}}},
                                    options);
}

SandboxResponse CardRoutes::removeFile(const SandboxRequest &request, const SandboxSession &session,
                                       const SandboxEnvelopeOptions &options)
{
    // A document can be removed even while a request names it. The request keeps the id, and
    // topUpRequests() skips ids it can no longer find.
    SandboxCards &cards = m_bank->cards();
    const SandboxLirraFile *file = cards.file(session.username, request.args.value(QStringLiteral("fileId")));
    if (!file)
        return SandboxResponse::notFound(options);
    // The index is the distance from the start of the list: for the third file it is 2. This needs
    // a pointer into that same list, unchanged since the lookup, and constData(), because data()
    // could detach the list and move its start.
    cards.files().removeAt(file - cards.files().constData());
    return SandboxResponse::success(QStringLiteral("O documento foi removido."), {}, options);
}

// Turns a body into a stored draft. The checks go from card and account to reason, amount and
// documents, and the request is added only after the last one, so a refusal leaves no partial
// draft behind.
SandboxResponse CardRoutes::createTopUpRequest(const SandboxRequest &request, const SandboxSession &session,
                                               const SandboxEnvelopeOptions &options)
{
    SandboxCards &cards = m_bank->cards();
    const SandboxCard *card = cards.card(session.accessGroupId, request.field(QStringLiteral("lirraCardNumber")));
    const QString accountId = request.field(QStringLiteral("originAccountId"));
    // An unknown card, a card that is not prepaid and an account the session does not have are all
    // answered alike, so the reply does not tell which it was. The null test has to stay first.
    if (!card || !card->isPrepaid() || !m_bank->account(session, accountId))
        return SandboxResponse::notFound(options);
    // Tested here as well as in topUp(), because a request does not go through the bank's debit.
    if (card->isCancelled())
        return cancelled(options);
    const std::optional<QJsonObject> reason = cards.reason(request.field(QStringLiteral("reason")));
    if (!reason)
        return SandboxResponse::invalidRequest(QStringLiteral("Motivo de carregamento desconhecido."), options);
    // As in topUp(), this has to pass before the amount below is dereferenced.
    if (const QString problem = SandboxAmounts::problem(request, QStringLiteral("amount")); !problem.isEmpty())
        return SandboxResponse::invalidRequest(problem, options);
    const Decimal amount = *SandboxAmounts::field(request, QStringLiteral("amount"));
    // The limit must be stored as a text: toString() gives an empty one for a JSON number.
    const Decimal limit = Decimal::exactFromString(reason->value(QStringLiteral("amountLimit")).toString());
    // The limit itself is allowed: with "5000.00", an amount of 5000.00 passes and 5000.01 is
    // refused.
    if (amount > limit)
        return SandboxResponse::invalidRequest(QStringLiteral("O montante não pode passar o limite do motivo: %1.")
                                                   .arg(SandboxAmounts::messageText(limit)),
                                               options);

    // A reason without this key reads as an empty list, and then any document sent is one too
    // many.
    const QJsonArray documents = reason->value(QStringLiteral("lirraRequestReasonNecessaryFileViews")).toArray();
    // A missing "fileIds" reads as no documents, which is fine for a reason that requires none.
    const QJsonArray sentIds = request.json.value(QStringLiteral("fileIds")).toArray();
    // One document per document type of the reason, each once.
    if (sentIds.size() > documents.size())
        return SandboxResponse::invalidRequest(
            QStringLiteral("Este motivo aceita no máximo %1 documentos.").arg(documents.size()), options);
    // Filled side by side: the ids are stored with the request, the types serve the check for
    // required documents.
    QStringList fileIds;
    QStringList fileTypes;
    for (const QJsonValue &value : sentIds) {
        // Looked up by owner, so a customer cannot attach another customer's document.
        const SandboxLirraFile *file = cards.file(session.username, value.toString());
        if (!file)
            return SandboxResponse::notFound(options);
        // Without this, one upload could fill two places: sending ["LF1", "LF1"] is refused at the
        // second entry.
        if (fileIds.contains(file->id))
            return SandboxResponse::invalidRequest(QStringLiteral("O mesmo documento foi indicado duas vezes."),
                                                   options);
        fileIds.append(file->id);
        fileTypes.append(file->fileType);
    }
    // Only obligatory documents have to be there. If a reason requires type A and merely accepts
    // type B, a file of type A is enough, while a file of type B alone is refused with the title
    // of A.
    for (const QJsonValue &document : documents) {
        const QJsonObject fileType = document[QStringLiteral("lirraFileTypeView")].toObject();
        if (document[QStringLiteral("obligatory")].toBool()
            && !fileTypes.contains(fileType.value(QStringLiteral("type")).toString()))
            return SandboxResponse::businessError(400, QStringLiteral("lirra_document_missing"),
                                                  QStringLiteral("Falta o documento obrigatório: %1.")
                                                      .arg(fileType.value(QStringLiteral("title")).toString()),
                                                  options);
    }

    // Submitting a request only changes its status, so a submitted one keeps its place in the list
    // just as a draft does.
    if (cards.requestsOf(session.username) >= SandboxLimits::maxTopUpRequests)
        return SandboxResponse::limitReached(
            QStringLiteral("Já tem %1 pedidos de carregamento, o máximo que o banco guarda.")
                .arg(SandboxLimits::maxTopUpRequests),
            options);
    // The external id is built from this one, so the two can be matched by eye.
    const QString id = cards.newId(QStringLiteral("LR"));
    // The values go in by position. The card, account and documents are kept as ids, because the
    // lists they come from may change before the request is shown again. The request starts as
    // "DRAFT", the one status submitTopUpRequest() accepts.
    cards.requests().append({id, QStringLiteral("EXT-") + id, session.username, card->group, card->id(), accountId,
                             reason->value(QStringLiteral("name")).toString(), amount,
                             request.field(QStringLiteral("comments")), fileIds, QStringLiteral("DRAFT"),
                             m_bank->sessions().now().toUTC()});
    return SandboxResponse::success(
        QStringLiteral("O pedido de carregamento foi criado. Submeta-o para ser tratado."),
        QJsonObject{{QStringLiteral("lirraRequestView"), requestView(cards.requests().last())}}, options);
}

SandboxResponse CardRoutes::submitTopUpRequest(const SandboxRequest &request, const SandboxSession &session,
                                               const SandboxEnvelopeOptions &options)
{
    // Searched by owner, so another customer's request is answered as not found.
    SandboxLirraRequest *found =
        m_bank->cards().request(session.username, request.args.value(QStringLiteral("requestId")));
    if (!found)
        return SandboxResponse::notFound(options);
    // A request is submitted once: sending the same call again is refused, not answered as done.
    if (found->status != u"DRAFT")
        return SandboxResponse::businessError(400, QStringLiteral("lirra_request_already_submitted"),
                                              QStringLiteral("Este pedido de carregamento já foi submetido."), options);
    // Changes the stored request, so the view in the reply below already shows the new status. No
    // money moves here: neither the account nor the card is touched.
    found->status = QStringLiteral("SUBMITTED");
    return SandboxResponse::success(QStringLiteral("O pedido de carregamento foi submetido."),
                                    QJsonObject{{QStringLiteral("lirraRequestView"), requestView(*found)}}, options);
}

SandboxResponse CardRoutes::topUpRequests(const SandboxRequest &, const SandboxSession &session,
                                          const SandboxEnvelopeOptions &options)
{
    SandboxCards &cards = m_bank->cards();
    QJsonArray list;
    for (const SandboxLirraRequest &request : std::as_const(cards.requests())) {
        // The list holds the requests of all customers, so this filter is what keeps the others'
        // out of the reply.
        if (request.owner != session.username)
            continue;
        // Requests store only the reason's name. Should the reason not be found, the empty object
        // yields no description and no document types, and the request is still listed under its
        // stored name.
        const QJsonObject reason = cards.reason(request.reason).value_or(QJsonObject());
        const QJsonArray documents = reason.value(QStringLiteral("lirraRequestReasonNecessaryFileViews")).toArray();
        QJsonArray files;
        for (const QString &fileId : request.fileIds) {
            const SandboxLirraFile *file = cards.file(session.username, fileId);
            if (!file)
                continue; // removed since
            QJsonObject entry{{QStringLiteral("id"), file->id},
                              {QStringLiteral("description"), file->fileName},
                              {QStringLiteral("type"), file->fileType}};
            // Adds what the reason says about a document of this type. When no type matches, the
            // entry stays with its id, file name and type alone.
            for (const QJsonValue &document : documents) {
                if (document[QStringLiteral("lirraFileTypeView")][QStringLiteral("type")].toString()
                    == file->fileType) {
                    entry.insert(QStringLiteral("obligatory"), document[QStringLiteral("obligatory")]);
                    entry.insert(QStringLiteral("lirraFileTypeView"), document[QStringLiteral("lirraFileTypeView")]);
                }
            }
            files.append(entry);
        }
        // Looked up again from the stored ids. A card or account that is not found gives an empty
        // number below, so the request stays in the list.
        const SandboxCard *card = cards.card(request.cardGroup, request.cardId);
        const SandboxAccount *account = m_bank->ledger().account(session.username, request.originAccountId);
        // "motive" is the reason's description and "motiveName" the name it was asked by.
        // "observations" is sent empty, and "comment" carries what the customer wrote.
        list.append(QJsonObject{{QStringLiteral("id"), request.id},
                                {QStringLiteral("externalId"), request.externalId},
                                {QStringLiteral("destinationCard"), card ? card->number() : QString()},
                                {QStringLiteral("amount"), SandboxLedger::amountText(request.amount)},
                                {QStringLiteral("motive"), reason.value(QStringLiteral("description"))},
                                {QStringLiteral("motiveName"), request.reason},
                                {QStringLiteral("status"), request.status},
                                {QStringLiteral("type"), QStringLiteral("TOPUP")},
                                {QStringLiteral("creationDate"), SandboxLedger::dateText(request.creationDate)},
                                {QStringLiteral("observations"), QString()},
                                {QStringLiteral("originAccount"), account ? account->accountNumber : QString()},
                                {QStringLiteral("files"), files},
                                {QStringLiteral("comment"), request.comments}});
    }
    return SandboxResponse::success(QString(), QJsonObject{{QStringLiteral("requests"), list}}, options);
}

// The form in which a single request is answered after it is created or submitted. Its keys differ
// from those of topUpRequests(): the reason's name is "lirraRequestReason" here and "motiveName"
// there, so a field added to one has to be considered for the other.
QJsonObject CardRoutes::requestView(const SandboxLirraRequest &request)
{
    const SandboxCard *card = m_bank->cards().card(request.cardGroup, request.cardId);
    const QJsonObject record = card ? card->record : QJsonObject();
    QJsonObject cardView;
    // Copies just these keys, not the whole record. For a card that is not found the values are
    // undefined, inserting them adds nothing, and cardView stays an empty object.
    for (const char *key : {"id", "cardNumber", "name", "printedName", "product"})
        cardView.insert(QLatin1String(key), record.value(QLatin1String(key)));
    return {{QStringLiteral("id"), request.id},
            {QStringLiteral("externalId"), request.externalId},
            {QStringLiteral("amount"), SandboxLedger::amountText(request.amount)},
            {QStringLiteral("lirraRequestReason"), request.reason},
            {QStringLiteral("status"), request.status},
            {QStringLiteral("cardView"), cardView}};
}
