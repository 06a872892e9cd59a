/*
 * Exercises conversations, their messages and alerts, checking both the objects that requests
 * return and, where a reply says too little, the bank's own records. Requests run through
 * callThrough with a RecordingScreen, whose error list shows what the customer would have been
 * told. initTest creates that screen before a test makes its calls and cleanup drops it
 * afterwards. Several tests change what the bank holds, and others expect the seeded four
 * conversations and unread alert, so the tests depend on starting from fresh data and not on each
 * other's results.
 */
#include "CatalogueRows.h"
#include "client/core/ErrorCodes.h"
#include "client/models/messages/AlertWrapper.h"
#include "client/models/messages/ConversationTypeWrapper.h"
#include "client/models/messages/ConversationWrapper.h"
#include "client/models/messages/MessageAttachmentWrapper.h"
#include "client/models/messages/MessageWrapper.h"
#include "client/models/profile/ChannelWrapper.h"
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
#include "sandbox/SandboxBank.h"
#include "support/CallOutcome.h"
#include "support/DemoCustomers.h"
#include "support/RecordingScreen.h"
#include "support/SandboxFixture.h"
#include "support/SandboxTestCase.h"
#include "support/TestRegistry.h"

#include <QJsonArray>
#include <QTest>

namespace TestMessageRequestsScope {

using namespace DemoCustomers;

using namespace CatalogueRows;

// Only the text is set. A null text gives the message without content that badInput sends to be
// refused.
std::shared_ptr<MessageWrapper> messageWith(const QString &text)
{
    auto message = std::make_shared<MessageWrapper>();
    message->text = text;
    return message;
}

// The conversation and alert requests end to end over pinned HTTPS, after a real login.
class TestMessageRequests : public SandboxTestCase
{
    Q_OBJECT

    std::unique_ptr<RecordingScreen> m_screen;

    // Asks the bank anew at each call, so the ids show what is stored now and in which order it is
    // listed. The request goes through the shared screen, so an error of its own would be recorded
    // there too.
    QStringList conversationIds()
    {
        QStringList ids;
        for (const auto &conversation :
             listOf<ConversationWrapper>(callThrough(std::make_shared<ConversationsService>(), m_screen.get())))
            ids.append(conversation->conversationId);
        return ids;
    }

    // Looks straight into the bank's records without sending a request, so the look itself cannot
    // mark an alert. An id that the customer does not have gives a null string.
    QString alertStatus(const QString &id)
    {
        const QJsonObject *alert = m_sandbox->bank().messages().alert(maria, id);
        return alert ? alert->value(QStringLiteral("status")).toString() : QString();
    }

protected:
    void initTest() override
    {
        // The fixture owns the screen and the calls only get a bare pointer to it, so it has to
        // exist before the first call and outlive the last.
        m_screen = std::make_unique<RecordingScreen>();
        QVERIFY(SandboxFixture::logIn(maria, mariaPassword));
    }

private Q_SLOTS:
    // Qt Test calls a slot of this name after each test function and each data row, failed ones
    // included, so recorded errors do not carry over into the next run.
    void cleanup() { m_screen.reset(); }

    void conversationsList()
    {
        const auto conversations =
            listOf<ConversationWrapper>(callThrough(std::make_shared<ConversationsService>(), m_screen.get()));
        // The size is settled first, because the fixed positions read below would be out of range
        // in a shorter list.
        QCOMPARE(conversations.size(), 4);
        QStringList statuses;
        for (const auto &conversation : conversations)
            statuses.append(conversation->status);
        QCOMPARE(statuses, (QStringList{"1", "2", "3", "1"}));
        QCOMPARE(conversations.first()->conversationType->conversationTypeDescription, QStringLiteral("Reclamação"));
        QVERIFY(conversations.first()->hasAttachments);
        // A count of "0" and no count at all are told apart.
        QCOMPARE(conversations.at(1)->customerUnreadMessages, QStringLiteral("0"));
        // isNull is needed here: a null QString compares equal to an empty one, so a comparison
        // with "" could not tell an absent count from a blank one.
        QVERIFY(conversations.at(2)->customerUnreadMessages.isNull());
        // The list carries the conversations without their messages; those are fetched by
        // ConversationMessagesService.
        QVERIFY(conversations.first()->messages.isEmpty());

        // The map narrows the list by field. Of the statuses 1, 2, 3 and 1 seen above, a filter on
        // "2" leaves a single conversation.
        const auto solved = listOf<ConversationWrapper>(callThrough(
            std::make_shared<ConversationsService>(QVariantMap{{QStringLiteral("status"), QStringLiteral("2")}}),
            m_screen.get()));
        QCOMPARE(solved.size(), 1);
        QCOMPARE(solved.first()->conversationId, QStringLiteral("CV1002"));
    }

