#pragma once

#include "client/session/FailureTeller.h"
#include "platform/Error.h"

#include <QList>
#include <QObject>
#include <QStringList>

// A call's context that records the failures and the checks' answers the entry hands it to tell. When given an event
// list, it also writes "told" there, so tests can check the order of what happens.
class RecordingScreen : public QObject, public FailureTeller
{
public:
    explicit RecordingScreen(QStringList *events = nullptr);

    void tellFailure(const Error &error, const CallPolicy::Telling &telling) override;
    void tellResolution(const QString &textKey, OutcomeResolution::Answer answer,
                        const std::function<void()> &checkAgain) override;

    QList<Error> errors;
    QStringList resolutions; // the text keys of the checks' answers

private:
    QStringList *m_events;
};
