#pragma once

#include "features/messages/screens/TKMessage.h"

#include <memory>

class MessageWrapper;

// The conversation screen's message record, made from a server message (direction "2" is the customer's own),
// or, without one, a text message of the customer's dated now. Every message here is text.
class NVMessageParser : public TKMessage
{
public:
    // The flag says whether media came with the message; nothing uses it.
    NVMessageParser(const std::shared_ptr<MessageWrapper> &message, bool withMedia);

    void parseNVMessage(const std::shared_ptr<MessageWrapper> &message, bool withMedia);

    QString text() const override { return m_text; }
    void setText(const QString &text) override { m_text = text; }
    QVariantMap attributes() const override { return m_attributes; }
    void setAttributes(const QVariantMap &attributes) override { m_attributes = attributes; }
    QByteArray media() const override { return m_media; }
    void setMedia(const QByteArray &media) override { m_media = media; }
    QImage thumbnail() const override { return m_thumbnail; }
    void setThumbnail(const QImage &thumbnail) override { m_thumbnail = thumbnail; }
    QDateTime date() const override { return m_date; }
    void setDate(const QDateTime &date) override { m_date = date; }
    bool fromMe() const override { return m_fromMe; }
    void setFromMe(bool fromMe) override { m_fromMe = fromMe; }
    int type() const override { return m_type; }
    void setType(int type) override { m_type = type; }

private:
    QString m_text;
    QVariantMap m_attributes;
    QByteArray m_media;
    QImage m_thumbnail;
    QDateTime m_date;
    bool m_fromMe = false;
    int m_type = 0;
};
