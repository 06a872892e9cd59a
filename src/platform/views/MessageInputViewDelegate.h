#pragma once

#include <QString>

class MessageInputView;

// What a message input bar hands on.
class MessageInputViewDelegate
{
public:
    virtual ~MessageInputViewDelegate() = default;

    // The send button was tapped; the bar has already emptied itself.
    virtual void messageInputViewDidSendMessage(MessageInputView *, const QString &) {}
};
