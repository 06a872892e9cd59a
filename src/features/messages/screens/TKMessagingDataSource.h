#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QMargins>
#include <QSize>

#include <memory>

class MessageBubbleCell;
class TKMessage;

// A balloon picture and the parts of it that keep their shape when it stretches.
struct TKBalloon
{
    QImage image;
    QMargins capInsets;
};

// What the thread view asks of its subclass. The thread view answers every operation itself; a subclass
// overrides what it needs.
class TKMessagingDataSource
{
public:
    using Messages = QList<std::shared_ptr<TKMessage>>;

    virtual ~TKMessagingDataSource() = default;

    // The flat list of messages in display order, which sending appends to; null when there is none.
    virtual Messages *messages() = 0;
    virtual void configureMessageCell(MessageBubbleCell *cell, int index) = 0;
    virtual int heightForMessageForIndex(int index) = 0;
    // Seconds; 0 groups nothing.
    virtual qint64 intervalForMessagesGrouping() = 0;
    virtual TKBalloon balloonImageForSending() = 0;
    virtual TKBalloon balloonImageForReceiving() = 0;
    virtual int messageMaxWidth() = 0;
    // 0: none.
    virtual int balloonMinHeight() = 0;
    virtual int balloonMinWidth() = 0;
    virtual QFont messageFont() = 0;
    virtual QSize mediaThumbnailSize() = 0;
    // Empty: no user picture.
    virtual QSize userImageSize() = 0;
};
