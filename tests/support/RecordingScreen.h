#pragma once

#include "client/core/ServiceErrorManagementProtocol.h"
#include "platform/Error.h"
#include "platform/views/ViewController.h"

#include <QList>
#include <QStringList>

// An executing screen that records what the pipeline tells it. When given an event list, it also writes
// "processServiceError" there, so tests can check the order of what happens.
class RecordingScreen : public ViewController, public ServiceErrorManagementProtocol
{
public:
    explicit RecordingScreen(const QString &title = QStringLiteral("Screen"), QStringList *events = nullptr);

    void processServiceError(const Error &error, RestService *sender) override;
    QWidget *viewForFullScreenIssue() override { return this; }
    void setServiceMessage(const QString &message, RestService *, MessageLevel infoLevel) override;
    void setRetryAction(const QByteArray &action) override { retryActions.append(action); }
    void setRetryBlock(const RetryBlock &block) override { retryBlocksCleared += block ? 0 : 1; }

    QList<Error> errors;
    QList<RestService *> senders;
    QStringList messages;
    QList<MessageLevel> levels;
    QList<QByteArray> retryActions;
    int retryBlocksCleared = 0;

private:
    QStringList *m_events;
};
