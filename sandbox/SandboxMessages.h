#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

// The secure messages and alerts of the demo customers, read from sandbox/data/messages/ (conversations.json and
// alerts.json, each keyed by user name). A conversation is its record with its messages under "messages", which
// the routes leave out of the conversation replies. SandboxBank holds one and reset() reads it again.
class SandboxMessages
{
public:
    // What one customer may have the bank keep: conversations, and messages in one conversation, far more than
    // a customer writes to his bank.
    static constexpr qsizetype maxConversations = 100;
    static constexpr qsizetype maxMessages = 200;

    explicit SandboxMessages(const QString &dataDirectory = QString());

    // Newest first.
    QList<QJsonObject> &conversations(const QString &username) { return m_conversations[username]; }
    // Null for an unknown conversation or another customer's.
    QJsonObject *conversation(const QString &username, const QString &id);
    QList<QJsonObject> &alerts(const QString &username) { return m_alerts[username]; }
    // Null for an unknown alert or another customer's.
    QJsonObject *alert(const QString &username, const QString &id);

    // What the counters show, from the stored records: the alerts not read yet, and the conversations'
    // messages not read yet.
    static bool isUnread(const QJsonObject &alert);
    int unreadAlerts(const QString &username) const;
    int unreadMessages(const QString &username) const;

private:
    QHash<QString, QList<QJsonObject>> m_conversations;
    QHash<QString, QList<QJsonObject>> m_alerts;
};
