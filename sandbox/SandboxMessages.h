#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

// A document the bank keeps in a customer's messages: the record that messages carry ("id", "name", "url"),
// and the text of the message it came with, which its PDF shows.
struct SandboxAttachment
{
    QJsonObject record;
    QString text;
};

// The secure messages and alerts of the demo customers, read from sandbox/data/messages/ (conversations.json and
// alerts.json, each keyed by user name). A conversation is its record with its messages under "messages", which
// the routes leave out of the conversation replies. SandboxBank holds one and reset() reads it again.
class SandboxMessages
{
public:
    explicit SandboxMessages(const QString &dataDirectory = QString());

    // Newest first.
    QList<QJsonObject> &conversations(const QString &username) { return m_conversations[username]; }
    // Null for an unknown conversation or another customer's.
    QJsonObject *conversation(const QString &username, const QString &id);
    QList<QJsonObject> &alerts(const QString &username) { return m_alerts[username]; }
    // Null for an unknown alert or another customer's.
    QJsonObject *alert(const QString &username, const QString &id);
    // The documents are the bank's: read with its messages, looked up by identifier, and kept whatever the
    // customer deletes, as a customer's messages only cite them. Null for an unknown one or another customer's.
    const SandboxAttachment *attachment(const QString &username, const QString &id) const;

    // What the counters show, from the stored records: the alerts not read yet, and the conversations'
    // messages not read yet.
    static bool isUnread(const QJsonObject &alert);
    // The bytes of the customer's conversations' texts, subjects and messages (UTF-8), which
    // SandboxLimits::maxConversationBytes bounds.
    qsizetype textBytes(const QString &username) const;
    int unreadAlerts(const QString &username) const;
    int unreadMessages(const QString &username) const;

private:
    QHash<QString, QList<QJsonObject>> m_conversations;
    QHash<QString, QList<QJsonObject>> m_alerts;
    QHash<QString, QHash<QString, SandboxAttachment>> m_attachments; // by user name, then identifier
};
