/*
 * Adds the rows for conversations, their messages and alerts. Identifiers go into the path, so
 * several rows use ones with reserved characters or dots to check that they remain single
 * segments. The rows for creating and editing pin down which arguments reach the JSON body, since
 * some are accepted but do not appear in it. A small helper builds the message record that a new
 * conversation carries.
 */
#include "../CatalogueRows.h"

#include "client/models/messages/MessageWrapper.h"
#include "client/requests/messages/ClearConversationsService.h"
#include "client/requests/messages/ConversationCreateMessageService.h"
#include "client/requests/messages/ConversationCreateService.h"
#include "client/requests/messages/ConversationEditService.h"
#include "client/requests/messages/ConversationMessageDetailService.h"
#include "client/requests/messages/ConversationMessagesService.h"
#include "client/requests/messages/ConversationService.h"
#include "client/requests/messages/ConversationUnreadMessagesService.h"
#include "client/requests/messages/ConversationsService.h"
#include "client/requests/messages/DeleteConversationService.h"
#include "client/requests/messages/EditAlert.h"
#include "client/requests/messages/GetAndMarkAlert.h"
#include "client/requests/messages/ListAlertTypes.h"
#include "client/requests/messages/ListAlerts.h"
#include "client/requests/messages/ListConversationTypesService.h"

namespace {

// Builds a message with nothing but its text set. A null text gives the record that is expected to
// serialise to an empty object.
std::shared_ptr<MessageWrapper> messageWith(const QString &text)
{
    auto message = std::make_shared<MessageWrapper>();
    message->text = text;
    return message;
}

} // namespace

