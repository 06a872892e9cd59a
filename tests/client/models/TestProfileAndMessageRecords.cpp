// The contacts, conversation, message and alert records: one full reply per model (support/ModelFixture.h) and
// the edge cases.
#include "client/core/NumberFreeJson.h"
#include "client/models/BothWays.h"
#include "client/models/messages/AlertWrapper.h"
#include "client/models/messages/ConversationTypeWrapper.h"
#include "client/models/messages/ConversationWrapper.h"
#include "client/models/messages/MessageAttachmentWrapper.h"
#include "client/models/messages/MessageWrapper.h"
#include "client/models/profile/BranchContactsWrapper.h"
#include "client/models/profile/ChannelWrapper.h"
#include "platform/Error.h"
#include "support/ModelFixture.h"
#include "support/TestRegistry.h"

#include <QJsonArray>
#include <QTest>

namespace TestProfileAndMessageRecordsScope {

using namespace ModelFixture;

// The unread counts are kept as text, not as numbers, so that a missing count and a count of 0
// stay different. unreadCount() checks that difference.
const TextFields<ConversationWrapper> conversationTexts{
    {"id", &ConversationWrapper::conversationId},
    {"sender", &ConversationWrapper::sender},
    {"subject", &ConversationWrapper::subject},
    {"origin", &ConversationWrapper::origin},
    {"status", &ConversationWrapper::status},
    {"managerName", &ConversationWrapper::managerName},
    {"customerUnreadMessages", &ConversationWrapper::customerUnreadMessages},
    {"managerUnreadMessages", &ConversationWrapper::managerUnreadMessages},
};
const DateFields<ConversationWrapper> conversationDates{{"creationDate", &ConversationWrapper::creationDate},
                                                        {"lastChangeDate", &ConversationWrapper::lastChangeDate}};

// The key "conversation" holds the id of the conversation, not an object, and goes to
// conversationId.
const TextFields<MessageWrapper> messageTexts{
    {"id", &MessageWrapper::messageId},  {"conversation", &MessageWrapper::conversationId},
    {"sender", &MessageWrapper::sender}, {"direction", &MessageWrapper::direction},
    {"text", &MessageWrapper::text},
};
const DateFields<MessageWrapper> messageDates{{"creationDate", &MessageWrapper::creationDate}};

const TextFields<MessageAttachmentWrapper> attachmentTexts{{"id", &MessageAttachmentWrapper::attachmentId},
                                                           {"name", &MessageAttachmentWrapper::name},
                                                           {"url", &MessageAttachmentWrapper::url}};

const TextFields<ConversationTypeWrapper> typeTexts{
    {"description", &ConversationTypeWrapper::conversationTypeDescription},
    {"id", &ConversationTypeWrapper::identifier}};

// The text of an alert arrives under "message" but is kept in alertDescription. The member
// identifer is spelled this way in the model.
const TextFields<AlertWrapper> alertTexts{{"message", &AlertWrapper::alertDescription},
                                          {"alertDeliveredStatus", &AlertWrapper::alertDeliveredStatus},
                                          {"alertType", &AlertWrapper::alertType},
                                          {"id", &AlertWrapper::identifer}};

// Here lastChangeDate is a text field, while the conversation's field of the same name is a date.
// Moving it to a date table would not fit the member's type.
const TextFields<ChannelWrapper> channelTexts{{"id", &ChannelWrapper::identifier},
                                              {"name", &ChannelWrapper::name},
                                              {"description", &ChannelWrapper::channelDescription},
                                              {"lastChangeDate", &ChannelWrapper::lastChangeDate}};

// The phone list mixes a text, a number and a null on purpose, to show what happens to each kind
// of entry.
const QByteArray contactsReply = R"({"phoneNumbers":["+258 21 300 300",213003000,null],
    "emails":["apoio@norvik.co.mz"],"webSites":[{"url":"https://www.norvik.co.mz"}]})";

