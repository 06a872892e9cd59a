#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariantMap>

// A message shown in a bubble of the thread view. Type 0 is a text message; other types are media.
class TKMessage
{
public:
    virtual ~TKMessage() = default;

    virtual QString text() const = 0;
    virtual void setText(const QString &text) = 0;
    // Text attributes; empty for the plain font.
    virtual QVariantMap attributes() const = 0;
    virtual void setAttributes(const QVariantMap &attributes) = 0;
    virtual QByteArray media() const = 0;
    virtual void setMedia(const QByteArray &media) = 0;
    virtual QImage thumbnail() const = 0;
    virtual void setThumbnail(const QImage &thumbnail) = 0;
    virtual QDateTime date() const = 0;
    virtual void setDate(const QDateTime &date) = 0;
    // Sent by the customer.
    virtual bool fromMe() const = 0;
    virtual void setFromMe(bool fromMe) = 0;
    virtual int type() const = 0;
    virtual void setType(int type) = 0;
};