    void messagesWithAttachmentsOnTheBanksServer()
    {
        const auto messages = listOf<MessageWrapper>(
            callThrough(std::make_shared<ConversationMessagesService>(QStringLiteral("CV1001")), m_screen.get()));
        QCOMPARE(messages.size(), 3);
        // Direction "2" is also what the customer's own answer carries in
        // conversationCreatedAnsweredSolvedAndCleared, so this conversation opens with the
        // customer and "1" is the other side.
        QCOMPARE(messages.first()->direction, QStringLiteral("2"));
        QCOMPARE(messages.at(1)->direction, QStringLiteral("1"));
        QCOMPARE(messages.first()->attachments.size(), 1);
        // The bank's record of an attachment holds a relative path, as
        // messageCarriesAttachmentTheBankStored shows, so the base address has to be added before
        // the model is read. Scheme, host and port are compared one by one because the attachment
        // must be fetched from the same server as the requests.
        const QUrl url(messages.first()->attachments.first()->url);
        QCOMPARE(url.scheme(), QStringLiteral("https"));
        QCOMPARE(url.host(), m_sandbox->server().baseUrl().host());
        QCOMPARE(url.port(), m_sandbox->server().baseUrl().port());

        // The single message is asked for by both ids, its conversation's and its own.
        const auto detail = callThrough(std::make_shared<ConversationMessageDetailService>(QStringLiteral("CV1001"),
                                                                                           QStringLiteral("MS1002")),
                                        m_screen.get())
                                .model<MessageWrapper>();
        QVERIFY(detail);
        QCOMPARE(detail->text, QStringLiteral("Estamos a analisar o movimento."));
    }

    void unreadCount()
    {
        // A lambda, so that the number is fetched again each time it is needed. A missing key or a
        // count that is not JSON text gives an empty string, which matches neither "2" nor "0".
        const auto count = [this] {
            return replyOf(callThrough(std::make_shared<ConversationUnreadMessagesService>(),
                                       m_screen.get()))[QLatin1String("data")][QLatin1String("count")]
                .toString();
        };
        QCOMPARE(count(), QStringLiteral("2"));
        // This call is made for its side effect: fetching the messages of CV1001 marks them as
        // read. The count then drops from 2 to 0, so both unread messages belong to that
        // conversation.
        QCOMPARE(callThrough(std::make_shared<ConversationMessagesService>(QStringLiteral("CV1001")), m_screen.get())
                     .successes(),
                 1);
        QCOMPARE(count(), QStringLiteral("0"));
    }

    // One conversation is followed through its whole life, and the steps depend on their order:
    // the id from the creation is used by the answer, the edit and the clearing.
    void conversationCreatedAnsweredSolvedAndCleared()
    {
        // The arguments are the subject, the type, the status and the opening message. Status "1"
        // is the one a new conversation may have; badInput shows "2" and "3" being refused.
        const auto created = callThrough(std::make_shared<ConversationCreateService>(
                                             QStringLiteral("Novo cartão"), QStringLiteral("1"), QStringLiteral("1"),
                                             messageWith(QStringLiteral("Olá"))),
                                         m_screen.get())
                                 .model<ConversationWrapper>();
        QVERIFY(created);
        QCOMPARE(created->status, QStringLiteral("1"));
        QCOMPARE(created->subject, QStringLiteral("Novo cartão"));
        QCOMPARE(created->conversationType->identifier, QStringLiteral("1"));
        const QString id = created->conversationId;
        // A new conversation goes to the top of the list, ahead of the four seeded ones.
        QCOMPARE(conversationIds().first(), id);

        const auto answer = callThrough(std::make_shared<ConversationCreateMessageService>(
                                            id, QStringLiteral("Mais uma"), QString(), QVariantList()),
                                        m_screen.get())
                                .model<MessageWrapper>();
        QVERIFY(answer);
        QCOMPARE(answer->direction, QStringLiteral("2"));
        QCOMPARE(answer->conversationId, id);
        const auto messages =
            listOf<MessageWrapper>(callThrough(std::make_shared<ConversationMessagesService>(id), m_screen.get()));
        // The opening message sent with the creation counts as well, so one answer makes two,
        // oldest first.
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages.first()->text, QStringLiteral("Olá"));
        QCOMPARE(messages.last()->text, QStringLiteral("Mais uma"));