// The reply as the decoder gives it, numbers as they were written.
QJsonObject objectOf(const QByteArray &json)
{
    // The parser needs somewhere to report an error, but it is not looked at here. The JSON in
    // these tests must therefore be well formed.
    Error error;
    return NumberFreeJson::parse(json, &error).toObject();
}

template <class Model>
std::shared_ptr<Model> parsed(const QJsonObject &object)
{
    // Objects built by hand hold real booleans, so they pass through decoded() first to take the
    // form the models read. Text replies go through objectOf() instead.
    return BaseWrapper::parse<Model>(decoded(object));
}

class TestProfileAndMessageRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void conversation()
    {
        QJsonObject type;
        fill(type, typeTexts, {});
        QJsonObject object;
        fill(object, conversationTexts, conversationDates);
        // Inserting stores a copy, so the nested type has to be filled before this line. Later
        // changes to it would not reach the object.
        object.insert("conversationType", type);
        object.insert("hasAttachments", true);
        const auto model = parsed<ConversationWrapper>(object);
        QVERIFY(model);
        verify(*model, conversationTexts, conversationDates);
        QVERIFY(model->conversationType);
        verify(*model->conversationType, typeTexts, {});
        QVERIFY(model->hasAttachments);
        // Only the conversation screens fill it, from the messages request.
        QVERIFY(model->messages.isEmpty());
    }

    // The list shows an icon by whether the count is there at all, "0" included.
    void unreadCount_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("count");
        QTest::newRow("absent") << QByteArray(R"({"id":"1"})") << false << QString();
        QTest::newRow("null") << QByteArray(R"({"customerUnreadMessages":null})") << false << QString();
        // Presence has its own column because Qt treats a null and an empty QString as equal. The
        // count alone could not tell this row from the two before it.
        QTest::newRow("empty") << QByteArray(R"({"customerUnreadMessages":""})") << true << "";
        QTest::newRow("the number 0") << QByteArray(R"({"customerUnreadMessages":0})") << true << "0";
        QTest::newRow("the text 0") << QByteArray(R"({"customerUnreadMessages":"0"})") << true << "0";
        QTest::newRow("3") << QByteArray(R"({"customerUnreadMessages":3})") << true << "3";
    }
    void unreadCount()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, present);
        QFETCH(QString, count);
        ConversationWrapper conversation;
        conversation.parseObject(objectOf(json));
        // Null means that the reply had no count. An empty text and "0" are both present, so a
        // check with isEmpty() would give another answer for the empty one.
        QCOMPARE(!conversation.customerUnreadMessages.isNull(), present);
        QCOMPARE(conversation.customerUnreadMessages, count);
    }

    void unreadableValues()
    {
        // Values of the wrong kind are dropped one by one: a text is no conversation type, "no" is
        // not true and "ontem" is no date. Nothing is thrown and the rest of the object is still
        // read.
        ConversationWrapper conversation;
        conversation.parseObject(
            objectOf(R"({"conversationType":"1","hasAttachments":"no","creationDate":"ontem","lastChangeDate":null})"));
        QVERIFY(!conversation.conversationType);
        QVERIFY(!conversation.hasAttachments);
        QVERIFY(!conversation.creationDate.isValid());
        QVERIFY(!conversation.lastChangeDate.isValid());
    }

    void message()
    {
        QJsonObject first;
        fill(first, attachmentTexts, {});
        QJsonObject object;
        fill(object, messageTexts, messageDates);
        // Four entries, of which two are objects: the full one and one with only an id. The order
        // is kept, so "A2" is the last attachment.
        object.insert("attachments", QJsonArray{first, QJsonValue(), QJsonObject{{"id", "A2"}}, "A3"});
        const auto model = parsed<MessageWrapper>(object);
        QVERIFY(model);
        verify(*model, messageTexts, messageDates);
        // Nulls and texts in the list are no attachments.
        QCOMPARE(model->attachments.size(), 2);
        verify(*model->attachments.first(), attachmentTexts, {});
        QCOMPARE(model->attachments.last()->attachmentId, QStringLiteral("A2"));
        // A key missing from an attachment leaves its field null, and the attachment is kept all
        // the same.
        QVERIFY(model->attachments.last()->url.isNull());
    }

    void messageWithoutAttachments_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("absent") << QByteArray(R"({"id":"M1"})");
        QTest::newRow("null") << QByteArray(R"({"attachments":null})");
        // A single object is not taken as a list of one here, unlike the children of a payment
        // operator.
        QTest::newRow("an object") << QByteArray(R"({"attachments":{"id":"A1"}})");
        QTest::newRow("empty") << QByteArray(R"({"attachments":[]})");
    }
    void messageWithoutAttachments()
    {
        QFETCH(QByteArray, json);
        MessageWrapper message;
        message.parseObject(objectOf(json));
        QVERIFY(message.attachments.isEmpty());
    }

    void alertWithItsChannel()
    {
        QJsonObject channel;
        fill(channel, channelTexts, {});
        // The flag is not text, so it is missing from the table and is set and checked by hand.
        channel.insert("active", true);
        QJsonObject object;
        fill(object, alertTexts, {});
        object.insert("channel", channel);
        const auto model = parsed<AlertWrapper>(object);
        QVERIFY(model);
        verify(*model, alertTexts, {});
        QVERIFY(model->channel);
        verify(*model->channel, channelTexts, {});
        QVERIFY(model->channel->active);
    }

    void alertWithoutAChannel_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("absent") << QByteArray(R"({"id":"5"})");
        QTest::newRow("null") << QByteArray(R"({"id":"5","channel":null})");
        // A channel given as a bare id makes no channel object. The id of the alert is checked as
        // well, to show that the alert itself survives.
        QTest::newRow("a text") << QByteArray(R"({"id":"5","channel":"2"})");
    }
    void alertWithoutAChannel()
    {
        QFETCH(QByteArray, json);
        AlertWrapper alert;
        alert.parseObject(objectOf(json));
        QCOMPARE(alert.identifer, QStringLiteral("5"));
        QVERIFY(!alert.channel);
    }

    // The lists are kept as they came: numbers as their text, objects and nulls included.
    void contactsAsReceived()
    {
        // The same reply is parsed in each way that bothWays() offers, and the name of the way is
        // the failure message, so a failure says which one broke.
        for (const auto &[way, contacts] : bothWays<BranchContactsWrapper>(contactsReply)) {
            QVERIFY2(contacts, way);
            // The added parentheses are needed because the preprocessor splits macro arguments at
            // commas, even inside braces. The one-element list below has no comma and does without
            // them.
            QCOMPARE(contacts->phoneNumbers, (QJsonArray{"+258 21 300 300", "213003000", QJsonValue()}));
            QCOMPARE(contacts->emails, QJsonArray{"apoio@norvik.co.mz"});
            QCOMPARE(contacts->webSites, (QJsonArray{QJsonObject{{"url", "https://www.norvik.co.mz"}}}));
        }
    }

    void contactsWithoutLists()
    {
        // A text, a null and an object in place of the lists all give empty lists. The single
        // phone number is not wrapped into a list of one, so it is not kept.
        const QByteArray json = R"({"phoneNumbers":"+258 21 300 300","emails":null,"webSites":{"url":"x"}})";
        for (const auto &[way, contacts] : bothWays<BranchContactsWrapper>(json)) {
            QVERIFY2(contacts, way);
            QVERIFY(contacts->phoneNumbers.isEmpty());
            QVERIFY(contacts->emails.isEmpty());
            QVERIFY(contacts->webSites.isEmpty());
        }
    }
};

NORVIK_TEST_GUILESS_MAIN(TestProfileAndMessageRecords)
} // namespace TestProfileAndMessageRecordsScope
#include "TestProfileAndMessageRecords.moc"