void CatalogueRows::addMessageRows()
{
    const QString id = QStringLiteral("CV1001");
    // One attachment as a generic map; its two keys come out unchanged in the JSON array of the
    // attachment row below.
    const QVariantList attachment{QVariantMap{{QStringLiteral("name"), QStringLiteral("recibo.pdf")},
                                              {QStringLiteral("url"), QStringLiteral("r")}}};

    QTest::newRow("ConversationsService")
        << int(LoggedIn) << make<ConversationsService>() << "GET conversations" << withToken << "";
    // An empty filter map must add nothing to the query, exactly like calling the constructor
    // without one.
    QTest::newRow("ConversationsService, an empty filter")
        << int(LoggedIn) << make<ConversationsService>(QVariantMap()) << "GET conversations" << withToken << "";
    // A filter entry becomes a query parameter under its own key, sorted in before token.
    QTest::newRow("ConversationsService with a filter")
        << int(LoggedIn) << make<ConversationsService>(QVariantMap{{QStringLiteral("status"), QStringLiteral("2")}})
        << "GET conversations" << open + QStringLiteral("&status=2&token=$session") << "";
    QTest::newRow("ConversationMessagesService") << int(LoggedIn) << make<ConversationMessagesService>(id)
                                                 << "GET conversations/CV1001/messages" << withToken << "";
    // The identifier is expected back character for character; its slash, question mark, hash and
    // percent sign neither split the path nor start a query or fragment.
    QTest::newRow("ConversationMessagesService, an id with / ? # %")
        << int(LoggedIn) << make<ConversationMessagesService>(QStringLiteral("a/b?c#d%e"))
        << "GET conversations/a/b?c#d%e/messages" << withToken << "";
    QTest::newRow("ConversationMessageDetailService")
        << int(LoggedIn) << make<ConversationMessageDetailService>(id, QStringLiteral("MS1002"))
        << "GET conversations/CV1001/messages/MS1002" << withToken << "";
    // Both identifiers are escaped on their own: "." as %2E and ".." as %2E%2E. Left plain, they
    // would be resolved away as relative path steps.
    QTest::newRow("ConversationMessageDetailService, the ids . and ..")
        << int(LoggedIn) << make<ConversationMessageDetailService>(QStringLiteral("."), QStringLiteral(".."))
        << "GET conversations/%2E/messages/%2E%2E" << withToken << "";
    QTest::newRow("ConversationService") << int(LoggedIn) << make<ConversationService>(id) << "GET conversations/CV1001"
                                         << withToken << "";
    // Only an identifier that is a dot segment as a whole gets its dots escaped. Here the dots are
    // part of a longer identifier, so they are expected unchanged and must not cancel "CV1".
    QTest::newRow("ConversationService, an id with /../")
        << int(LoggedIn) << make<ConversationService>(QStringLiteral("CV1/../x")) << "GET conversations/CV1/../x"
        << withToken << "";
    // The arguments run subject, type, status, message. Type and status are both "1" here, so only
    // the row with type "2" and status "1" can reveal a swap.
    QTest::newRow("ConversationCreateService")
        << int(LoggedIn)
        << make<ConversationCreateService>(QStringLiteral("Cartão"), QStringLiteral("1"), QStringLiteral("1"),
                                           messageWith(QStringLiteral("Olá")))
        << "POST conversations" << withToken
        << R"(json {"message":{"text":"Olá"},"status":"1","subject":"Cartão","typeId":"1"})";
    // Null type and status disappear from the body, but the message key stays, with an empty
    // object.
    QTest::newRow("ConversationCreateService, a message without text is {}")
        << int(LoggedIn)
        << make<ConversationCreateService>(QStringLiteral("Cartão"), QString(), QString(), messageWith(QString()))
        << "POST conversations" << withToken << R"(json {"message":{},"subject":"Cartão"})";
    // A null pointer instead of a record must not be dereferenced and gives the same empty message
    // object. The null subject is dropped, and the differing values show that "2" is the type and
    // "1" the status.
    QTest::newRow("ConversationCreateService, an empty text and no message record")
        << int(LoggedIn)
        << make<ConversationCreateService>(QString(), QStringLiteral("2"), QStringLiteral("1"),
                                           std::shared_ptr<MessageWrapper>())
        << "POST conversations" << withToken << R"(json {"message":{},"status":"1","typeId":"2"})";
    // With a null third argument and an empty attachment list, the body shrinks to the text alone;
    // no empty array is sent.
    QTest::newRow("ConversationCreateMessageService")
        << int(LoggedIn)
        << make<ConversationCreateMessageService>(id, QStringLiteral("Obrigada"), QString(), QVariantList())
        << "POST conversations/CV1001/messages" << withToken << R"(json {"text":"Obrigada"})";
    // The third argument, "2", is not expected anywhere in the request. The attachment list is
    // sent as an array of objects.
    QTest::newRow("ConversationCreateMessageService with an attachment")
        << int(LoggedIn)
        << make<ConversationCreateMessageService>(id, QStringLiteral("Segue"), QStringLiteral("2"), attachment)
        << "POST conversations/CV1001/messages" << withToken
        << R"(json {"attachments":[{"name":"recibo.pdf","url":"r"}],"text":"Segue"})";
    // Only the last argument reaches the body, as the status; the "3" before it is not sent.
    QTest::newRow("ConversationEditService")
        << int(LoggedIn) << make<ConversationEditService>(id, QStringLiteral("3"), QStringLiteral("2"))
        << "PUT conversations/CV1001" << withToken << R"(json {"status":"2"})";
    // The key is repeated for each identifier, in list order, rather than joining them into one
    // value. The DELETE has no body, so the query alone says which conversations are meant.
    QTest::newRow("ClearConversationsService, two ids as two pairs")
        << int(LoggedIn) << make<ClearConversationsService>(QStringList{id, QStringLiteral("CV1002")})
        << "DELETE conversations" << open + QStringLiteral("&id=CV1001&id=CV1002&token=$session") << "";
    QTest::newRow("DeleteConversationService")
        << int(LoggedIn) << make<DeleteConversationService>(id) << "DELETE conversations/CV1001" << withToken << "";
    QTest::newRow("ConversationUnreadMessagesService") << int(LoggedIn) << make<ConversationUnreadMessagesService>()
                                                       << "GET conversations/unread/count" << withToken << "";
    QTest::newRow("ListConversationTypesService")
        << int(LoggedIn) << make<ListConversationTypesService>() << "GET conversations/types" << withToken << "";
    QTest::newRow("ListAlerts") << int(LoggedIn) << make<ListAlerts>() << "GET alerts" << withToken << "";
    QTest::newRow("ListAlertTypes") << int(LoggedIn) << make<ListAlertTypes>() << "GET alerts/alertTypes" << withToken
                                    << "";
    // Reading a single alert is a plain GET with no status parameter, unlike EditAlert on the same
    // path.
    QTest::newRow("GetAndMarkAlert") << int(LoggedIn) << make<GetAndMarkAlert>(QStringLiteral("5")) << "GET alerts/5"
                                     << withToken << "";
    // The flag selects the status text, true giving READ. It travels in the query, while the PUT
    // still carries an empty JSON object.
    QTest::newRow("EditAlert read") << int(LoggedIn) << make<EditAlert>(QStringLiteral("5"), true) << "PUT alerts/5"
                                    << open + QStringLiteral("&status=READ&token=$session") << "json {}";
    // False sends NOT_READ explicitly instead of leaving the status out.
    QTest::newRow("EditAlert not read") << int(LoggedIn) << make<EditAlert>(QStringLiteral("5"), false)
                                        << "PUT alerts/5" << open + QStringLiteral("&status=NOT_READ&token=$session")
                                        << "json {}";
}
