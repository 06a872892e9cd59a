#pragma once

#include "platform/views/MessageInputViewDelegate.h"

// What the thread view tells its subclass: the input bar's send (with the text as typed).
class TKMessagingDelegate : public MessageInputViewDelegate
{
};
