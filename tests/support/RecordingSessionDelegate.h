#pragma once

#include "app/session/NVSessionManagerDelegate.h"
#include "platform/Error.h"

#include <QObject>

// Counts what the app session tells the screen that waits for a login or a logout; logs in through it.
class RecordingSessionDelegate : public QObject, public NVSessionManagerDelegate
{
public:
    void didLoginWasOkWithResponse(const std::shared_ptr<SessionWrapper> &) override { ++loginsOk; }
    void didLoginFailedWithError(const Error &error) override
    {
        ++loginsFailed;
        lastError = error;
    }
    void didLogoutWithResponse(const QVariant &, const Error &) override { ++logouts; }

    int calls() const { return loginsOk + loginsFailed + logouts; }
    // Logs the customer in through the app session, this delegate listening, and waits until it succeeds; false
    // when it was refused or failed.
    bool logIn(const QString &user, const QString &password, bool rememberMe = false);

    int loginsOk = 0;
    int loginsFailed = 0;
    int logouts = 0;
    Error lastError;
};
