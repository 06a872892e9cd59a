/*
 * Answers the sandbox's calls about a customer's conversations, their messages and attachments,
 * and alerts. registerRoutes ties URL patterns to member handlers, each wrapped so that it runs
 * with a session; the routes under one conversation also look up its record first and hand it over
 * by reference. Handlers change the records in the bank's message store in place, so a change
 * shows in the next call. Both ways of writing a message end in postMessage, after the checks that
 * may refuse it. Replies are copies shaped by replied and repliedMessage, and the latter needs the
 * server that registerRoutes stores.
 */
#include "sandbox/MessageRoutes.h"

#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxPdf.h"
#include "sandbox/SandboxServer.h"
#include "sandbox/SandboxSessionRoute.h"

#include <QSet>
#include <QUrl>

#include <algorithm>

namespace {

// The states that edit accepts, in either direction between them; create takes only the first.
const QStringList statuses{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
const QString pending = QStringLiteral("1");
// The query fields that every call carries, which are no filters.
const QStringList appFields{QStringLiteral("appVersion"), QStringLiteral("clientApp"), QStringLiteral("token")};
// The customer's side of a conversation.
const QString customerDirection = QStringLiteral("2");

// The customer's full name, the sender of their messages.
QString nameOf(const SandboxCustomer &customer)
{
    // A missing step in the chain yields an empty object or string, so a record without a name
    // gives an empty sender.
    return customer.record.value(QStringLiteral("customer")).toObject().value(QStringLiteral("name")).toString();
}

QString idOf(const QJsonObject &record)
{
    return record.value(QStringLiteral("id")).toString();
}

} // namespace

// Indexes the conversation types by their identifier, so that create can check a "typeId" and copy
// the whole type record into the conversation with one lookup. If the file has no "*" array, the
// index stays empty and create refuses each type.
MessageRoutes::MessageRoutes(std::shared_ptr<SandboxBank> bank, const QString &dataDirectory) : m_bank(std::move(bank))
{
    const QJsonObject file =
        SandboxDemoData::readObject(dataDirectory, QStringLiteral("messages/conversation-types.json"));
    // When two types share an identifier, the later one replaces the earlier.
    for (const QJsonValue &type : file.value(QStringLiteral("*")).toArray())
        m_types.insert(idOf(type.toObject()), type);
}

// Must run before a message with attachment links is replied, because repliedMessage resolves the
// links against m_server. Only the pointer is kept, so the server has to outlive its use here.
void MessageRoutes::registerRoutes(SandboxServer &server)
{
    m_server = &server;
    addRoute(server, "GET", QStringLiteral("conversations"), &MessageRoutes::list);
    addRoute(server, "POST", QStringLiteral("conversations"), &MessageRoutes::create);
    addRoute(server, "DELETE", QStringLiteral("conversations"), &MessageRoutes::clear);
    addRoute(server, "GET", QStringLiteral("conversations/unread/count"), &MessageRoutes::unreadCount);
    addRoute(server, "GET", QStringLiteral("conversations/attachments/{attachmentId}"), &MessageRoutes::attachment);
    // From here the patterns carry {id}, the argument name that addConversationRoute reads. A
    // conversation pattern that used another name would find no record.
    addConversationRoute(server, "GET", QStringLiteral("conversations/{id}"), &MessageRoutes::show);
    addConversationRoute(server, "PUT", QStringLiteral("conversations/{id}"), &MessageRoutes::edit);
    addConversationRoute(server, "DELETE", QStringLiteral("conversations/{id}"), &MessageRoutes::remove);
    addConversationRoute(server, "GET", QStringLiteral("conversations/{id}/messages"), &MessageRoutes::messages);
    addConversationRoute(server, "POST", QStringLiteral("conversations/{id}/messages"), &MessageRoutes::addMessage);
    addConversationRoute(server, "GET", QStringLiteral("conversations/{id}/messages/{messageId}"),
                         &MessageRoutes::message);
    addRoute(server, "GET", QStringLiteral("alerts"), &MessageRoutes::alerts);
    addRoute(server, "GET", QStringLiteral("alerts/{id}"), &MessageRoutes::showAlert);
    addRoute(server, "PUT", QStringLiteral("alerts/{id}"), &MessageRoutes::editAlert);
}

// Binds the handler to this object, which leaves the request, session and options for the session
// route to pass. The bound pointer does not own the object, so it must live as long as the server
// may call the route.
void MessageRoutes::addRoute(SandboxServer &server, const QByteArray &method, const QString &pattern, Handler handler)
{
    server.addRoute(method, pattern, SandboxSessionRoute::make(m_bank, std::bind_front(handler, this)));
}

void MessageRoutes::addConversationRoute(SandboxServer &server, const QByteArray &method, const QString &pattern,
                                         ConversationHandler handler)
{
    // The lookup happens on each request, not at registration, so the handler gets the record as
    // it is now. Its reference points at the stored record: a handler may edit the fields freely,
    // but must not use the reference after adding or removing conversations, as remove shows.
    const auto withConversation = [this, handler](const SandboxRequest &request, const SandboxSession &session,
                                                  const SandboxEnvelopeOptions &options) {
        QJsonObject *conversation =
            m_bank->messages().conversation(session.username, request.args.value(QStringLiteral("id")));
        return conversation ? (this->*handler)(request, session, *conversation, options)
                            : SandboxResponse::notFound(options);
    };
    server.addRoute(method, pattern, SandboxSessionRoute::make(m_bank, withConversation));
}

// Keeps a conversation only if it matches all the filters together. With status=2 and a token in
// the query, the token is skipped and only the status is compared, so conversations with status
// "2" remain. Without filters all_of is true and the whole list is returned.
SandboxResponse MessageRoutes::list(const SandboxRequest &request, const SandboxSession &session,
                                    const SandboxEnvelopeOptions &options)
{
    QJsonArray conversations;
    for (const QJsonObject &conversation : m_bank->messages().conversations(session.username)) {
        const bool matches =
            std::all_of(request.query.pairs.cbegin(), request.query.pairs.cend(), [&](const auto &pair) {
                // A field that the record lacks reads as an empty string, so a filter with an
                // unknown name and some value matches nothing instead of being ignored.
                return appFields.contains(pair.first) || conversation.value(pair.first).toString() == pair.second;
            });
        if (matches)
            conversations.append(replied(conversation));
    }
    return SandboxResponse::success(QString(), conversations, options);
}

// Leaves the unread count as it is; only reading the message list through messages resets it.
SandboxResponse MessageRoutes::show(const SandboxRequest &, const SandboxSession &, QJsonObject &conversation,
                                    const SandboxEnvelopeOptions &options)
{
    return SandboxResponse::success(QString(), replied(conversation), options);
}

// A GET that changes state: listing the messages is what counts as reading them.
SandboxResponse MessageRoutes::messages(const SandboxRequest &, const SandboxSession &, QJsonObject &conversation,
                                        const SandboxEnvelopeOptions &options)
{
    // The count is a string, as in create. A record without the field is left without it, not
    // given a new one.
    if (conversation.contains(QStringLiteral("customerUnreadMessages")))
        conversation.insert(QStringLiteral("customerUnreadMessages"), QStringLiteral("0"));
    QJsonArray messages;
    for (const QJsonValue &message : conversation.value(QStringLiteral("messages")).toArray())
        messages.append(repliedMessage(message.toObject()));
    return SandboxResponse::success(QString(), messages, options);
}

// Searches only the path's conversation, so a message identifier from another conversation answers
// 404. Unlike messages, it does not touch the unread count.
SandboxResponse MessageRoutes::message(const SandboxRequest &request, const SandboxSession &, QJsonObject &conversation,
                                       const SandboxEnvelopeOptions &options)
{
    for (const QJsonValue &message : conversation.value(QStringLiteral("messages")).toArray()) {
        if (idOf(message.toObject()) == request.args.value(QStringLiteral("messageId")))
            return SandboxResponse::success(QString(), repliedMessage(message.toObject()), options);
    }
    return SandboxResponse::notFound(options);
}

// Makes all its checks before it draws an identifier or stores anything, so a refused request
// leaves the customer's conversations as they were. The first message goes through postMessage
// like later ones, and the conversation enters the list only once it is complete.
SandboxResponse MessageRoutes::create(const SandboxRequest &request, const SandboxSession &session,
                                      const SandboxEnvelopeOptions &options)
{
    const QString subject = request.json.value(QStringLiteral("subject")).toString().trimmed();
    // A missing type or status falls back to "1", so a body with only a subject and a message is
    // enough.
    const QString typeId = request.json.value(QStringLiteral("typeId")).toString(QStringLiteral("1"));
    const QString status = request.json.value(QStringLiteral("status")).toString(pending);
    const QString text = request.json.value(QStringLiteral("message"))[QLatin1String("text")].toString().trimmed();
    if (subject.isEmpty() || text.isEmpty())
        return SandboxResponse::invalidRequest(QStringLiteral("Indique o assunto e a mensagem."), options);
    // A new conversation waits for the bank's answer: it cannot begin solved or closed.
    if (!m_types.contains(typeId) || status != pending)
        return SandboxResponse::invalidRequest(QStringLiteral("Tipo ou estado de conversa inválido."), options);
    // The comparison is >=, because the new conversation is not yet in the list: a customer who
    // holds exactly the maximum is refused.
    if (m_bank->messages().conversations(session.username).size() >= SandboxLimits::maxConversations)
        return SandboxResponse::limitReached(
            QStringLiteral("Já tem %1 conversas, o máximo. Apague alguma antes de criar outra.")
                .arg(SandboxLimits::maxConversations),
            options);
    // Subject and text are counted together, in UTF-8 bytes and not characters: "Olá" has 3
    // characters but counts as 4 bytes.
    if (auto refused = refuseTexts(session, subject.toUtf8().size() + text.toUtf8().size(), options))
        return *refused;
    const QString now = SandboxLedger::dateText(m_bank->sessions().now());
    // The type is stored as its full record, not just its identifier. managerUnreadMessages starts
    // at "0" because postMessage adds one for the first message, which leaves it at "1".
    QJsonObject conversation{{QStringLiteral("id"), m_bank->ledger().newId(QStringLiteral("CV"))},
                             {QStringLiteral("conversationType"), m_types.value(typeId)},
                             {QStringLiteral("sender"), nameOf(*m_bank->customer(session.username))},
                             {QStringLiteral("subject"), subject},
                             {QStringLiteral("origin"), QStringLiteral("MOBILE")},
                             {QStringLiteral("status"), status},
                             {QStringLiteral("hasAttachments"), false},
                             {QStringLiteral("managerName"), QStringLiteral("Carla Mondlane")},
                             {QStringLiteral("customerUnreadMessages"), QStringLiteral("0")},
                             {QStringLiteral("managerUnreadMessages"), QStringLiteral("0")},
                             {QStringLiteral("creationDate"), now},
                             {QStringLiteral("lastChangeDate"), now}};
    postMessage(session, conversation, text, {});
    // Prepending puts the newest conversation first, which is the order that list replies in. It
    // stores a copy, so changes to the local record after this line would not reach the store.
    m_bank->messages().conversations(session.username).prepend(conversation);
    return SandboxResponse::success(QStringLiteral("Conversa criada."), replied(conversation), options);
}

// Takes the cited attachments from the bank's own records and uses only the "id" of what the
// client sent. All refusals come before postMessage, so a rejected message leaves the conversation
// unchanged.
SandboxResponse MessageRoutes::addMessage(const SandboxRequest &request, const SandboxSession &session,
                                          QJsonObject &conversation, const SandboxEnvelopeOptions &options)
{
    const QString text = request.json.value(QStringLiteral("text")).toString().trimmed();
    const QJsonArray cited = request.json.value(QStringLiteral("attachments")).toArray();
    // Counts the citations as sent, before duplicates are dropped, which also bounds the lookups
    // below.
    if (cited.size() > SandboxLimits::maxCitations)
        return SandboxResponse::invalidRequest(
            QStringLiteral("Uma mensagem pode ter até %1 anexos.").arg(SandboxLimits::maxCitations), options);
    QJsonArray attachments;
    QSet<QString> ids;
    for (const QJsonValue &sent : cited) {
        const QString id = idOf(sent.toObject());
        const SandboxAttachment *stored = m_bank->messages().attachment(session.username, id);
        // One unknown document refuses the whole message, instead of sending it without that
        // attachment.
        if (!stored)
            return SandboxResponse::invalidRequest(
                QStringLiteral("Só pode anexar documentos que o banco guardou nas suas mensagens."), options);
        // A repeated citation is skipped, not refused: A, A, B is stored as A, B, in the order of
        // first mention.
        if (ids.contains(id))
            continue;
        ids.insert(id);
        // Appends the stored record, so a name or link that the client altered never enters the
        // message.
        attachments.append(stored->record);
    }
    // An attachment alone makes a valid message; only one with neither text nor attachment is
    // refused.
    if (text.isEmpty() && attachments.isEmpty())
        return SandboxResponse::invalidRequest(QStringLiteral("Escreva a mensagem."), options);
    if (conversation.value(QStringLiteral("messages")).toArray().size() >= SandboxLimits::maxMessages)
        return SandboxResponse::limitReached(
            QStringLiteral("Esta conversa já tem %1 mensagens, o máximo. Continue numa nova conversa.")
                .arg(SandboxLimits::maxMessages),
            options);
    // Only the new text is counted here, not the attachments cited.
    if (auto refused = refuseTexts(session, text.toUtf8().size(), options))
        return *refused;
    return SandboxResponse::success(QStringLiteral("Mensagem enviada."),
                                    postMessage(session, conversation, text, attachments), options);
}

// Changes just the status and the change date. Any known status may follow any other, so a closed
// conversation can become pending again.
SandboxResponse MessageRoutes::edit(const SandboxRequest &request, const SandboxSession &, QJsonObject &conversation,
                                    const SandboxEnvelopeOptions &options)
{
    const QString status = request.json.value(QStringLiteral("status")).toString();
    if (!statuses.contains(status))
        return SandboxResponse::invalidRequest(QStringLiteral("Estado de conversa desconhecido."), options);
    conversation.insert(QStringLiteral("status"), status);
    conversation.insert(QStringLiteral("lastChangeDate"), SandboxLedger::dateText(m_bank->sessions().now()));
    return SandboxResponse::success(QStringLiteral("Conversa actualizada."), replied(conversation), options);
}

SandboxResponse MessageRoutes::remove(const SandboxRequest &, const SandboxSession &session, QJsonObject &conversation,
                                      const SandboxEnvelopeOptions &options)
{
    // The identifier is copied first because conversation refers to an element of the list that
    // removeIf changes. Reading it through the reference during the removal could give another
    // record's identifier.
    const QString id = idOf(conversation);
    m_bank->messages().conversations(session.username).removeIf([&](const QJsonObject &c) { return idOf(c) == id; });
    return SandboxResponse::success(QStringLiteral("Conversa apagada."), {}, options);
}

// Works in two passes, checking all identifiers before it removes anything, so one unknown
// identifier gives 404 and deletes none of the others.
SandboxResponse MessageRoutes::clear(const SandboxRequest &request, const SandboxSession &session,
                                     const SandboxEnvelopeOptions &options)
{
    QStringList ids;
    for (const auto &[key, value] : request.query.pairs) {
        // Both spellings of a repeated query key are accepted: id=1&id=2 and id[]=1&id[]=2 name
        // the same two conversations.
        if (key == u"id" || key == u"id[]")
            ids.append(value);
    }
    // A bare DELETE is never read as "all".
    if (ids.isEmpty())
        return SandboxResponse::invalidRequest(QStringLiteral("Indique as conversas a apagar."), options);
    // An identifier given twice passes both times, since nothing is removed until the loop ends.
    for (const QString &id : std::as_const(ids)) {
        if (!m_bank->messages().conversation(session.username, id))
            return SandboxResponse::notFound(options);
    }
    m_bank->messages().conversations(session.username).removeIf([&](const QJsonObject &c) {
        return ids.contains(idOf(c));
    });
    return SandboxResponse::success(QStringLiteral("Conversas apagadas."), {}, options);
}

// No PDF is stored: the document is made on each call from the attachment's name and kept text.
SandboxResponse MessageRoutes::attachment(const SandboxRequest &request, const SandboxSession &session,
                                          const SandboxEnvelopeOptions &options)
{
    const SandboxAttachment *stored =
        m_bank->messages().attachment(session.username, request.args.value(QStringLiteral("attachmentId")));
    if (!stored)
        return SandboxResponse::notFound(options);
    return SandboxResponse::pdf(
        SandboxPdf::document(stored->record.value(QStringLiteral("name")).toString(), {stored->text}));
}

SandboxResponse MessageRoutes::unreadCount(const SandboxRequest &, const SandboxSession &session,
                                           const SandboxEnvelopeOptions &options)
{
    return SandboxResponse::success(
        QString(), QJsonObject{{QStringLiteral("count"), m_bank->messages().unreadMessages(session.username)}},
        options);
}

SandboxResponse MessageRoutes::alerts(const SandboxRequest &, const SandboxSession &session,
                                      const SandboxEnvelopeOptions &options)
{
    QJsonArray alerts;
    for (const QJsonObject &alert : m_bank->messages().alerts(session.username))
        alerts.append(alert);
    return SandboxResponse::success(QString(), QJsonObject{{QStringLiteral("alertViews"), alerts}}, options);
}

SandboxResponse MessageRoutes::showAlert(const SandboxRequest &request, const SandboxSession &session,
                                         const SandboxEnvelopeOptions &options)
{
    // A pointer to the stored alert, not a copy, so the READ status set below stays for later
    // calls and shows in this reply too.
    QJsonObject *alert = m_bank->messages().alert(session.username, request.args.value(QStringLiteral("id")));
    if (!alert)
        return SandboxResponse::notFound(options);
    alert->insert(QStringLiteral("status"), QStringLiteral("READ"));
    return SandboxResponse::success(QString(), *alert, options);
}

// Reads the new status from the query, unlike edit, which reads it from the JSON body. The lookup
// comes first, so an unknown alert answers 404 even when the status is wrong too.
SandboxResponse MessageRoutes::editAlert(const SandboxRequest &request, const SandboxSession &session,
                                         const SandboxEnvelopeOptions &options)
{
    QJsonObject *alert = m_bank->messages().alert(session.username, request.args.value(QStringLiteral("id")));
    if (!alert)
        return SandboxResponse::notFound(options);
    const QString status = request.query.value(QStringLiteral("status"));
    if (status != u"READ" && status != u"NOT_READ")
        return SandboxResponse::invalidRequest(QStringLiteral("Estado de alerta desconhecido."), options);
    alert->insert(QStringLiteral("status"), status);
    return SandboxResponse::success(QStringLiteral("Alerta actualizado."), *alert, options);
}

std::optional<SandboxResponse> MessageRoutes::refuseTexts(const SandboxSession &session, qsizetype bytes,
                                                          const SandboxEnvelopeOptions &options) const
{
    // The limit is inclusive: text that fills it to the last byte is still accepted, and one byte
    // more is refused.
    if (m_bank->messages().textBytes(session.username) + bytes <= SandboxLimits::maxConversationBytes)
        return std::nullopt;
    return SandboxResponse::limitReached(
        QStringLiteral("As suas conversas já guardam todo o texto que o banco mantém (%1 MB). Apague alguma antes "
                       "de escrever mais.")
            .arg(SandboxLimits::maxConversationBytes / (1024 * 1024)),
        options);
}

// Builds the message, appends it to the given conversation and updates that record's summary
// fields. It checks no limits, so callers must do so first. The record may be stored already, as
// in addMessage, or still local, as in create. The session's customer must exist, since the lookup
// is dereferenced.
QJsonObject MessageRoutes::postMessage(const SandboxSession &session, QJsonObject &conversation, const QString &text,
                                       const QJsonArray &attachments)
{
    // One time serves both the message and the conversation, so lastChangeDate equals the date of
    // the newest message after a post.
    const QString now = SandboxLedger::dateText(m_bank->sessions().now());
    QJsonObject message{{QStringLiteral("id"), m_bank->ledger().newId(QStringLiteral("MS"))},
                        {QStringLiteral("conversation"), idOf(conversation)},
                        {QStringLiteral("sender"), nameOf(*m_bank->customer(session.username))},
                        {QStringLiteral("direction"), customerDirection},
                        {QStringLiteral("text"), text},
                        {QStringLiteral("creationDate"), now},
                        {QStringLiteral("attachments"), attachments}};
    // toArray gives a copy, so the extended array has to be inserted again or the new message
    // would be lost.
    QJsonArray messages = conversation.value(QStringLiteral("messages")).toArray();
    messages.append(message);
    conversation.insert(QStringLiteral("messages"), messages);
    conversation.insert(QStringLiteral("lastChangeDate"), now);
    // Only ever set to true here: a later message without attachments must not hide that earlier
    // ones had some.
    if (!attachments.isEmpty())
        conversation.insert(QStringLiteral("hasAttachments"), true);
    // The count is kept as text, so it is parsed, raised and written back: "2" becomes "3". A
    // missing or unreadable count is taken as 0 and becomes "1".
    conversation.insert(
        QStringLiteral("managerUnreadMessages"),
        QString::number(conversation.value(QStringLiteral("managerUnreadMessages")).toString().toInt() + 1));
    // The stored message keeps its links as they were; only this returned copy has them resolved.
    return repliedMessage(message);
}

QJsonObject MessageRoutes::replied(const QJsonObject &conversation) const
{
    // Works on a copy, so dropping the messages here leaves them in the stored conversation.
    QJsonObject record = conversation;
    record.remove(QStringLiteral("messages"));
    return record;
}

QJsonObject MessageRoutes::repliedMessage(const QJsonObject &message) const
{
    QJsonObject record = message;
    QJsonArray attachments;
    for (const QJsonValue &value : message.value(QStringLiteral("attachments")).toArray()) {
        QJsonObject attachment = value.toObject();
        const QString url = attachment.value(QStringLiteral("url")).toString();
        // Links are resolved for each reply, so the stored ones do not depend on the server's
        // address. An absolute link stays as it is. An empty one is skipped, because resolving it
        // would give the server's base URL as if it were a document.
        if (!url.isEmpty())
            attachment.insert(QStringLiteral("url"), m_server->baseUrl().resolved(QUrl(url)).toString());
        attachments.append(attachment);
    }
    record.insert(QStringLiteral("attachments"), attachments);
    return record;
}
