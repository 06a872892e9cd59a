#pragma once

// The opener of a request result screen, told when the customer asks for a new request.
class RequestResponseDelegate
{
public:
    virtual ~RequestResponseDelegate() = default;

    // The screen is done with (its button, or back). hadReply: it showed a reply (forms reset on it); false for an
    // error or nothing.
    virtual void didPressNewRequest(bool hadReply) { (void)hadReply; }
};
