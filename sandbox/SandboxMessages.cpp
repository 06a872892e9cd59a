/*
 * Loads the customers' conversations and alerts from two JSON files, then answers lookups and
 * counts over them. The constructor fills both lists first and then walks the messages to index
 * their attachments by customer and identifier. That index is a copy of its own, so a later change
 * to a conversation does not reach it. Conversations and alerts are handed out as pointers into
 * the stored lists, for callers to edit in place, and the counters are worked out from the records
 * at each call.
 */
#include "sandbox/SandboxMessages.h"

#include "sandbox/SandboxDemoData.h"

#include <QJsonArray>

#include <algorithm>

namespace {

// The objects of each customer's list in the file.
QHash<QString, QList<QJsonObject>> readMessageLists(const QString &dataDirectory, const QString &name)
{
    QHash<QString, QList<QJsonObject>> lists;
    if (dataDirectory.isEmpty())
        return lists;
    const QJsonObject file = SandboxDemoData::readObject(dataDirectory, name);
    for (auto it = file.begin(); it != file.end(); ++it) {
        // A value that is not an array counts as an empty one, and a customer without records gets
        // no entry.
        for (const QJsonValue &record : it.value().toArray())
            lists[it.key()].append(record.toObject());
    }
    return lists;
}

QJsonObject *byId(QList<QJsonObject> &records, const QString &id)
{
    // The loop goes by reference so that the pointer returned is to the stored record, not to a
    // copy.
    for (QJsonObject &record : records) {
        if (record.value(QStringLiteral("id")).toString() == id)
            return &record;
    }
    return nullptr;
}

} // namespace

SandboxMessages::SandboxMessages(const QString &dataDirectory)
    : m_conversations(readMessageLists(dataDirectory, QStringLiteral("messages/conversations.json"))),
      m_alerts(readMessageLists(dataDirectory, QStringLiteral("messages/alerts.json")))
{
    for (auto it = m_conversations.cbegin(); it != m_conversations.cend(); ++it) {
        for (const QJsonObject &conversation : it.value()) {
            for (const QJsonValue &message : conversation.value(QStringLiteral("messages")).toArray()) {
                const QString text = message[QLatin1String("text")].toString();
                for (const QJsonValue &attachment : message[QLatin1String("attachments")].toArray()) {
                    const QJsonObject record = attachment.toObject();
                    // An identifier met twice for one customer keeps the last record and text.
                    m_attachments[it.key()].insert(record.value(QStringLiteral("id")).toString(), {record, text});
                }
            }
        }
    }
}

// An unknown user name gets an empty list here, hence no const. The pointer holds only until
// records are added to or removed from that list.
QJsonObject *SandboxMessages::conversation(const QString &username, const QString &id)
{
    return byId(m_conversations[username], id);
}

QJsonObject *SandboxMessages::alert(const QString &username, const QString &id)
{
    return byId(m_alerts[username], id);
}

const SandboxAttachment *SandboxMessages::attachment(const QString &username, const QString &id) const
{
    const auto customer = m_attachments.constFind(username);
    if (customer == m_attachments.cend())
        return nullptr;
    const auto found = customer->constFind(id);
    return found == customer->cend() ? nullptr : &*found;
}

bool SandboxMessages::isUnread(const QJsonObject &alert)
{
    return alert.value(QStringLiteral("status")).toString() == u"NOT_READ";
}

qsizetype SandboxMessages::textBytes(const QString &username) const
{
    qsizetype bytes = 0;
    for (const QJsonObject &conversation : m_conversations.value(username)) {
        // Bytes, not characters: "Olá" counts as 4.
        bytes += conversation.value(QStringLiteral("subject")).toString().toUtf8().size();
        for (const QJsonValue &message : conversation.value(QStringLiteral("messages")).toArray())
            bytes += message[QLatin1String("text")].toString().toUtf8().size();
    }
    return bytes;
}

int SandboxMessages::unreadAlerts(const QString &username) const
{
    const QList<QJsonObject> alerts = m_alerts.value(username);
    return int(std::count_if(alerts.cbegin(), alerts.cend(), &isUnread));
}

int SandboxMessages::unreadMessages(const QString &username) const
{
    int count = 0;
    // The field is a number written as text: "2" adds 2, while an absent field or a JSON number
    // adds 0.
    for (const QJsonObject &conversation : m_conversations.value(username))
        count += conversation.value(QStringLiteral("customerUnreadMessages")).toString().toInt();
    return count;
}
