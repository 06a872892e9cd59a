#pragma once

#include <QVariant>
#include <memory>

class Error;
class SessionWrapper;

// The screen that waits for the outcome of a login, an association or a logout. Every operation is optional.
class NVSessionManagerDelegate
{
public:
    virtual ~NVSessionManagerDelegate() = default;

    // A login or association succeeded and the app session is filled.
    virtual void didLoginWasOkWithResponse(const std::shared_ptr<SessionWrapper> &session) { Q_UNUSED(session); }
    // A login or association failed. The screen tells it by the error (GenericViewController::showFailureAlert),
    // never by its text alone: only the error says whether the login's challenge screen has told it already.
    virtual void didLoginFailedWithError(const Error &error) { Q_UNUSED(error); }
    // The logout's reply, or its error (one of the two is null).
    virtual void didLogoutWithResponse(const QVariant &response, const Error &error)
    {
        Q_UNUSED(response);
        Q_UNUSED(error);
    }
};