        const auto solved =
            callThrough(std::make_shared<ConversationEditService>(id, QString(), QStringLiteral("2")), m_screen.get())
                .model<ConversationWrapper>();
        QVERIFY(solved);
        QCOMPARE(solved->status, QStringLiteral("2"));
        // The edit's own reply could merely repeat what was sent, so the conversation is read
        // again to show that the status was stored.
        QCOMPARE(
            callThrough(std::make_shared<ConversationService>(id), m_screen.get()).model<ConversationWrapper>()->status,
            QStringLiteral("2"));

        // Two ids go in one request, and one success is expected for the pair.
        QCOMPARE(callThrough(std::make_shared<ClearConversationsService>(QStringList{id, QStringLiteral("CV1003")}),
                             m_screen.get())
                     .successes(),
                 1);
        // Five conversations less the new one and CV1003 leave three, in their former order.
        QCOMPARE(conversationIds(), (QStringList{"CV1001", "CV1002", "CV1004"}));
        // A cleared conversation is answered like one that never existed.
        QCOMPARE(callThrough(std::make_shared<ConversationService>(id), m_screen.get()).serverCode(),
                 QStringLiteral("not_found"));
        QCOMPARE(callThrough(std::make_shared<DeleteConversationService>(QStringLiteral("CV1002")), m_screen.get())
                     .successes(),
                 1);
        // Only two of the seeded conversations are left here, while other tests count four, so
        // this test must not share its data with them.
        QCOMPARE(conversationIds(), (QStringList{"CV1001", "CV1004"}));
    }

    void conversationTypes()
    {
        const auto types = listOf<ConversationTypeWrapper>(
            callThrough(std::make_shared<ListConversationTypesService>(), m_screen.get()));
        // Types are known by identifier, "3" being the last of the three; badInput uses "7" as one
        // that does not exist.
        QCOMPARE(types.size(), 3);
        QCOMPARE(types.at(2)->identifier, QStringLiteral("3"));
        QCOMPARE(types.at(2)->conversationTypeDescription, QStringLiteral("Sugestão"));
    }

    void alertsListedAndFiveMarked()
    {
        const auto alerts = listOf<AlertWrapper>(callThrough(std::make_shared<ListAlerts>(), m_screen.get()));
        QCOMPARE(alerts.size(), 4);
        // The identifier is not the position: the fourth and last alert has id "5".
        QCOMPARE(alerts.last()->identifer, QStringLiteral("5"));
        QVERIFY(alerts.last()->channel);
        QCOMPARE(alerts.last()->channel->name, QStringLiteral("Mobile"));
        // Fetching the list has not marked the alert, which must still be unread for the next step
        // to prove something.
        QCOMPARE(alertStatus(QStringLiteral("5")), QStringLiteral("NOT_READ"));

        // The flag sets the state and does not toggle it: true gives READ and false gives
        // NOT_READ. The bank's record is read after each call, because a success alone does not
        // show which way it went.
        QCOMPARE(callThrough(std::make_shared<EditAlert>(QStringLiteral("5"), true), m_screen.get()).successes(), 1);
        QCOMPARE(alertStatus(QStringLiteral("5")), QStringLiteral("READ"));
        QCOMPARE(callThrough(std::make_shared<EditAlert>(QStringLiteral("5"), false), m_screen.get()).successes(), 1);
        QCOMPARE(alertStatus(QStringLiteral("5")), QStringLiteral("NOT_READ"));

        const CallOutcome types = callThrough(std::make_shared<ListAlertTypes>(), m_screen.get());
        QCOMPARE(types.successes(), 1);
        // The types are counted in the raw "data" array, without turning them into models.
        QCOMPARE(replyOf(types).value(QStringLiteral("data")).toArray().size(), 4);
        QVERIFY(m_screen->errors.isEmpty());
    }

