#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class Error;
class QObject;
class QWidget;
class RestService;

// The contract between the request pipeline and the screen that runs a request. The pipeline calls the
// optional operations with their defaults too, which do nothing.
class ServiceErrorManagementProtocol
{
public:
    enum class MessageLevel { Info = 0, Warning = 1, Error = 2 };
    using RetryBlock = std::function<void()>;

    // The screen's answer to the protocol, or null when it does not adopt it.
    static ServiceErrorManagementProtocol *of(QObject *screen);

    virtual ~ServiceErrorManagementProtocol();

    // After the failure callback of every call the screen ran.
    virtual void processServiceError(const Error &error, RestService *sender) = 0;
    virtual QWidget *viewForFullScreenIssue() = 0;

    // The server's "message" of a successful reply, before the result is parsed.
    virtual void setServiceMessage(const QString &message, RestService *service, MessageLevel infoLevel);
    // Cleared (empty) as every call ends, before either callback. retryAction names a method of the screen.
    virtual void setRetryAction(const QByteArray &retryAction);
    virtual void setRetryBlock(const RetryBlock &retryBlock);
};
