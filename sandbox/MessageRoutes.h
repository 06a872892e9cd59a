#pragma once

#include "sandbox/SandboxRoutes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <memory>
#include <optional>

class SandboxBank;
struct SandboxEnvelopeOptions;
struct SandboxRequest;
struct SandboxResponse;
struct SandboxSession;

// Secure messages and alerts:
//   GET "conversations" (every query field but the app's own filters the records by equal value),
//     "conversations/{id}", "conversations/{id}/messages" (which the customer has then read),
//     "conversations/{id}/messages/{messageId}", "conversations/unread/count";
//   POST "conversations" ("subject", "typeId", "status" "1" or none, "message" {"text"}; a customer's texts
//     together at most SandboxLimits::maxConversationBytes, 400 "limit_reached" beyond), POST
//     "conversations/{id}/messages" ("text", "attachments": up to SandboxLimits::maxCitations records whose
//     "id" names a document the bank keeps in the customer's messages, which is what the message keeps, each
//     once; 400 for any other or for more), PUT "conversations/{id}"
//     ("status"), DELETE "conversations/{id}", DELETE "conversations" (one "id" query pair per conversation: 400
//     without any);
//   GET "conversations/attachments/{attachmentId}": the attachment of one of the customer's messages, a PDF;
//   GET "alerts" (under "alertViews"), GET "alerts/{id}" (which marks it read), PUT "alerts/{id}" (query
//     "status" "READ" or "NOT_READ").
// Statuses are "1" pending, "2" solved and "3" closed; types come from messages/conversation-types.json, which
// DataFileRoutes also serves. An identifier of another customer answers 404 "not_found", as an unknown one does.
// The state is SandboxBank::messages().
class MessageRoutes : public SandboxRoutes
{
public:
    MessageRoutes(std::shared_ptr<SandboxBank> bank, const QString &dataDirectory);
    void registerRoutes(SandboxServer &server) override;

private:
    using Handler = SandboxResponse (MessageRoutes::*)(const SandboxRequest &, const SandboxSession &,
                                                       const SandboxEnvelopeOptions &);
    using ConversationHandler = SandboxResponse (MessageRoutes::*)(const SandboxRequest &, const SandboxSession &,
                                                                   QJsonObject &, const SandboxEnvelopeOptions &);
    void addRoute(SandboxServer &server, const QByteArray &method, const QString &pattern, Handler handler);
    // The handler also gets the path's conversation, or 404 for one that is not the customer's.
    void addConversationRoute(SandboxServer &server, const QByteArray &method, const QString &pattern,
                              ConversationHandler handler);

    SandboxResponse list(const SandboxRequest &request, const SandboxSession &session,
                         const SandboxEnvelopeOptions &options);
    SandboxResponse show(const SandboxRequest &, const SandboxSession &, QJsonObject &conversation,
                         const SandboxEnvelopeOptions &options);
    SandboxResponse messages(const SandboxRequest &, const SandboxSession &, QJsonObject &conversation,
                             const SandboxEnvelopeOptions &options);
    SandboxResponse message(const SandboxRequest &request, const SandboxSession &, QJsonObject &conversation,
                            const SandboxEnvelopeOptions &options);
    SandboxResponse create(const SandboxRequest &request, const SandboxSession &session,
                           const SandboxEnvelopeOptions &options);
    SandboxResponse addMessage(const SandboxRequest &request, const SandboxSession &session, QJsonObject &conversation,
                               const SandboxEnvelopeOptions &options);
    SandboxResponse edit(const SandboxRequest &request, const SandboxSession &, QJsonObject &conversation,
                         const SandboxEnvelopeOptions &options);
    SandboxResponse remove(const SandboxRequest &, const SandboxSession &session, QJsonObject &conversation,
                           const SandboxEnvelopeOptions &options);
    SandboxResponse clear(const SandboxRequest &request, const SandboxSession &session,
                          const SandboxEnvelopeOptions &options);
    SandboxResponse attachment(const SandboxRequest &request, const SandboxSession &session,
                               const SandboxEnvelopeOptions &options);
    SandboxResponse unreadCount(const SandboxRequest &, const SandboxSession &session,
                                const SandboxEnvelopeOptions &options);

    SandboxResponse alerts(const SandboxRequest &, const SandboxSession &session,
                           const SandboxEnvelopeOptions &options);
    SandboxResponse showAlert(const SandboxRequest &request, const SandboxSession &session,
                              const SandboxEnvelopeOptions &options);
    SandboxResponse editAlert(const SandboxRequest &request, const SandboxSession &session,
                              const SandboxEnvelopeOptions &options);

    // Null when the customer's conversations have room for bytes more of text
    // (SandboxLimits::maxConversationBytes); otherwise 400 "limit_reached".
    std::optional<SandboxResponse> refuseTexts(const SandboxSession &session, qsizetype bytes,
                                               const SandboxEnvelopeOptions &options) const;
    // A new message of the customer's in the conversation, with attachment links on this server.
    QJsonObject postMessage(const SandboxSession &session, QJsonObject &conversation, const QString &text,
                            const QJsonArray &attachments);
    // The record as replies give it: without its messages, attachment links on this server.
    QJsonObject replied(const QJsonObject &conversation) const;
    QJsonObject repliedMessage(const QJsonObject &message) const;

    std::shared_ptr<SandboxBank> m_bank;
    SandboxServer *m_server = nullptr;
    QJsonObject m_types; // by identifier
};