    // The alert is read at the empty key path: the envelope's "message" never becomes an alert's text.
    void getAndMarkAlertMarksItAndGivesNothing()
    {
        const CallOutcome outcome = callThrough(std::make_shared<GetAndMarkAlert>(QStringLiteral("5")), m_screen.get());
        QCOMPARE(outcome.calls(), 1);
        QCOMPARE(outcome.successes(), 1);
        // Success comes with an invalid QVariant, so a caller gets no alert from this request.
        // That it did its work shows only in the bank's record, checked next.
        QVERIFY(!outcome.result().isValid());
        QCOMPARE(alertStatus(QStringLiteral("5")), QStringLiteral("READ"));
    }

    void unknownOrOtherCustomersIds_data()
    {
        QTest::addColumn<MakeRequest>("make");
        // Ids of another customer and ids that do not exist share this table because both must get
        // the same not_found; a different answer would reveal that the former exist.
        QTest::newRow("another customer's conversation") << make<ConversationService>(QStringLiteral("CV2001"));
        QTest::newRow("messages of an unknown conversation")
            << make<ConversationMessagesService>(QStringLiteral("CV9"));
        QTest::newRow("an unknown message")
            << make<ConversationMessageDetailService>(QStringLiteral("CV1001"), QStringLiteral("MS2001"));
        QTest::newRow("an edit of another customer's conversation")
            << make<ConversationEditService>(QStringLiteral("CV2001"), QString(), QStringLiteral("2"));
        // In a URL path ".." means the parent, so an id put there as it is could lead to another
        // address. It has to be answered as an unknown conversation.
        QTest::newRow("a message to an unknown conversation") << make<ConversationCreateMessageService>(
            QStringLiteral(".."), QStringLiteral("Olá"), QString(), QVariantList());
        QTest::newRow("deleting another customer's conversation")
            << make<DeleteConversationService>(QStringLiteral("CV2001"));
        // CV1001 is the customer's own and CV2001 is not. The request must fail as a whole,
        // leaving CV1001 in place, which the count of four in the test confirms.
        QTest::newRow("clearing with one unknown id")
            << make<ClearConversationsService>(QStringList{QStringLiteral("CV1001"), QStringLiteral("CV2001")});
        QTest::newRow("an unknown alert") << make<GetAndMarkAlert>(QStringLiteral("6"));
        QTest::newRow("marking an unknown alert") << make<EditAlert>(QStringLiteral("99"), true);
    }
    void unknownOrOtherCustomersIds()
    {
        QFETCH(MakeRequest, make);
        const CallOutcome outcome = callThrough(make(), m_screen.get());
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.serverCode(), QStringLiteral("not_found"));
        // The failure must reach the screen exactly once. This is checked before conversationIds,
        // which uses the same screen for its own request.
        QCOMPARE(m_screen->errors.size(), 1);
        // The code alone would not rule out that something was deleted before the refusal, so the
        // list is counted again.
        QCOMPARE(conversationIds().size(), 4);
    }

    void badInput_data()
    {
        QTest::addColumn<MakeRequest>("make");
        // The message object is there but its text is null, so the request is sent and the bank
        // refuses it.
        QTest::newRow("a conversation without a message") << make<ConversationCreateService>(
            QStringLiteral("Assunto"), QStringLiteral("1"), QStringLiteral("1"), messageWith(QString()));
        QTest::newRow("an unknown type") << make<ConversationCreateService>(
            QStringLiteral("Assunto"), QStringLiteral("7"), QStringLiteral("1"), messageWith(QStringLiteral("Olá")));
        QTest::newRow("an unknown status")
            << make<ConversationEditService>(QStringLiteral("CV1001"), QString(), QStringLiteral("9"));
        // "2" is a valid status for an edit, as the life-cycle test shows, but not for a creation.
        // This row and the next keep a conversation from starting out finished.
        QTest::newRow("a conversation created solved") << make<ConversationCreateService>(
            QStringLiteral("Assunto"), QStringLiteral("1"), QStringLiteral("2"), messageWith(QStringLiteral("Olá")));
        QTest::newRow("a conversation created closed") << make<ConversationCreateService>(
            QStringLiteral("Assunto"), QStringLiteral("1"), QStringLiteral("3"), messageWith(QStringLiteral("Olá")));
        // Conversation and text are valid and stay the same in these rows, so a refusal can only
        // come from the attachment.
        const auto attaching = [](const QVariantMap &attachment) {
            return make<ConversationCreateMessageService>(QStringLiteral("CV1001"), QStringLiteral("Veja"), QString(),
                                                          QVariantList{attachment});
        };
        QTest::newRow("an attachment the bank never stored") << attaching(
            {{u"id"_qs, u"AT9999"_qs}, {u"name"_qs, u"x.pdf"_qs}, {u"url"_qs, u"https://elsewhere.example/x.pdf"_qs}});
        // This attachment has no id, only a name and a local file address. The bank must refuse it
        // and not take the address as given.
        QTest::newRow("a file path for an attachment")
            << attaching({{u"name"_qs, u"passwd"_qs}, {u"url"_qs, u"file:///etc/passwd"_qs}});
        // The id alone is sent, and it belongs to another customer. AT1001, the customer's own, is
        // accepted in the next test.
        QTest::newRow("another customer's attachment") << attaching({{u"id"_qs, u"AT2001"_qs}});
    }
    void badInput()
    {
        QFETCH(MakeRequest, make);
        const CallOutcome outcome = callThrough(make(), m_screen.get());
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.serverCode(), QStringLiteral("invalid_request"));
    }

    // An attachment the bank stored for the customer may go with a message, as the bank's record: what the
    // client says of it besides its identifier is not kept.
    void messageCarriesAttachmentTheBankStored()
    {
        // The name and address differ on purpose from the stored ones; with equal values the test
        // could not tell whose version was kept.
        const QVariantMap sent{
            {u"id"_qs, u"AT1001"_qs}, {u"name"_qs, u"outro.pdf"_qs}, {u"url"_qs, u"https://x.example/a"_qs}};
        const auto message = callThrough(std::make_shared<ConversationCreateMessageService>(
                                             QStringLiteral("CV1002"), QStringLiteral("Segue o extracto"), QString(),
                                             QVariantList{sent}),
                                         m_screen.get())
                                 .model<MessageWrapper>();
        QVERIFY(message);
        // The record is read from the bank itself, and last() is the message just sent, since new
        // messages are added at the end.
        const QJsonArray kept = m_sandbox->bank()
                                    .messages()
                                    .conversation(maria, QStringLiteral("CV1002"))
                                    ->value(u"messages")
                                    .toArray()
                                    .last()[u"attachments"]
                                    .toArray();
        // The whole array is compared, so a second attachment or an additional field would fail as
        // well. The order of keys plays no part in comparing JSON objects.
        QCOMPARE(kept,
                 (QJsonArray{QJsonObject{{u"id"_qs, u"AT1001"_qs},
                                         {u"name"_qs, u"extracto-maio.pdf"_qs},
                                         {u"url"_qs, u"conversations/attachments/AT1001"_qs}}}));
    }

    // A bare "DELETE conversations" could be read as "all".
    void clearWithoutIdsIsRefusedBeforeSending()
    {
        // Drops the traffic of the login, so that an empty journal at the end means this call sent
        // nothing.
        m_sandbox->server().clearJournal();
        const CallOutcome outcome =
            callThrough(std::make_shared<ClearConversationsService>(QStringList()), m_screen.get());
        // Although nothing is sent, the caller still gets its one answer and the screen its one
        // error; a refusal on the client's side must not pass in silence.
        QCOMPARE(outcome.calls(), 1);
        // The match is on the client's own error code, since no server code can exist for a
        // request that never left.
        QVERIFY(ErrorCodes::missingRequiredValue.matches(outcome.error()));
        QCOMPARE(m_screen->errors.size(), 1);
        QVERIFY(m_sandbox->server().journal().isEmpty());
    }
};

NORVIK_TEST_MAIN(TestMessageRequests)
} // namespace TestMessageRequestsScope
#include "TestMessageRequests.moc"
