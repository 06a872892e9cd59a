#pragma once

// The rear screen shows the customer's picture; whoever saves a new one tells it through this.
class UserImageReceiver
{
public:
    virtual ~UserImageReceiver() = default;

    virtual void updateUserImage() = 0;
};
