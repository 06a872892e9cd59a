#pragma once

#include "platform/lists/TableViewCell.h"

#include <QDateTime>
#include <memory>

class ConversationWrapper;
class QLabel;

// A row of the conversations list: the bank's side the customer writes to and the time, type and subject under
// their grey captions, the read-state icon, and a clip beside the time when the conversation has attachments.
class MessageCell : public TableViewCell
{
    Q_OBJECT

public:
    static inline const QString identifier = QStringLiteral("messageCell");
    static constexpr int height = 80;

    explicit MessageCell(QWidget *parent = nullptr);

    const std::shared_ptr<ConversationWrapper> &data() const { return m_data; }
    // "now" decides the time's today and yesterday.
    void setData(const std::shared_ptr<ConversationWrapper> &data, const QDateTime &now = QDateTime::currentDateTime());

    QLabel *readImageView() const { return m_readImageView; }
    // Shown only for a conversation with attachments.
    QLabel *attachmentImageView() const { return m_attachmentImageView; }
    QLabel *senderLabel() const { return m_senderLabel; }
    QLabel *messageTimeLabel() const { return m_messageTimeLabel; }
    QLabel *typeLabel() const { return m_typeLabel; }
    QLabel *subjectLabel() const { return m_subjectLabel; }
    // Which picture the read-state icon shows: "icon_msg_unread" or "icon_msg_read".
    QString readImageName() const { return m_readImageName; }

private:
    std::shared_ptr<ConversationWrapper> m_data;
    QLabel *m_readImageView;
    QLabel *m_attachmentImageView;
    QLabel *m_senderLabel;
    QLabel *m_messageTimeLabel;
    QLabel *m_typeInfoLabel;
    QLabel *m_typeLabel;
    QLabel *m_subjectInfoLabel;
    QLabel *m_subjectLabel;
    QString m_readImageName;
};
